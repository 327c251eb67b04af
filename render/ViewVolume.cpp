/*
 * Builds six inward-facing planes once, in the constructor, so that each sphere test costs at most
 * six dot products. The planes are a snapshot of the two matrices: after a camera change a new
 * object is needed.
 */
#include "ViewVolume.h"

#include <cmath>

using namespace gravitas;

// The planes of clip space (-w <= x, y, z <= w) carried back through clip = P * MV.
ViewVolume::ViewVolume(const std::array<double, 16>& projection,
                       const std::array<double, 16>& modelView) {
    std::array<double, 16> clip{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + row] * modelView[column * 4 + k];
            clip[column * 4 + row] = sum;
        }
    // Row r dotted with (x, y, z, 1) gives one clip coordinate of a world point; row 3 gives w.
    const auto row = [&clip](int r) {
        return std::array<double, 4>{clip[r], clip[4 + r], clip[8 + r], clip[12 + r]};
    };
    const std::array<double, 4> w = row(3);
    int p = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<double, 4> a = row(axis);
        for (const double sign : {1.0, -1.0}) {
            std::array<double, 4>& plane = planes_[p++];
            // Sign 1 yields w + a >= 0 and sign -1 yields w - a >= 0, both positive inside.
            for (int i = 0; i < 4; ++i)
                plane[i] = w[i] + sign * a[i];
            // A plane without a normal stays unscaled, as dividing by zero would spoil it.
            const double length = std::hypot(plane[0], plane[1], plane[2]);
            if (length > 0.0)
                for (double& c : plane)
                    c /= length;
        }
    }
}

bool ViewVolume::excludes(const Vector& centre, double radius) const {
    // GL draws at single-precision coordinates; the margin keeps a sphere that grazes a plane.
    const double reach = std::abs(radius) * (1.0 + 1e-5) +
                         1e-6 * (std::abs(centre.x) + std::abs(centre.y) + std::abs(centre.z));
    for (const auto& plane : planes_) {
        const double distance =
            plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3];
        if (distance < -reach)
            return true;
    }
    // Not proof of visibility: a sphere off a corner may be outside without lying wholly beyond
    // one plane.
    return false;
}
