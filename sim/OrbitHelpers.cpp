/*
 * Computes circular-orbit velocities, picks an attracting body and removes a system's overall
 * drift or offset. The orbit functions report failure through their result before anything is
 * written. The two whole-system shifts share one mass-weighted mean, taken over velocities or
 * positions by a member pointer. Every walk covers the whole list, without looking at a body's
 * alive flag.
 */
#include "OrbitHelpers.h"

#include "World.h"

#include <cmath>

namespace gravitas {

namespace {
// The threshold of every zero test of the model.
constexpr double kTiny = 1e-12;

// The mass-weighted mean of one vector of every body; false when the total mass is about zero.
bool massWeightedMean(const World& world, Vector Body::*field, Vector& mean) {
    Vector sum;
    double mass = 0.0;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        sum += b.mass * (b.*field);
        mass += b.mass;
    }
    // Written as a negation so that a NaN total fails too; an empty world fails with a total of 0.
    if (!(std::abs(mass) > kTiny))
        return false;
    mean = sum / mass;
    return true;
}

// The mean is complete before the first body moves. Masses 1 and 3 with velocities 4 and 0 have
// mean 1 and end at 3 and -1, momentum 3 - 3 = 0.
bool shiftAll(World& world, Vector Body::*field) {
    Vector mean;
    if (!massWeightedMean(world, field, mean))
        return false;
    for (ListNode* n = world.bodies->getFirst(); n; n = n->next)
        bodyAt(n)->*field -= mean;
    return true;
}
} // namespace

CircularOrbitResult setCircularOrbit(const World& world, Body& body, const Body& primary,
                                     const Vector& viewingDirection) {
    return circularOrbitVelocity(world, body.position, body.mass, primary, viewingDirection,
                                 body.velocity);
}

CircularOrbitResult circularOrbitVelocity(const World& world, const Vector& position, double mass,
                                          const Body& primary, const Vector& viewingDirection,
                                          Vector& velocity) {
    const Vector r = position - primary.position;
    const double distance = r.magnitude();
    if (!(distance > kTiny))
        return CircularOrbitResult::TooClose;
    const Vector normal = r.cross(viewingDirection.normalized());
    // The length of r × n is |r| times the sine of their angle, so scaling by the distance makes
    // this a test of the angle alone.
    if (!(normal.magnitude() > kTiny * distance))
        return CircularOrbitResult::AlongViewingDirection;
    const double mu = world.gravitationalConstant * (primary.mass + mass);
    if (!(mu > 0.0) || !std::isfinite(mu))
        return CircularOrbitResult::NoAttraction;
    // With G = 1, masses 3 and 1, r = (4, 0, 0) and n = (0, 0, 1), mu is 4, the speed 1 and the
    // direction (0, -1, 0).
    velocity = primary.velocity + std::sqrt(mu / distance) * normal.normalized();
    return CircularOrbitResult::Set;
}

const Body* heaviestOtherBody(const World& world, const Body& body) {
    const Body* heaviest = nullptr;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body* b = bodyAt(n);
        if (b != &body && (!heaviest || b->mass > heaviest->mass))
            heaviest = b;
    }
    return heaviest;
}

const Body* strongestAttractor(const World& world, const Vector& point) {
    const Body* strongest = nullptr;
    double strongestPull = 0.0;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body* b = bodyAt(n);
        const Vector r = b->position - point;
        // At zero distance a positive mass gives infinity and a zero mass 0/0, a NaN.
        const double pull = world.gravitationalConstant * b->mass / r.dot(r);
        // A pull that is not a number (a massless body at that very place) is the weakest.
        if (!strongest || pull > strongestPull ||
            (std::isnan(strongestPull) && !std::isnan(pull))) {
            strongest = b;
            strongestPull = pull;
        }
    }
    return strongest;
}

bool zeroTotalMomentum(World& world) {
    return shiftAll(world, &Body::velocity);
}

bool moveCentreOfMassToOrigin(World& world) {
    return shiftAll(world, &Body::position);
}

} // namespace gravitas
