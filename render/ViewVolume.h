#pragma once

#include "Vector.h"

#include <array>

// The six planes of what a projection and model-view matrix pair shows, in world coordinates,
// each normalised so that a point's signed distance is its distance inside (positive) or outside.
class ViewVolume {
public:
    // Both matrices column-major, as GL gives them.
    ViewVolume(const std::array<double, 16>& projection, const std::array<double, 16>& modelView);

    // A sphere lies wholly outside when its centre is beyond some plane by more than its
    // (absolute) radius; NaN never counts as outside.
    bool excludes(const gravitas::Vector& centre, double radius) const;

private:
    std::array<std::array<double, 4>, 6> planes_{};
};
