#pragma once

#include <QSize>
#include <QString>

#include <vector>

// The sizes a view's picture can be exported at: the view's own (device pixels) first, then
// the common widths beyond it, each with the view's aspect ratio; none with a side beyond what
// one picture may have.
std::vector<QSize> pictureSizes(QSize view);

// "1920 × 1080", and " (the view's size)" for the first.
QString pictureSizeLabel(QSize size, bool viewSize);
