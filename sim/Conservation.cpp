/*
 * Measures how far a world has drifted from an earlier measurement and grades the energy part.
 */
#include "Conservation.h"

#include <algorithm>
#include <cmath>

namespace gravitas {

Drifts driftsFrom(const WorldMeasure& base, const WorldMeasure& now) {
    Drifts d;
    // A total going from -2 to -2.000001 drifts by 5e-7, which grades as Watch.
    d.energy = std::abs(now.total - base.total) / std::max(std::abs(base.total), kDriftTiny);
    // Divided by the current scale, since the total momentum may cancel to zero while bodies move.
    d.momentum =
        (now.momentum - base.momentum).magnitude() / std::max(now.momentumScale, kDriftTiny);
    d.angularMomentum = (now.angularMomentum - base.angularMomentum).magnitude() /
                        std::max(now.angularMomentumScale, kDriftTiny);
    return d;
}

ConservationLevel conservationLevel(double energyDrift) {
    if (energyDrift < kDriftWatch)
        return ConservationLevel::Fine;
    if (energyDrift < kDriftBad)
        return ConservationLevel::Watch;
    return ConservationLevel::Bad;
}

} // namespace gravitas
