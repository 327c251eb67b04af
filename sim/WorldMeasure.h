#pragma once

#include "Vector.h"

#include <limits>

namespace gravitas {

// The whole-world quantities that the graphs and the conservation monitor follow, taken at one
// moment between steps.
struct WorldMeasure {
    double elapsedTime = 0.0;
    double kinetic = 0.0;
    // Minus the sum over the pairs of G m m / r.
    double potential = 0.0;
    double total = 0.0;
    Vector momentum;
    // The sum of m |v|: the scale that the momentum's drift is measured against.
    double momentumScale = 0.0;
    // About the centre of mass, with velocities relative to its motion.
    Vector angularMomentum;
    // The sum of m |r - R| |v - V|, which bounds the angular momentum's magnitude.
    double angularMomentumScale = 0.0;
    int bodies = 0;
    // With the tree: its estimated relative force error (the median over a fixed sample of
    // bodies against their direct sums) and the potential energy's (0 where it is summed
    // directly); NaN with the exact pass.
    double forceError = std::numeric_limits<double>::quiet_NaN();
    double potentialError = std::numeric_limits<double>::quiet_NaN();
};

} // namespace gravitas
