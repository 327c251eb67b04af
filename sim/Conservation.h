#pragma once

#include "CollisionLog.h"
#include "WorldMeasure.h"

namespace gravitas {

// How far a run has strayed from what the exact motion keeps constant, measured against a base
// taken from the same world earlier (when the run started or the world was last edited), beyond
// what the collisions since then changed by design (dE, dL): the integration error.
struct Drifts {
    // |E - E0 - dE| / max(|E0|, tiny)
    double energy = 0.0;
    // |P - P0| / max(sum of m |v| now and at the base, tiny): merges and bounces keep the
    // momentum.
    double momentum = 0.0;
    // |L - L0 - dL| / max(sum of m |r - R| |v - V| now and at the base, tiny)
    double angularMomentum = 0.0;
};

// Keeps every drift finite where the base is zero.
inline constexpr double kDriftTiny = 1e-300;

// collisions: what the collisions changed since the base was taken.
Drifts driftsFrom(const WorldMeasure& base, const WorldMeasure& now,
                  const CollisionChanges& collisions = {});

// The energy drift read as trust in the integration: below kDriftWatch fine, below kDriftBad worth
// watching, bad from there on and when it is not a number.
enum class ConservationLevel { Fine, Watch, Bad };
inline constexpr double kDriftWatch = 1e-8;
inline constexpr double kDriftBad = 1e-4;

ConservationLevel conservationLevel(double energyDrift);

} // namespace gravitas
