#pragma once

#include <QImage>

#include <string>

// Writes the picture as an uncompressed 8-bit RGB TIFF, atomically. Returns an empty text, or
// "FILE: reason" when the file could not be written (the previous file is then left intact).
std::string writeTiffFile(const std::string& path, const QImage& image);
