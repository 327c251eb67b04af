#pragma once

#include "Vector.h"

#include <array>
#include <optional>

// The grid of one frame: the box around the bodies padded by the whole grid spacing, and on each
// axis the lattice indices i whose lines lie at i * spacing.
struct GridLattice {
    // No axis gets more lattice indices than this; the spacing grows tenfold until none does.
    static constexpr int kMaxIndices = 200;

    gravitas::Vector lower;
    gravitas::Vector upper;
    double spacing = 0.0;
    std::array<double, 3> first{}; // x, y, z
    std::array<int, 3> count{};

    double coordinate(int axis, int n) const { return (first[axis] + n) * spacing; }

    // The spacing is a whole number of units of the scene scale (see sceneScale); nothing to
    // draw when it is below one unit or the box is not finite.
    static std::optional<GridLattice> around(const gravitas::Vector& minCorner,
                                             const gravitas::Vector& maxCorner, double gridSpacing,
                                             double unit = 1.0);
};
