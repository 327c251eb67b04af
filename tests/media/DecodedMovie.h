#pragma once

#include <QImage>

#include <string>
#include <vector>

// Every frame of a movie file decoded with FFmpeg's libraries, as RGB pictures; the reason in
// `error` when it cannot be read.
struct DecodedMovie {
    std::vector<QImage> frames;
    std::string codec;
    std::string error;
};
DecodedMovie decodeMovie(const std::string& path);
