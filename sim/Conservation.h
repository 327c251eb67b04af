#pragma once

#include "WorldMeasure.h"

namespace gravitas {

// How far a run has strayed from what the exact motion keeps constant, measured against a base
// taken from the same world earlier (when the run started or the world was last edited).
struct Drifts {
    // |E - E0| / max(|E0|, tiny)
    double energy = 0.0;
    // |P - P0| / max(sum of m |v|, tiny)
    double momentum = 0.0;
    // |L - L0| / max(sum of m |r - R| |v - V|, tiny)
    double angularMomentum = 0.0;
};

// Keeps every drift finite where the base is zero.
inline constexpr double kDriftTiny = 1e-300;

Drifts driftsFrom(const WorldMeasure& base, const WorldMeasure& now);

// The energy drift read as trust in the run: below kDriftWatch fine, below kDriftBad worth
// watching, bad from there on and when it is not a number.
enum class ConservationLevel { Fine, Watch, Bad };
inline constexpr double kDriftWatch = 1e-8;
inline constexpr double kDriftBad = 1e-4;

ConservationLevel conservationLevel(double energyDrift);

} // namespace gravitas
