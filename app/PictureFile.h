#pragma once

#include "FileOutcome.h"

#include <QImage>
#include <QStringList>

#include <string>

// The endings of the picture formats the view can be exported to, TIFF's first.
inline const QStringList kPictureEndings{"tiff", "tif", "png", "jpg", "jpeg"};

// Writes the picture in the format its name's ending names (compared without regard to case):
// PNG for ".png", JPEG for ".jpg" and ".jpeg", else an uncompressed RGB TIFF. Through the safe
// file writer; "FILE: reason" on failure.
gravitas::FileOutcome writePictureFile(const std::string& path, const QImage& image);
