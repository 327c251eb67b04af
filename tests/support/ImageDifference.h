#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// How far two pictures of the same size are apart, channel by channel.
struct ImageDifference {
    int pixels = 0;  // pixels where some channel differs
    int largest = 0; // the largest difference of a channel
};

inline ImageDifference imageDifference(const QImage& a, const QImage& b) {
    ImageDifference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.pixels += most > 0;
            d.largest = std::max(d.largest, most);
        }
    return d;
}
