#include "GridLattice.h"

#include <cmath>

using namespace gravitas;

// Indices run from trunc(lower) / s to trunc(upper) / s, each quotient truncated toward zero.
// Computed in double: the coordinates can lie far beyond the range of int.
std::optional<GridLattice> GridLattice::around(const Vector& minCorner, const Vector& maxCorner,
                                               double gridSpacing, double unit) {
    const double s = std::trunc(gridSpacing / unit) * unit;
    if (!(s >= unit))
        return std::nullopt;
    GridLattice grid;
    grid.upper = maxCorner + Vector(s);
    grid.lower = minCorner - Vector(s);
    const std::array<double, 3> lo{grid.lower.x, grid.lower.y, grid.lower.z};
    const std::array<double, 3> hi{grid.upper.x, grid.upper.y, grid.upper.z};
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(lo[axis]) || !std::isfinite(hi[axis]))
            return std::nullopt;

    // Ends at the limit of double's range stay below kMaxIndices long before the spacing could
    // overflow, so this ends.
    grid.spacing = s;
    for (;;) {
        bool fits = true;
        for (int axis = 0; axis < 3; ++axis) {
            const double first = std::trunc(std::trunc(lo[axis]) / grid.spacing);
            const double last = std::trunc(std::trunc(hi[axis]) / grid.spacing);
            const double count = last - first + 1.0;
            fits = fits && count <= kMaxIndices;
            grid.first[axis] = first;
            grid.count[axis] = count <= kMaxIndices ? static_cast<int>(count) : 0;
        }
        if (fits)
            return grid;
        grid.spacing *= 10.0;
    }
}
