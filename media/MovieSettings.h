#pragma once

#include "FrameQueue.h"

#include <QSize>

#include <cstddef>
#include <string>

// What a recording writes and how it takes its frames.
struct MovieSettings {
    enum class Format {
        Mp4,        // an H.264 movie in an MP4 file (a regular file: the muxer seeks)
        PngSequence // frame-000001.png, frame-000002.png, ... in an empty folder
    };
    Format format = Format::Mp4;
    // The MP4 file, or the folder of the sequence.
    std::string path;
    // Every frame is scaled to this size (for MP4 rounded down to even numbers).
    QSize size;
    // The movie's playing rate.
    int framesPerSecond = 30;
    FrameQueue::WhenFull whenFull = FrameQueue::WhenFull::Drop;
    std::size_t queueLength = 8;
};

// The size the frames of a recording get: H.264 in 4:2:0 needs even sides.
QSize movieFrameSize(MovieSettings::Format format, QSize requested);
