#pragma once

#include "GeneratorSettings.h"

namespace gravitas {

// How often the bodies of a generated object pass each other, from the two-body encounter rate
// with gravitational focusing: a body passes within d of another at the rate
//   3-D: n pi v (d^2 + 4 G m d / v^2),  2-D (a razor-thin disc): 2 n v d sqrt(1 + 4 G m / (d v^2))
// with n the number density of bodies where most of them are, v their typical relative speed and
// m their mass.
struct EncounterModel {
    int dimensions = 3;
    int bodies = 0;
    double numberDensity = 0.0;
    double relativeSpeed = 0.0;
    double bodyMass = 0.0;
    double gravitationalConstant = 1.0;
    double span = 0.0; // the time the counts are for: kSpanSteps steps

    // The passes within `distance` of each other among all bodies over the span.
    double passesWithin(double distance) const;
    // The distance within which `passes` passes are expected over the span.
    double distanceForPasses(double passes) const;
};

// The span the automatic radius is chosen for, in steps.
inline constexpr int kSpanSteps = 2000;
// The share of bodies that the automatic radius lets touch another over the span.
inline constexpr double kTouchingShare = 0.01;
// Steps per characteristic time (below).
inline constexpr int kStepsPerTime = 200;

// The scales of what the settings make: its time step, kStepsPerTime steps per characteristic
// time (sqrt(size^3 / (G M)) for a sphere; the orbit at the inner edge for a disc, 0.1 scale
// lengths, and a ring); the encounters of its small bodies; the radius they get by the automatic
// rule, at which kTouchingShare of them touch another within kSpanSteps steps; and the radius
// of the sphere the view frames.
struct Scales {
    double timeStep = 0.0;
    EncounterModel encounters;
    double automaticRadius = 0.0;
    double viewRadius = 0.0;
};
Scales scalesOf(const GeneratorSettings& settings);

// The disc's inner edge, in scale lengths: orbits further in would be too short for its step.
inline constexpr double kDiscInnerEdge = 0.1;
// The disc's outer edge, in scale lengths (where 0.05 % of an infinite disc's mass lies beyond).
inline constexpr double kDiscOuterEdge = 10.0;

} // namespace gravitas
