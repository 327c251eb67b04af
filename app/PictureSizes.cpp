/*
 * Scales the view's shape to a fixed list of widths and labels the results for the user.
 */
#include "PictureSizes.h"

#include <QCoreApplication>

#include <cmath>

namespace {
constexpr int kWidths[] = {1280, 1920, 2560, 3840, 5120, 7680};
// A side that framebuffers and picture files take everywhere.
constexpr int kLargestSide = 16384;
} // namespace

std::vector<QSize> pictureSizes(QSize view) {
    std::vector<QSize> sizes{view};
    // An empty view has no aspect ratio, and a zero width would divide by zero below.
    if (view.isEmpty())
        return sizes;
    for (const int width : kWidths) {
        const int height =
            static_cast<int>(std::lround(double(width) * view.height() / view.width()));
        // A view of 1000 × 3000 gets 5120 × 15360 but not 7680 × 23040, which is too tall. The
        // lower bound drops very flat views whose height rounds to 0.
        if (width > view.width() && height >= 1 && height <= kLargestSide)
            sizes.emplace_back(width, height);
    }
    return sizes;
}

QString pictureSizeLabel(QSize size, bool viewSize) {
    return viewSize ? QCoreApplication::translate("PictureSizes", "%1 × %2 (the view's size)")
                          .arg(size.width())
                          .arg(size.height())
                    : QCoreApplication::translate("PictureSizes", "%1 × %2")
                          .arg(size.width())
                          .arg(size.height());
}
