#include "Conservation.h"

#include <algorithm>
#include <cmath>

namespace gravitas {

Drifts driftsFrom(const WorldMeasure& base, const WorldMeasure& now,
                  const CollisionChanges& collisions) {
    Drifts d;
    d.energy = std::abs((now.total - base.total) - collisions.energy) /
               std::max(std::abs(base.total), kDriftTiny);
    // Against the larger scale of the two moments: a merge can leave bodies with none, such as
    // a lone body at rest, whose rounding noise would otherwise read as an enormous drift.
    d.momentum = (now.momentum - base.momentum).magnitude() /
                 std::max({now.momentumScale, base.momentumScale, kDriftTiny});
    d.angularMomentum =
        ((now.angularMomentum - base.angularMomentum) - collisions.angularMomentum).magnitude() /
        std::max({now.angularMomentumScale, base.angularMomentumScale, kDriftTiny});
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
