/*
 * Checks the world from outside: its defaults and reset, the ids and order of its bodies, and the
 * outcome of steps on set-ups small enough to work out by hand. Results are compared exactly where
 * the expected value goes through the same rounding or none, and within a tolerance where rounding
 * errors add up.
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

bool isFinite(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

TEST(World, InitialValues) {
    const World world;
    EXPECT_EQ(world.elapsedTime, 0.0);
    EXPECT_EQ(world.bodies->getCount(), 0);
    EXPECT_EQ(world.tracePoints->getCount(), 0);
    EXPECT_EQ(world.traceHistoryPoints, 20000);
    // This is the float nearest to 0.01 widened to double, so comparing with the double 0.01 would
    // fail.
    EXPECT_EQ(world.timeStep, 0.009999999776482582);
    EXPECT_EQ(world.gravitationalConstant, 6.672590258105515e-11);
    EXPECT_EQ(world.restitution, 1.0);
    EXPECT_FALSE(world.adaptiveTimeStepping);
    EXPECT_TRUE(world.mergeOnCollision);
    EXPECT_EQ(world.nextBodyId, 100);
    EXPECT_STREQ(world.name, "Default world");
    EXPECT_EQ(world.msPerUpdate, 0.0f);
}

TEST(World, HandsOutIdentifiersAndNamesInOrder) {
    World world;
    const Body* first = world.createBody();
    const Body* second = world.createBody();
    EXPECT_EQ(first->bodyId, 100);
    EXPECT_STREQ(first->name, "Body 0");
    EXPECT_EQ(second->bodyId, 101);
    EXPECT_STREQ(second->name, "Body 1");
    // Views count from 100 on their own; the two bodies above have used up none of their ids.
    EXPECT_EQ(world.getNextViewId(), 100);
    EXPECT_EQ(world.getNextViewId(), 101);

    // Deleting does not give an identifier back.
    world.deleteBody(101);
    EXPECT_EQ(world.createBody()->bodyId, 102);
}

TEST(World, LooksUpAndDeletesBodies) {
    World world;
    Body* a = world.createBody();
    Body* b = world.createBody();
    Body* c = world.createBody();
    setNameField(b->name, "Twin");
    setNameField(c->name, "Twin");

    EXPECT_EQ(world.findBody(102), c);
    EXPECT_EQ(world.findBody(99), nullptr);
    // Two bodies share this name and the earlier in the list wins. Once it is deleted below, the
    // same lookup finds the later one.
    EXPECT_EQ(world.findBodyNamed("Twin"), b);
    EXPECT_EQ(world.findBodyNamed("twin"), nullptr);
    EXPECT_EQ(world.findBodyNamed("Body 0"), a);

    // Deleting an id that no body has leaves the list alone.
    world.deleteBody(12345);
    EXPECT_EQ(world.bodies->getCount(), 3);
    world.deleteBody(101);
    EXPECT_EQ(world.bodies->getCount(), 2);
    EXPECT_EQ(world.findBodyNamed("Twin"), c);
}

// A body taken back keeps its id and goes in front of the body that followed it while that one
// exists; the counter never hands its id out again.
TEST(World, InsertedBodiesKeepTheirIdAndPlace) {
    World world;
    for (int i = 0; i < 3; ++i)
        world.createBody();
    const auto ids = [&world] {
        std::vector<int> found;
        for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
            found.push_back(bodyAt(n)->bodyId);
        return found;
    };
    // Builds a body outside the world and gives it its id by hand, so the world's counter is not
    // drawn on.
    const auto bodyWithId = [](int id) {
        auto* body = new Body(0);
        body->bodyId = id;
        return body;
    };
    world.deleteBody(101);
    // The list is 100, 102 at this point, and 101 goes in front of 102.
    world.insertBody(bodyWithId(101), 102);
    EXPECT_EQ(ids(), (std::vector<int>{100, 101, 102}));
    world.deleteBody(100);
    // Here the follower is the first in the list, so the body must become the new head.
    world.insertBody(bodyWithId(100), 101);
    EXPECT_EQ(ids(), (std::vector<int>{100, 101, 102}));
    // The follower is gone: at the end.
    world.deleteBody(101);
    world.deleteBody(102);
    // Only 100 is left, so the search for 102 finds nothing and the body is appended.
    world.insertBody(bodyWithId(101), 102);
    EXPECT_EQ(ids(), (std::vector<int>{100, 101}));
    // An id beyond the counter (a body from before a reset) moves the counter past it.
    world.insertBody(bodyWithId(250), 0);
    EXPECT_EQ(world.nextBodyId, 251);
    EXPECT_EQ(world.createBody()->bodyId, 251);
}

TEST(World, ResetRestoresEverySettingAndDestroysBodiesAndTraces) {
    // Declared before the world and so destroyed after it: the world never outlives its listener.
    RecordingListener listener;
    World world;
    Body* b = world.createBody();
    b->traceEnabled = true;
    // Set apart from the first body so that the step does not merge the two; the reset must report
    // two deletions.
    world.createBody()->position = Vector(10, 0, 0);
    world.step();
    // Moves the view counter off its start, so that the check for 100 after the reset means
    // something.
    world.getNextViewId();
    world.timeStep = 1.0;
    world.gravitationalConstant = 2.0;
    world.restitution = 0.5;
    world.adaptiveTimeStepping = true;
    world.mergeOnCollision = false;
    world.traceHistoryPoints = 5;
    world.msPerUpdate = 30.0f;
    setNameField(world.name, "Other");
    // Only the first body has its trace on, so one step leaves one point. Without it the check
    // after the reset would pass on a list that was empty all along.
    ASSERT_EQ(world.tracePoints->getCount(), 1);

    world.reset();
    EXPECT_EQ(listener.deleted.size(), 2u);
    EXPECT_EQ(world.bodies->getCount(), 0);
    EXPECT_EQ(world.tracePoints->getCount(), 0);
    EXPECT_EQ(world.elapsedTime, 0.0);
    EXPECT_EQ(world.timeStep, 0.009999999776482582);
    EXPECT_EQ(world.gravitationalConstant, 6.672590258105515e-11);
    EXPECT_EQ(world.restitution, 1.0);
    EXPECT_FALSE(world.adaptiveTimeStepping);
    EXPECT_TRUE(world.mergeOnCollision);
    EXPECT_EQ(world.traceHistoryPoints, 20000);
    EXPECT_EQ(world.msPerUpdate, 0.0f);
    EXPECT_STREQ(world.name, "Default world");
    EXPECT_EQ(world.getNextViewId(), 100);
    EXPECT_EQ(world.createBody()->bodyId, 100);
}

// Half steps and speed 1 are exact in binary, so no rounding enters. The Runge-Kutta sum is (1 + 2
// * (1 + 1) + 1) * 0.5 / 6 = 0.5 per step.
TEST(World, SingleBodyMovesExactlyAlongItsVelocity) {
    World world;
    world.gravitationalConstant = 1.0;
    world.timeStep = 0.5;
    Body* b = addBody(world, Vector(), Vector(1, 0, 0));
    for (int k = 1; k <= 8; ++k) {
        world.step();
        SCOPED_TRACE("step " + std::to_string(k));
        EXPECT_EQ(b->position.x, 0.5 * k);
        EXPECT_EQ(b->position.y, 0.0);
        EXPECT_EQ(b->velocity.x, 1.0);
        EXPECT_TRUE(b->acceleration.isZero());
        EXPECT_EQ(world.elapsedTime, 0.5 * k);
    }
}

TEST(World, WithoutGravityEveryBodyMovesUniformly) {
    World world;
    world.gravitationalConstant = 0.0;
    world.timeStep = 0.1;
    // Starting 100 apart and moving at most 5 along an axis in the whole run, the bodies never
    // meet, so no collision disturbs the velocities.
    const std::vector<Vector> velocities = {Vector(0.3, 0, 0), Vector(0, -0.7, 0.1),
                                            Vector(-1, 1, 1)};
    std::vector<Body*> bodies;
    for (std::size_t i = 0; i < velocities.size(); ++i)
        bodies.push_back(addBody(world, Vector(100.0 * i, 0, 0), velocities[i], 1e6, 1.0));
    for (int k = 0; k < 50; ++k)
        world.step();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE("body " + std::to_string(i));
        EXPECT_EQ(bodies[i]->velocity.x, velocities[i].x);
        EXPECT_EQ(bodies[i]->velocity.y, velocities[i].y);
        EXPECT_EQ(bodies[i]->velocity.z, velocities[i].z);
        // 50 steps of 0.1 make 5 time units. The step 0.1 is not exact in binary, so positions
        // collect rounding errors while velocities must stay identical.
        EXPECT_NEAR(bodies[i]->position.x, 100.0 * i + 5 * velocities[i].x, 1e-12);
        EXPECT_NEAR(bodies[i]->position.y, 5 * velocities[i].y, 1e-12);
        EXPECT_NEAR(bodies[i]->position.z, 5 * velocities[i].z, 1e-12);
    }
}

// Two new bodies both start at the origin; stepping them must not fill the world with NaN.
TEST(World, CoincidentCentresExertNoForce) {
    for (const bool merge : {true, false}) {
        SCOPED_TRACE(merge ? "merging" : "bouncing");
        World world;
        world.mergeOnCollision = merge;
        world.createBody();
        world.createBody();
        for (int k = 0; k < 3; ++k)
            world.step();
        // Merging joins the overlapping pair into one body; bouncing keeps both.
        EXPECT_EQ(world.bodies->getCount(), merge ? 1 : 2);
        for (ListNode* n = world.bodies->getFirst(); n; n = n->next) {
            EXPECT_TRUE(isFinite(bodyAt(n)->position));
            EXPECT_TRUE(isFinite(bodyAt(n)->velocity));
            EXPECT_TRUE(isFinite(bodyAt(n)->acceleration));
        }
        EXPECT_TRUE(std::isfinite(world.getEnergy()));
    }
}

// Bodies that touch after the trial step keep the semi-implicit Euler state (plus the collision
// response): the fourth-order stages are not run.
TEST(World, CollisionInTrialStepKeepsTheTrialState) {
    World world;
    world.gravitationalConstant = 1.0;
    world.timeStep = 0.01;
    world.mergeOnCollision = false;
    // The radii add up to 2 and the gap starts at 2.2. Each body moves about 0.2 in the trial,
    // which leaves about 1.8, so the trial ends in contact.
    Body* left = addBody(world, Vector(-1.1, 0, 0), Vector(20, 0, 0));
    Body* right = addBody(world, Vector(1.1, 0, 0), Vector(-20, 0, 0));

    const double h = world.timeStep;
    // The pull of a unit mass at distance 2.2. The lines below repeat the order of the trial's
    // operations, velocity first and then position, so that the positions can be compared exactly.
    const double a = 1.0 / (2.2 * 2.2);
    const double trialSpeed = 20 + a * h;
    const double trialX = -1.1 + trialSpeed * h;

    EXPECT_TRUE(world.integrate());
    EXPECT_EQ(left->position.x, trialX);
    EXPECT_EQ(right->position.x, -trialX);
    EXPECT_EQ(left->acceleration.x, a);
    // Equal masses bouncing with restitution 1 exchange their velocities.
    EXPECT_NEAR(left->velocity.x, -trialSpeed, 1e-12);
    EXPECT_NEAR(right->velocity.x, trialSpeed, 1e-12);
}

TEST(World, ElapsedTimeGrowsByTheTimeStep) {
    struct Case {
        std::string name;
        bool adaptive;
        int bodies;
    };
    // There is no case with several bodies, since an adaptive step may then cover less than
    // timeStep.
    const std::vector<Case> cases = {
        {"fixed, empty", false, 0},
        {"fixed, one body", false, 1},
        {"adaptive, empty", true, 0},
        {"adaptive, one body", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.adaptiveTimeStepping = c.adaptive;
        world.timeStep = 0.1;
        for (int i = 0; i < c.bodies; ++i)
            addBody(world, Vector(), Vector(1, 2, 3));
        double expected = 0.0;
        for (int k = 0; k < 10; ++k) {
            world.step();
            // Added up like the world's own clock: ten additions of 0.1 give slightly less than
            // 1.0, so comparing with 1.0 would fail.
            expected += 0.1;
        }
        EXPECT_EQ(world.elapsedTime, expected);
        // An adaptive step shortens timeStep while it works and must put it back.
        EXPECT_EQ(world.timeStep, 0.1);
    }
}

} // namespace
