#pragma once

#include "Vector.h"

namespace gravitas {

class Body;
class World;

// Helpers that set up orbits and keep a system in place; they change positions and velocities
// only.

enum class CircularOrbitResult {
    Set,
    // The body sits (almost) on the primary: no orbit plane or radius.
    TooClose,
    // The line to the primary runs (almost) along the viewing direction: no orbit plane.
    AlongViewingDirection,
    // G (M + m) is not positive, or not finite: no circular speed.
    NoAttraction,
};

// Puts the body on a circular orbit about the primary in the plane that the viewing direction n
// looks onto, anticlockwise as seen along n: v = v_primary + sqrt(G (M + m) / |r|) ·
// normalised(r × n), r the body's position relative to the primary. The body is unchanged
// unless the result is Set.
CircularOrbitResult setCircularOrbit(const World& world, Body& body, const Body& primary,
                                     const Vector& viewingDirection);
// The same velocity for a body of that mass at that place, which need not be in the world; the
// velocity is set only when the result is Set.
CircularOrbitResult circularOrbitVelocity(const World& world, const Vector& position, double mass,
                                          const Body& primary, const Vector& viewingDirection,
                                          Vector& velocity);

// The heaviest body other than the one given (the first of equal ones); null when there is none.
const Body* heaviestOtherBody(const World& world, const Body& body);

// The body whose pull G m / r² at the point is the strongest (the first of equal ones, a body of
// some mass at that very point the strongest); null when there is none.
const Body* strongestAttractor(const World& world, const Vector& point);

// Shifts every velocity by the same amount so that the total momentum is zero. False, changing
// nothing, when the total mass is (about) zero.
bool zeroTotalMomentum(World& world);

// Shifts every position by the same amount so that the centre of mass is at the origin. False,
// changing nothing, when the total mass is (about) zero.
bool moveCentreOfMassToOrigin(World& world);

} // namespace gravitas
