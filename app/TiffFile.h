#pragma once

#include "FileOutcome.h"

#include <QImage>

#include <string>

// Writes the picture as an uncompressed 8-bit RGB TIFF, atomically. "FILE: reason" when the file
// could not be written (the previous file is then left intact).
gravitas::FileOutcome writeTiffFile(const std::string& path, const QImage& image);
