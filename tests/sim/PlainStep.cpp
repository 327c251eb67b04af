/*
 * Advances a world of gravitating bodies by one step in plain scalar arithmetic. plainStep records
 * traces, takes a fixed or adaptive step and adds the time covered. Both kinds go through
 * plainIntegrate, which tries an Euler step and, unless that made contact, replaces it with a
 * fourth-order Runge-Kutta step. Gravity adds up in each body's gravityForce, so forces must be
 * cleared between gravity passes.
 */
#include "PlainStep.h"

#include <cmath>

using namespace gravitas;

namespace {

// Solves |c + t*d| = r for the earlier root t, to catch bodies that met during the step but are
// apart at its end. With c = (-4, 0, 0), d = (8, 0, 0) and r = 2, bc is -32 and t = (32 - 16) / 64
// = 0.25, a quarter of the way through.
bool sweptContact(const Body& i, const Body& j, double r) {
    const Vector a = i.position - i.lastPosition;
    const Vector b = j.position - j.lastPosition;
    const Vector c = i.lastPosition - j.lastPosition;
    const Vector d = a - b;
    const double dd = d.dot(d);
    if (dd <= 1e-24)
        return false;
    const double bc = c.dot(d);
    const double cc = c.dot(c);
    // The left side is the squared distance at closest approach; for a miss the square root below
    // would get a negative argument.
    if (cc - bc * bc / dd > r * r)
        return false;
    const double t = (-bc - std::sqrt(bc * bc - (cc - r * r) * dd)) / dd;
    return t >= 0.0 && t <= 1.0;
}

// Folds j into i, keeping total volume, mass and momentum: radii 1 and 1 give about 1.26. j is
// only marked dead, so plainCollide can go on walking the list.
void merge(Body& i, Body& j) {
    const double mi = i.mass, mj = j.mass;
    const double ri = i.radius, rj = j.radius;
    const double ri3 = ri * ri * ri;
    const double rj3 = rj * rj * rj;
    const double merged = std::pow(ri3 + rj3, 0.3333333333333333);
    for (int k = 0; k < 3; ++k)
        i.color[k] =
            static_cast<float>((i.color[k] * ri3 + j.color[k] * rj3) / (merged * merged * merged));
    i.radius = merged;
    i.velocity = (i.velocity * mi + j.velocity * mj) / (mi + mj);
    i.position = (i.position * mi + j.position * mj) / (mi + mj);
    i.mass = mi + mj;
    j.alive = false;
}

// Changes the velocities along the line of centres only. With equal masses and e = 1, ki = kj = s
// and the bodies swap those components; with e = 0 the components become equal.
void bounce(Body& i, Body& j, double e) {
    const double mi = i.mass, mj = j.mass;
    if (std::abs(mi + mj) <= 1e-12)
        return;
    const Vector n = (i.position - j.position).normalized();
    const double s = n.dot(i.velocity - j.velocity);
    const double ki = ((s * mj) / (mj + mi)) * (1 + e);
    i.velocity = i.velocity - ki * n;
    const double kj = ((s * mi) / (mi + mj)) * (1 + e);
    j.velocity = j.velocity + kj * n;
}

// Which NaN an operation returns is spelled out, as x86 does it: the NaN operand, the first one
// when both are. A compiler may swap the operands of an addition or multiplication (or turn
// a + -b into a - b, which loses a NaN's flipped sign), so the order the step has always been
// compiled with is written down: the squares in x, y, z order, the mass product from the
// earlier body, the unit difference before the factor, the running sum before each term.
double add(double a, double b) {
    return std::isnan(a) ? a : std::isnan(b) ? b : a + b;
}
double mul(double a, double b) {
    return std::isnan(a) ? a : std::isnan(b) ? b : a * b;
}

void addTo(Vector& sum, const Vector& term) {
    sum = Vector(add(sum.x, term.x), add(sum.y, term.y), add(sum.z, term.z));
}

} // namespace

// Adds the pull of each live pair to both bodies. d points from j to i, so the negative factor
// draws i towards j.
void plainComputeGravity(World& world) {
    const double g = world.gravitationalConstant;
    for (ListNode* ni = world.bodies->getFirst(); ni; ni = ni->next) {
        Body& i = *bodyAt(ni);
        if (!i.alive)
            continue;
        for (ListNode* nj = ni->next; nj; nj = nj->next) {
            Body& j = *bodyAt(nj);
            if (!j.alive)
                continue;
            const Vector d = i.position - j.position;
            const double distanceSquared = add(add(d.x * d.x, d.y * d.y), d.z * d.z);
            const double distance = std::sqrt(distanceSquared);
            // Coincident centres give no direction and would divide by zero. A NaN distance fails
            // this comparison and goes on into the forces.
            if (distance <= 1e-12)
                continue;
            const double f = mul(mul(-g, i.mass), j.mass) / distanceSquared;
            const Vector force(mul(d.x / distance, f), mul(d.y / distance, f),
                               mul(d.z / distance, f));
            addTo(i.gravityForce, force);
            // The later body's share is the sign-flipped force (a NaN's sign flips too).
            addTo(j.gravityForce, Vector(-force.x, -force.y, -force.z));
        }
    }
}

// After a merge the walk goes on with the larger, moved i, so one body can absorb several in a
// pass.
bool plainCollide(World& world) {
    bool collided = false;
    for (ListNode* ni = world.bodies->getFirst(); ni; ni = ni->next) {
        Body& i = *bodyAt(ni);
        if (!i.alive)
            continue;
        for (ListNode* nj = ni->next; nj; nj = nj->next) {
            Body& j = *bodyAt(nj);
            if (!j.alive)
                continue;
            const double d = (i.position - j.position).magnitude();
            const double r = i.radius + j.radius;
            if (!(r >= d) && !sweptContact(i, j, r))
                continue;
            collided = true;
            if (world.mergeOnCollision)
                merge(i, j);
            else
                bounce(i, j, world.restitution);
        }
    }
    // Merged bodies leave the list only now, when no loop holds a node any more.
    world.removeMergedBodies();
    return collided;
}

// Returns whether bodies touched, in the trial or in the final state. Each stage moves all bodies
// before the next gravity pass, so that forces come from positions of the same moment.
bool plainIntegrate(World& world) {
    const double h = world.timeStep;
    const double h2 = h * 0.5;
    LinkedList& bodies = *world.bodies;

    world.clearGravity();
    plainComputeGravity(world);
    for (ListNode* n = bodies.getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        b.k1Velocity = b.startVelocity = b.trialStartVelocity = b.velocity;
        b.startPosition = b.trialStartPosition = b.position;
        b.lastPosition = b.position;
        const Vector a = b.computeAcceleration();
        b.acceleration = b.trialAcceleration = a;
    }
    for (ListNode* n = bodies.getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        // The new velocity, not the old one, moves the position.
        b.velocity = b.trialStartVelocity + b.trialAcceleration * h;
        b.position = b.trialStartPosition + b.velocity * h;
    }
    if (plainCollide(world))
        return true;
    for (ListNode* n = bodies.getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        b.position = b.startPosition;
        b.velocity = b.startVelocity;
    }
    for (ListNode* n = bodies.getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        // The forces still held are those of the start positions, so they serve as the first stage
        // without another gravity pass.
        b.k1Acceleration = b.computeAcceleration();
        b.k2Velocity = b.startVelocity + b.k1Acceleration * h2;
        b.position = b.startPosition + b.k1Velocity * h2;
        b.clearForces();
    }
    plainComputeGravity(world);
    for (ListNode* n = bodies.getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        b.k2Acceleration = b.computeAcceleration();
        b.k3Velocity = b.startVelocity + b.k2Acceleration * h2;
        b.position = b.startPosition + b.k2Velocity * h2;
        b.clearForces();
    }
    plainComputeGravity(world);
    for (ListNode* n = bodies.getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        b.k3Acceleration = b.computeAcceleration();
        b.k4Velocity = b.startVelocity + b.k3Acceleration * h;
        b.position = b.startPosition + b.k3Velocity * h;
        b.clearForces();
    }
    plainComputeGravity(world);
    for (ListNode* n = bodies.getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        b.k4Acceleration = b.computeAcceleration();
        // Weights 1, 2, 2, 1 over 6. Regrouping the sum can change its rounding.
        b.position =
            b.startPosition +
            ((b.k1Velocity + 2.0 * (b.k2Velocity + b.k3Velocity)) + b.k4Velocity) * h / 6.0;
        b.velocity =
            b.startVelocity +
            ((b.k1Acceleration + 2.0 * (b.k2Acceleration + b.k3Acceleration)) + b.k4Acceleration) *
                h / 6.0;
        b.clearForces();
    }
    return plainCollide(world);
}

// Compares the energy after one step with that after n substeps from the same start, and keeps the
// single step if they agree. Otherwise it retries from spare with the divided step as the new
// single step: 0.01 against 2 x 0.005, then 0.005 against 4 x 0.00125. Returns the length of the
// step kept.
double plainAdaptiveStep(World& world, int n) {
    const double entryTimeStep = world.timeStep;
    auto* trial = new LinkedList;
    auto* spare = new LinkedList;
    for (ListNode* node = world.bodies->getFirst(); node; node = node->next) {
        trial->appendObject(new Body(*bodyAt(node)));
        spare->appendObject(new Body(*bodyAt(node)));
    }
    plainIntegrate(world);
    const double singleStepEnergy = world.getEnergy();
    LinkedList* const stepped = world.bodies;
    world.bodies = trial;
    world.timeStep /= n;
    for (int i = 0; i < n; ++i)
        plainIntegrate(world);
    const double substepEnergy = world.getEnergy();
    const double r = std::abs(substepEnergy - singleStepEnergy) / std::abs(singleStepEnergy);
    double covered;
    // Retries end once the step is under 1e-8 or n is above 32768. A NaN ratio, as from two zero
    // energies, also accepts the step.
    if (r >= 1e-12 && world.timeStep >= 1e-8 && n <= 65536 / 2) {
        // After a retry the world's bodies are copies, not the objects it held on entry.
        LinkedList* const failed = world.bodies;
        world.bodies = spare;
        delete failed;
        delete stepped;
        covered = plainAdaptiveStep(world, 2 * n);
    } else {
        LinkedList* const reference = world.bodies;
        world.bodies = stepped;
        delete reference;
        delete spare;
        covered = entryTimeStep;
    }
    world.timeStep = entryTimeStep;
    return covered;
}

void plainStep(World& world) {
    world.recordTraces();
    double covered = world.timeStep;
    if (world.adaptiveTimeStepping)
        covered = plainAdaptiveStep(world, 2);
    else
        plainIntegrate(world);
    world.elapsedTime += covered;
}
