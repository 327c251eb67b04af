#pragma once

#include "Vector.h"

#include <optional>

namespace gravitas {

class Body;
class World;

// The Keplerian orbit of a body about a primary, from their relative position r and velocity v
// with mu = G (M + m). Lengths and times are in the document's units, angles in radians:
// inclination in [0, pi], the other angles in [0, 2 pi).
//
// Conventions where an angle has no geometric meaning:
// - Equatorial (inclination 0 or pi, the orbit's normal within 1e-12 of the z axis): the
//   ascending node is at longitude 0, the +x axis, and the argument of periapsis is measured
//   from there.
// - Circular (eccentricity at most 1e-12): the periapsis is put at the ascending node, argument
//   of periapsis 0, so that the true anomaly is the angle from the node to the body.
// - Hyperbolic: the semi-major axis is negative, a = -mu / (2 energy), so that the periapsis is
//   a (1 - e) for every orbit that has a semi-major axis.
// An element that does not exist is empty: the semi-major axis of a parabola, the period and the
// apoapsis of an unbound orbit, the angles of a radial one, everything when there is no orbit.

enum class OrbitKind {
    Elliptic,
    // |1/a| r at most 1e-12: escapes, no semi-major axis.
    Parabolic,
    Hyperbolic,
    // No angular momentum (|r × v| at most 1e-12 |r| |v|): a straight line through the primary,
    // eccentricity 1, no orbit plane and no angles; bound or not by its energy.
    Radial,
    // The body sits on the primary, mu is not positive, or a value is not finite.
    None,
};

struct OrbitalElements {
    OrbitKind kind = OrbitKind::None;
    bool bound = false;      // negative orbital energy: the period and apoapsis exist
    bool equatorial = false; // the ascending node is 0 by convention
    bool circular = false;   // the argument of periapsis is 0 by convention
    std::optional<double> semiMajorAxis;
    std::optional<double> eccentricity;
    std::optional<double> inclination;
    std::optional<double> ascendingNode; // its longitude
    std::optional<double> argumentOfPeriapsis;
    std::optional<double> trueAnomaly;
    std::optional<double> period;
    std::optional<double> periapsis; // distance from the primary
    std::optional<double> apoapsis;
};

OrbitalElements orbitalElements(const Vector& r, const Vector& v, double mu);
// Of body about primary, mu = G (M + m) of the world.
OrbitalElements orbitalElements(const World& world, const Body& body, const Body& primary);

// The six elements that define an orbit and the place on it, as orbitalElements gives them.
struct ClassicalElements {
    double semiMajorAxis = 1.0;
    double eccentricity = 0.0;
    double inclination = 0.0;
    double ascendingNode = 0.0;
    double argumentOfPeriapsis = 0.0;
    double trueAnomaly = 0.0;
};

enum class OrbitStateResult {
    Set,
    // mu is not positive or not finite.
    NoAttraction,
    // A value is not finite, e < 0, e = 1 (a parabola has no semi-major axis), a <= 0 with e < 1
    // or a >= 0 with e > 1.
    NotAnOrbit,
    // A hyperbola's true anomaly at or beyond its asymptotes (1 + e cos(true anomaly) <= 1e-12).
    BeyondAsymptote,
};

struct RelativeState {
    Vector position;
    Vector velocity;
};

// The relative position and velocity on the orbit the elements describe; `out` is unchanged
// unless the result is Set.
OrbitStateResult stateFromElements(const ClassicalElements& elements, double mu,
                                   RelativeState& out);

} // namespace gravitas
