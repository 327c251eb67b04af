/*
 * Derives the measured quantities of a world from its body list: energy, momentum, centre of mass,
 * extent, and the traces left behind. The single-value getters each walk the list afresh, while
 * measure() gathers energy, momentum and angular momentum into one WorldMeasure and gives up with
 * an empty result when a pass returns none. The sums do not test alive, so they count on merged
 * bodies having left the list, as collide() sees to before it returns. Recording traces also
 * clears the bodies' forces.
 */
#include "PositionPoint.h"
#include "World.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace gravitas {

double World::getEnergy() const {
    if (gravityMethod == GravityMethod::Tree) {
        double kinetic = 0.0;
        for (ListNode* n = bodies->getFirst(); n; n = n->next)
            kinetic += (bodyAt(n)->mass * bodyAt(n)->velocity).dot(bodyAt(n)->velocity);
        // An empty tree result becomes NaN, so it cannot pass for a real energy.
        return kinetic * 0.5 +
               treePotential(nullptr).value_or(std::numeric_limits<double>::quiet_NaN());
    }
    const double g = gravitationalConstant;
    double potential = 0.0;
    double kinetic = 0.0;
    for (ListNode* ni = bodies->getFirst(); ni; ni = ni->next) {
        const Body& i = *bodyAt(ni);
        // Starting after ni visits each pair once, so the potential needs no halving: masses 2 and
        // 3 at distance 6 with g = 1 add 2 * 3 / 6 = 1, which the return subtracts.
        for (ListNode* nj = ni->next; nj; nj = nj->next) {
            const Body& j = *bodyAt(nj);
            if (&j == &i)
                continue;
            const double distance = (i.position - j.position).magnitude();
            // Coincident centres hold no potential energy, as they exert no force.
            if (distance <= 1e-12)
                continue;
            potential += ((g * i.mass) * j.mass) / distance;
        }
        kinetic += (i.mass * i.velocity).dot(i.velocity);
    }
    return kinetic * 0.5 - potential;
}

Vector World::getMomentum() const {
    Vector p;
    for (ListNode* n = bodies->getFirst(); n; n = n->next)
        p += bodyAt(n)->mass * bodyAt(n)->velocity;
    // The cut-off is absolute and taken per component: 5e-13 becomes 0, 2e-12 stays. measure()
    // keeps the raw sum, so the two can differ by that much.
    if (std::abs(p.x) < 1e-12)
        p.x = 0.0;
    if (std::abs(p.y) < 1e-12)
        p.y = 0.0;
    if (std::abs(p.z) < 1e-12)
        p.z = 0.0;
    return p;
}

Vector World::getCenterOfMass() const {
    Vector s;
    double m = 0.0;
    for (ListNode* n = bodies->getFirst(); n; n = n->next) {
        s += bodyAt(n)->position * bodyAt(n)->mass;
        m += bodyAt(n)->mass;
    }
    s /= m;
    return s;
}

namespace {
// The component-wise extreme of all body positions: (0, 0, 0) without bodies, otherwise starting
// from the first body's position and taking each component that `beyond` prefers.
template <class Beyond> Vector corner(const LinkedList& bodies, Beyond beyond) {
    Vector result;
    if (const ListNode* first = bodies.getFirst())
        result = bodyAt(first)->position;
    for (const ListNode* n = bodies.getFirst(); n; n = n->next) {
        const Vector& p = bodyAt(n)->position;
        // Comparisons with NaN are false, so a later NaN coordinate is passed over, but one in the
        // first body stays in the result.
        if (beyond(p.x, result.x))
            result.x = p.x;
        if (beyond(p.y, result.y))
            result.y = p.y;
        if (beyond(p.z, result.z))
            result.z = p.z;
    }
    return result;
}
} // namespace

Vector World::getMinCorner() const {
    return corner(*bodies, std::less<>());
}

Vector World::getMaxCorner() const {
    return corner(*bodies, std::greater<>());
}

void World::recordTraces() {
    appendTracePoints();
    trimTraceHistory();
}

void World::appendTracePoints() {
    for (ListNode* n = bodies->getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        if (!b.alive)
            continue;
        // Runs for every living body, traced or not, so skipping this call when no traces are
        // wanted would also skip the clearing.
        b.clearForces();
        if (b.traceEnabled) {
            auto* point = new PositionPoint;
            point->x = b.position.x;
            point->y = b.position.y;
            point->z = b.position.z;
            // The colour is copied because a merge blends the survivor's colour, which must not
            // repaint older points.
            point->color[0] = b.color[0];
            point->color[1] = b.color[1];
            point->color[2] = b.color[2];
            tracePoints->appendObject(point);
        }
    }
}

void World::trimTraceHistory() {
    // The limit counts the points of all bodies together: with a limit of 300 and three traced
    // bodies, each keeps about 100. New points are appended, so removing from the front drops the
    // oldest.
    while (tracePoints->getCount() > traceHistoryPoints && tracePoints->getFirst())
        tracePoints->remove(tracePoints->getFirst());
}

std::optional<double> World::treePotential(WorkerPool* pool) const {
    // Small worlds get an opening angle of 0; measure() reports a potential error of 0 below the
    // same threshold, so the two tests must change together.
    const double theta = bodies->getCount() < kTreePotentialFrom ? 0.0 : openingAngle;
    return tree_.potential(*bodies, gravitationalConstant, theta, softening, pool);
}

std::optional<WorldMeasure> World::measure() {
    WorldMeasure m;
    m.elapsedTime = elapsedTime;
    m.bodies = bodies->getCount();
    if (gravityMethod == GravityMethod::Tree) {
        // The tree's passes take some tens of milliseconds at 100,000 bodies: the flag is looked
        // at between them.
        WorkerPool* pool = poolFor(m.bodies);
        const std::optional<double> potential = treePotential(pool);
        if (!potential)
            return std::nullopt;
        m.potential = *potential;
        const std::optional<TreeAccuracy> accuracy =
            tree_.accuracy(*bodies, openingAngle, softening, pool);
        if (!accuracy)
            return std::nullopt;
        m.forceError = accuracy->medianForceError;
        m.potentialError = m.bodies < kTreePotentialFrom ? 0.0 : accuracy->potentialError;
    } else {
        // Shared unless the gravity pass found the serial way faster (a busy machine, where the
        // workers' rows would wait for processors) and sharing is not forced.
        WorkerPool* pool =
            parallelMinBodies != 0 && parallelChoice_.serialFaster() ? nullptr : poolFor(m.bodies);
        const std::optional<double> potential =
            potential_.run(*bodies, gravitationalConstant, pool, cancel_);
        if (!potential)
            return std::nullopt;
        m.potential = *potential;
    }

    double kinetic = 0.0;
    double mass = 0.0;
    Vector weightedPosition;
    for (ListNode* n = bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        kinetic += (b.mass * b.velocity).dot(b.velocity);
        m.momentum += b.mass * b.velocity;
        // Magnitudes cannot cancel: unit masses at velocities 3 and -3 have momentum 0 but scale
        // 6, which gives driftsFrom() a usable divisor.
        m.momentumScale += std::abs(b.mass) * b.velocity.magnitude();
        weightedPosition += b.position * b.mass;
        mass += b.mass;
    }
    m.kinetic = kinetic * 0.5;
    m.total = m.kinetic + m.potential;

    // The centre of mass and its velocity, undivided for a massless world as getCenterOfMass().
    Vector centre = weightedPosition;
    centre /= mass;
    Vector centreVelocity = m.momentum;
    centreVelocity /= mass;
    // A second pass, since the centre and its velocity are known only once every body has been
    // summed. Measuring against them keeps the world's overall motion out of the angular momentum.
    for (ListNode* n = bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        const Vector r = b.position - centre;
        const Vector v = b.velocity - centreVelocity;
        m.angularMomentum += b.mass * r.cross(v);
        m.angularMomentumScale += std::abs(b.mass) * r.magnitude() * v.magnitude();
    }
    return m;
}

} // namespace gravitas
