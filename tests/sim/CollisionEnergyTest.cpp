#include "RunMonitor.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

// The size of the energy's terms, which bounds the rounding of any sum of them.
double energyScale(const WorldMeasure& m) {
    return std::abs(m.kinetic) + std::abs(m.potential);
}

// What a collision changes is booked from the terms it changes, and agrees with the full O(N^2)
// energy and the angular momentum measured just before and just after the collision response.
// With a time step of 0 the trial step moves nothing, so the state the first step's collision
// pass resolves is the state before the step, and the step ends with the response. Every world
// has bodies away from the colliding ones, so that the potential against the others matters.
TEST(CollisionEnergy, EachCollisionBooksWhatItChanges) {
    struct Placed {
        Vector position, velocity;
        double mass, radius;
    };
    struct Case {
        std::string name;
        bool merge;
        double restitution;
        std::vector<Placed> bodies;
        int events;
        // The sign of the change: a merge of bodies at rest gains the pair's binding energy.
        int sign;
    };
    const Placed third{Vector(3, 1, 0), Vector(0, 0.4, 0.1), 5.0, 0.5};
    const Placed fourth{Vector(-2, -3, 1), Vector(0.2, 0, 0), 0.3, 0.2};
    const std::vector<Case> cases = {
        {"merge, off-centre",
         true,
         0.0,
         {{Vector(-0.4, 0.3, 0), Vector(2, 0, 0.1), 1.0, 0.5},
          {Vector(0.4, -0.2, 0), Vector(-1, 0.5, 0), 2.0, 0.5},
          third,
          fourth},
         1,
         -1},
        {"merge at rest",
         true,
         0.0,
         {{Vector(-0.4, 0, 0), Vector(), 1.0, 0.5}, {Vector(0.4, 0, 0), Vector(), 2.0, 0.5}, third},
         1,
         1},
        {"three merge in one pass",
         true,
         0.0,
         {{Vector(0, 0, 0), Vector(1.5, -0.25, 0.5), 2.0, 1.0},
          {Vector(0.7, 0.3, 0), Vector(-3, 1, 0), 0.5, 0.5},
          {Vector(-0.4, 0.9, 0.2), Vector(0.1, -2, 4), 7.0, 0.8},
          {Vector(6, 1, 0), Vector(0, 0.4, 0.1), 5.0, 0.5}},
         2,
         -1},
        {"bounce, restitution 0.5",
         false,
         0.5,
         {{Vector(-0.4, 0.3, 0), Vector(2, 0, 0.1), 1.0, 0.5},
          {Vector(0.4, -0.2, 0), Vector(-1, 0.5, 0), 2.0, 0.5},
          third},
         1,
         -1},
        {"bounce, inelastic, moving apart",
         false,
         0.0,
         {{Vector(-0.4, 0.3, 0), Vector(-2, 0, 0.1), 1.0, 0.5},
          {Vector(0.4, -0.2, 0), Vector(1, 0.5, 0), 2.0, 0.5},
          third},
         1,
         -1},
        {"bounce, elastic",
         false,
         1.0,
         {{Vector(-0.4, 0.3, 0), Vector(2, 0, 0.1), 1.0, 0.5},
          {Vector(0.4, -0.2, 0), Vector(-1, 0.5, 0), 2.0, 0.5},
          third},
         1,
         0},
        {"bounces of a cluster",
         false,
         0.3,
         {{Vector(0, 0, 0), Vector(1.5, -0.25, 0.5), 2.0, 1.0},
          {Vector(0.7, 0.3, 0), Vector(-3, 1, 0), 0.5, 0.5},
          {Vector(-0.4, 0.9, 0.2), Vector(0.1, -2, 4), 7.0, 0.8},
          {Vector(6, 1, 0), Vector(0, 0.4, 0.1), 5.0, 0.5}},
         3,
         -1},
        {"massless merge",
         true,
         0.0,
         {{Vector(-0.4, 0, 0), Vector(1, 0, 0), 0.0, 0.5},
          {Vector(0.4, 0, 0), Vector(-1, 2, 0), 0.0, 0.5},
          third},
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        CollisionLog log;
        world.setCollisionLog(&log);
        world.gravitationalConstant = 1.0;
        world.timeStep = 0.0;
        world.mergeOnCollision = c.merge;
        world.restitution = c.restitution;
        for (const Placed& p : c.bodies)
            addBody(world, p.position, p.velocity, p.mass, p.radius);
        const double energyBefore = world.getEnergy();
        const WorldMeasure before = *world.measure();
        world.step();
        const double energyAfter = world.getEnergy();
        const WorldMeasure after = *world.measure();

        ASSERT_EQ(log.events().size(), std::size_t(c.events));
        double booked = 0.0;
        for (const CollisionEvent& e : log.events())
            booked += e.energyChange;
        EXPECT_EQ(booked, log.changes().energy);
        const double tolerance = 1e-14 * energyScale(before);
        EXPECT_NEAR(booked, energyAfter - energyBefore, tolerance);
        if (c.sign != 0) {
            EXPECT_GT(booked * c.sign, 1e3 * tolerance) << booked;
        } else {
            EXPECT_NEAR(booked, 0.0, tolerance);
        }

        // The angular momentum about the centre of mass: bounces keep it, a merge loses the
        // pair's orbital part.
        const Vector lost = after.angularMomentum - before.angularMomentum;
        const Vector off = lost - log.changes().angularMomentum;
        const double scale = std::max(before.angularMomentumScale, after.angularMomentumScale);
        EXPECT_LE(off.magnitude(), 1e-14 * scale);
        if (!c.merge) {
            EXPECT_TRUE(log.changes().angularMomentum.isZero());
        }
        if (c.name == "merge, off-centre") {
            EXPECT_GT(log.changes().angularMomentum.magnitude(), 0.1);
        }
        const Drifts d = driftsFrom(before, after, log.changes());
        EXPECT_LE(d.energy, 1e-14 * energyScale(before) / std::abs(before.total));
        EXPECT_LE(d.angularMomentum, 1e-14);
    }
}

// With the tree and a softening, a merge books the change of the softened potential: the full
// softened energy before and after agrees with it, and differs from the unsoftened booking.
TEST(CollisionEnergy, AMergeWithSofteningBooksTheSoftenedEnergy) {
    for (const double eps : {0.0, 0.3, 2.0}) {
        SCOPED_TRACE(eps);
        double bookedAt[2] = {};
        for (const bool softened : {false, true}) {
            World world;
            CollisionLog log;
            world.setCollisionLog(&log);
            world.gravitationalConstant = 1.0;
            world.timeStep = 0.0;
            world.gravityMethod = softened ? GravityMethod::Tree : GravityMethod::Exact;
            world.softening = eps;
            addBody(world, Vector(-0.4, 0.3, 0), Vector(2, 0, 0.1), 1.0, 0.5);
            addBody(world, Vector(0.4, -0.2, 0), Vector(-1, 0.5, 0), 2.0, 0.5);
            addBody(world, Vector(3, 1, 0), Vector(0, 0.4, 0.1), 5.0, 0.5);
            addBody(world, Vector(-2, -3, 1), Vector(0.2, 0, 0), 0.3, 0.2);
            const WorldMeasure before = *world.measure();
            const double energyBefore = world.getEnergy();
            world.step();
            const WorldMeasure after = *world.measure();
            ASSERT_EQ(log.events().size(), 1u);
            const double booked = log.changes().energy;
            const double tolerance = 1e-14 * energyScale(before);
            EXPECT_NEAR(booked, world.getEnergy() - energyBefore, tolerance);
            EXPECT_NEAR(booked, after.total - before.total, tolerance);
            bookedAt[softened] = booked;
        }
        if (eps == 0.0) {
            EXPECT_NEAR(bookedAt[1], bookedAt[0], 1e-14 * std::abs(bookedAt[0]));
        } else {
            EXPECT_GT(std::abs(bookedAt[1] - bookedAt[0]), 1e-3 * std::abs(bookedAt[0]));
        }
    }
}

// A merge that leaves one body at rest leaves no motion to measure the momenta's drifts against:
// they are measured against the motion at the base, and stay at the rounding's level.
TEST(CollisionEnergy, AMergeIntoOneBodyAtRestLeavesSmallDrifts) {
    World world;
    CollisionLog log;
    world.setCollisionLog(&log);
    world.gravitationalConstant = 1.0;
    world.timeStep = 0.0;
    addBody(world, Vector(-0.21, 0.1, 0.03), Vector(0.7, 0.1, 0), 0.3, 0.5);
    addBody(world, Vector(0.09, -0.1, 0), Vector(-0.3, -0.3 * 0.1 / 0.7, 0), 0.7, 0.5);
    const WorldMeasure before = *world.measure();
    world.step();
    ASSERT_EQ(world.bodies->getCount(), 1);
    const WorldMeasure after = *world.measure();
    EXPECT_LT(after.momentumScale, 1e-15);
    EXPECT_EQ(after.angularMomentumScale, 0.0);
    const Drifts d = driftsFrom(before, after, log.changes());
    EXPECT_LT(d.momentum, 1e-15);
    EXPECT_LT(d.angularMomentum, 1e-15);
}

// The energy after the trial step of a world in this state: the semi-implicit Euler step that
// stands for the whole step when it ends in a collision.
double trialStepEnergy(const World& world) {
    World trial;
    trial.gravitationalConstant = world.gravitationalConstant;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        addBody(trial, bodyAt(n)->position, bodyAt(n)->velocity, bodyAt(n)->mass);
    trial.computeAccelerations();
    for (ListNode* n = trial.bodies->getFirst(); n; n = n->next) {
        Body& b = *bodyAt(n);
        b.velocity = b.velocity + b.acceleration * world.timeStep;
        b.position = b.position + b.velocity * world.timeStep;
    }
    return trial.getEnergy();
}

// Two bodies fall together off-centre while a third orbits them, and collide once. The step of
// the collision is the trial Euler step, whose own energy error is all that the drift gains
// there: what the response changed is booked to rounding. After it the drift moves only by the
// fourth-order steps' error, while the total energy has moved by far more.
TEST(CollisionEnergy, DriftAfterACollisionStaysAtTheIntegratorsLevel) {
    struct Case {
        std::string name;
        bool merge;
        double restitution;
    };
    const std::vector<Case> cases = {
        {"merge", true, 0.0},
        {"bounce, restitution 0.5", false, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        RunMonitor monitor;
        world.setCollisionLog(&monitor.collisions());
        world.gravitationalConstant = 1.0;
        world.timeStep = 0.001;
        world.mergeOnCollision = c.merge;
        world.restitution = c.restitution;
        // Fast enough that the bounced pair flies apart for good.
        addBody(world, Vector(-1, 0.05, 0), Vector(4.8, 0, 0), 1.0, 0.2);
        addBody(world, Vector(1, -0.05, 0), Vector(-2.4, 0, 0), 2.0, 0.2);
        addBody(world, Vector(0, 6, 0), Vector(0.6, 0, 0), 0.5, 0.1);
        monitor.startRun(world);
        const double startEnergy = monitor.latest().total;
        double now = 100.0;
        const auto step = [&] {
            world.step();
            // A sample at every step.
            EXPECT_TRUE(monitor.afterStep(world, now += 1.0, 1.0));
        };

        double energyBefore = 0.0, trialEnergy = 0.0;
        double driftBefore = 0.0;
        for (int k = 0; k < 5000 && monitor.collisions().events().empty(); ++k) {
            energyBefore = world.getEnergy();
            trialEnergy = trialStepEnergy(world);
            driftBefore = monitor.drifts().energy;
            step();
        }
        ASSERT_EQ(monitor.collisions().events().size(), 1u);
        const double booked = monitor.collisions().changes().energy;
        const double scale = energyScale(monitor.latest());
        EXPECT_NEAR(world.getEnergy() - trialEnergy, booked, 1e-13 * scale);
        EXPECT_LT(driftBefore, 1e-8);
        EXPECT_NEAR(monitor.drifts().energy * std::abs(startEnergy),
                    std::abs(driftBefore * std::abs(startEnergy) + (trialEnergy - energyBefore)),
                    1e-13 * scale);

        const double driftAfter = monitor.drifts().energy;
        for (int k = 0; k < 2000; ++k)
            step();
        ASSERT_EQ(monitor.collisions().events().size(), 1u);
        EXPECT_EQ(monitor.collisions().events()[0].count, 1);
        EXPECT_NEAR(monitor.drifts().energy, driftAfter, 1e-10);
        EXPECT_GT(std::abs(monitor.latest().total - startEnergy),
                  1000 * driftAfter * std::abs(startEnergy));
        EXPECT_EQ(monitor.lastSample().collisionEnergy, booked);
        EXPECT_LT(monitor.drifts().angularMomentum, 1e-10);
        EXPECT_LT(monitor.drifts().momentum, 1e-12);
    }
}

} // namespace
