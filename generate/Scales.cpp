#include "Scales.h"

#include "ThinDisc.h"

#include <cmath>

namespace gravitas {

namespace {

constexpr double kPi = 3.14159265358979311600;
// The Plummer sphere's half-mass radius in Plummer radii: 1 / sqrt(2^(2/3) - 1).
constexpr double kPlummerHalfMass = 1.30476603580109;

// The positive root of d^2 + b d = c, without the cancellation of (-b + sqrt(b^2 + 4c)) / 2.
double positiveRoot(double b, double c) {
    return 2.0 * c / (b + std::sqrt(b * b + 4.0 * c));
}

double characteristicTime(double size, double g, double mass) {
    return std::sqrt(size * size * size / (g * mass));
}

EncounterModel sphereEncounters(const GeneratorSettings& s, int bodies, double mass, double radius,
                                double meanSquareSpeed) {
    EncounterModel e;
    e.bodies = bodies;
    e.numberDensity = bodies / (4.0 / 3.0 * kPi * radius * radius * radius);
    e.relativeSpeed = std::sqrt(2.0 * meanSquareSpeed);
    e.bodyMass = mass / bodies;
    e.gravitationalConstant = s.gravitationalConstant;
    return e;
}

// A Plummer sphere or a disc of `bodies` bodies and `mass`, the object of a collision or the
// whole.
Scales objectScales(const GeneratorSettings& s, GeneratorKind kind, int bodies, double mass) {
    const double g = s.gravitationalConstant;
    const double size = s.size;
    Scales scales;
    switch (kind) {
    case GeneratorKind::Plummer: {
        // Half the bodies within the half-mass radius; <v^2> = |W| / M = 3 pi G M / (32 a).
        scales.encounters =
            sphereEncounters(s, bodies / 2 > 0 ? bodies / 2 : 1, mass / 2.0,
                             kPlummerHalfMass * size, 3.0 * kPi * g * mass / (32.0 * size));
        scales.encounters.bodies = bodies;
        scales.timeStep = characteristicTime(size, g, mass) / kStepsPerTime;
        scales.viewRadius = 4.0 * size;
        break;
    }
    case GeneratorKind::Swarm: {
        // 2T = 2Q |W| with W = -3 G M^2 / (5 R); at rest the bodies fall in at about sqrt(GM/R).
        const double fall = 0.5 * g * mass / size;
        const double virial = 6.0 * s.virialRatio * g * mass / (5.0 * size);
        scales.encounters = sphereEncounters(s, bodies, mass, size, virial > fall ? virial : fall);
        scales.timeStep = characteristicTime(size, g, mass) / kStepsPerTime;
        scales.viewRadius = 1.2 * size;
        break;
    }
    case GeneratorKind::Disc: {
        const double central = s.centralMassFraction * mass;
        const int stars = bodies - 1;
        const ThinDisc disc{g, mass - central, size, central};
        const DiscVelocities v = discVelocities(disc, s.toomreQ, size);
        EncounterModel& e = scales.encounters;
        e.dimensions = 2;
        e.bodies = stars;
        // The stars' surface density at one scale length: N exp(-1) / (2 pi Rd^2).
        e.numberDensity = stars * 0.36787944117144233 / (2.0 * kPi * size * size);
        const double random = 2.0 * (v.radialDispersion * v.radialDispersion +
                                     v.azimuthalDispersion * v.azimuthalDispersion);
        // Shear brings even cold stars past each other: at least a hundredth of the rotation.
        const double floor = 1e-4 * disc.circularSpeedSquared(size);
        e.relativeSpeed = std::sqrt(random > floor ? random : floor);
        e.bodyMass = (mass - central) / stars;
        e.gravitationalConstant = g;
        const double inner = kDiscInnerEdge * size;
        const double period = 2.0 * kPi * inner / std::sqrt(disc.circularSpeedSquared(inner));
        scales.timeStep = period / kStepsPerTime;
        scales.viewRadius = 5.0 * size;
        break;
    }
    default:
        break;
    }
    return scales;
}

Scales ringScales(const GeneratorSettings& s) {
    const double g = s.gravitationalConstant;
    const double star = (1.0 - s.ringMassFraction) * s.mass;
    const int planetesimals = s.bodies - 1;
    const double outer = s.size;
    const double inner = s.innerRadius * s.size;
    const double middle = 0.5 * (inner + outer);
    Scales scales;
    EncounterModel& e = scales.encounters;
    e.bodies = planetesimals;
    // An annulus as thick as the inclinations lift the orbits.
    const double thickness = 2.0 * middle * s.inclination;
    e.numberDensity = planetesimals / (2.0 * kPi * middle * (outer - inner) * thickness);
    // Random speeds about sqrt(e^2 + i^2) times the orbital speed.
    e.relativeSpeed = std::sqrt((s.eccentricity * s.eccentricity + s.inclination * s.inclination) *
                                g * star / middle);
    e.bodyMass = s.ringMassFraction * s.mass / planetesimals;
    e.gravitationalConstant = g;
    scales.timeStep = 2.0 * kPi * characteristicTime(inner, g, star) / kStepsPerTime;
    scales.viewRadius = 1.2 * outer;
    return scales;
}

} // namespace

double EncounterModel::passesWithin(double d) const {
    const double v = relativeSpeed;
    const double rate =
        dimensions == 3
            ? numberDensity * kPi * v *
                  (d * d + 4.0 * gravitationalConstant * bodyMass * d / (v * v))
            : 2.0 * numberDensity * v *
                  std::sqrt(d * d + 4.0 * gravitationalConstant * bodyMass * d / (v * v));
    return 0.5 * bodies * rate * span;
}

double EncounterModel::distanceForPasses(double passes) const {
    const double v = relativeSpeed;
    const double b = 4.0 * gravitationalConstant * bodyMass / (v * v);
    const double perPass = 0.5 * bodies * span * numberDensity * v;
    if (dimensions == 3)
        return positiveRoot(b, passes / (perPass * kPi));
    const double root = passes / (2.0 * perPass);
    return positiveRoot(b, root * root);
}

Scales scalesOf(const GeneratorSettings& s) {
    Scales scales;
    switch (s.kind) {
    case GeneratorKind::Ring:
        scales = ringScales(s);
        break;
    case GeneratorKind::Collision: {
        scales = objectScales(s, s.objectKind, s.bodies / 2, 0.5 * s.mass);
        scales.viewRadius += 0.6 * s.separation * s.size;
        break;
    }
    default:
        scales = objectScales(s, s.kind, s.bodies, s.mass);
    }
    scales.encounters.span = kSpanSteps * scales.timeStep;
    // Touching is being within twice the radius.
    scales.automaticRadius =
        0.5 * scales.encounters.distanceForPasses(kTouchingShare * scales.encounters.bodies);
    return scales;
}

} // namespace gravitas
