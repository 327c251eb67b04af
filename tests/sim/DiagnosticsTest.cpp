/*
 * Checks the figures a World reports about itself, the stand-alone acceleration pass and the
 * history of trace points. Energy, centre of mass and bounding corners run through tables: each
 * case fills a fresh World and compares the result with a value worked out by hand, and
 * SCOPED_TRACE puts the case name on a failure. The trace tests drive step() instead, since that
 * is where points are recorded and surplus ones dropped.
 */
#include "ExpectVector.h"
#include "PositionPoint.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

// The tables fill this by position in braces, so reordering the fields would change what the cases
// mean.
struct Placed {
    Vector position;
    Vector velocity;
    double mass;
};

void fill(World& world, const std::vector<Placed>& bodies) {
    for (const Placed& p : bodies)
        addBody(world, p.position, p.velocity, p.mass);
}

TEST(Diagnostics, Energy) {
    struct Case {
        std::string name;
        std::vector<Placed> bodies;
        double expected;
    };
    // Expected energy is the sum of m v² / 2 minus m1 m2 / distance over the pairs, with G = 1.
    // The moving body gives 2 * 9 / 2 = 9. In the coincident case the pair adds nothing instead of
    // dividing by zero, leaving 2 * 1 / 2 = 1. In the last case the pairs are 4, 2 and sqrt(16 +
    // 4) apart.
    const std::vector<Case> cases = {
        {"empty", {}, 0.0},
        {"two at rest, distance 2",
         {{Vector(-1, 0, 0), Vector(), 1}, {Vector(1, 0, 0), Vector(), 1}},
         -0.5},
        {"one moving body", {{Vector(5, 5, 5), Vector(3, 0, 0), 2}}, 9.0},
        {"coincident centres hold no potential",
         {{Vector(), Vector(1, 0, 0), 2}, {Vector(), Vector(), 1}},
         1.0},
        {"three at rest",
         {{Vector(0, 0, 0), Vector(), 1},
          {Vector(4, 0, 0), Vector(), 2},
          {Vector(0, 2, 0), Vector(), 3}},
         -(2.0 / 4 + 3.0 / 2 + 6.0 / std::sqrt(20.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.gravitationalConstant = 1.0;
        fill(world, c.bodies);
        EXPECT_DOUBLE_EQ(world.getEnergy(), c.expected);
    }
}

TEST(Diagnostics, MomentumDropsRoundingNoise) {
    World world;
    // 0.1 + 0.2 - 0.3 leaves about 5.6e-17 in x; y and z are real momentum.
    fill(world, {{Vector(), Vector(0.1, 1e-6, 0), 1},
                 {Vector(), Vector(0.2, 0, -2), 1},
                 {Vector(), Vector(-0.3, 0, 0), 1}});
    const Vector p = world.getMomentum();
    // Exact comparison on purpose: the residue in x must become a true zero, while 1e-6 in y must
    // come through unchanged. A cutoff for noise therefore has to lie between those two sizes
    // here.
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 1e-6);
    EXPECT_EQ(p.z, -2.0);
}

TEST(Diagnostics, CenterOfMass) {
    struct Case {
        std::string name;
        std::vector<Placed> bodies;
        Vector expected;
    };
    // Weighted: (0 * 1 + 4 * 3) / 4 = 3. Where the masses cancel, the total is zero and the
    // undivided sum comes back: 1 * 1 + 3 * -1 = -2.
    const std::vector<Case> cases = {
        {"empty", {}, Vector()},
        {"weighted",
         {{Vector(0, 0, 0), Vector(), 1}, {Vector(4, 0, 0), Vector(), 3}},
         Vector(3, 0, 0)},
        // Without mass there is nothing to divide by: the weighted sum itself, here zero.
        {"massless", {{Vector(1, 1, 1), Vector(), 0}, {Vector(2, 2, 2), Vector(), 0}}, Vector()},
        {"masses cancel",
         {{Vector(1, 0, 0), Vector(), 1}, {Vector(3, 0, 0), Vector(), -1}},
         Vector(-2, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        fill(world, c.bodies);
        expectVector(world.getCenterOfMass(), c.expected);
    }
}

TEST(Diagnostics, BoundingCorners) {
    struct Case {
        std::string name;
        std::vector<Vector> positions;
        Vector min, max;
    };
    // In the mixed case each axis of the minimum comes from a different body, so the corners need
    // not coincide with any single position.
    const std::vector<Case> cases = {
        {"empty", {}, Vector(), Vector()},
        {"one body", {Vector(1, -2, 3)}, Vector(1, -2, 3), Vector(1, -2, 3)},
        // The corners start at the first body, not at the origin.
        {"all positive", {Vector(5, 6, 7), Vector(2, 9, 8)}, Vector(2, 6, 7), Vector(5, 9, 8)},
        {"mixed",
         {Vector(-1, 4, 0), Vector(3, -5, 2), Vector(0, 0, -7)},
         Vector(-1, -5, -7),
         Vector(3, 4, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        for (const Vector& p : c.positions)
            addBody(world, p, Vector());
        expectVector(world.getMinCorner(), c.min);
        expectVector(world.getMaxCorner(), c.max);
    }
}

TEST(Diagnostics, ComputeAccelerationsTouchesNothingElse) {
    World world;
    world.gravitationalConstant = 1.0;
    Body* a = addBody(world, Vector(-1, 0, 0), Vector(0, 1, 0), 1.0);
    Body* b = addBody(world, Vector(1, 0, 0), Vector(0, -1, 0), 3.0);
    world.computeAccelerations();
    // The bodies are 2 apart, so each is pulled by the other's mass over 4: 3 / 4 towards +x for
    // a, 1 / 4 towards -x for b.
    EXPECT_DOUBLE_EQ(a->acceleration.x, 0.75);
    EXPECT_DOUBLE_EQ(b->acceleration.x, -0.25);
    // computeGravity adds to the force it finds, so anything left here would be counted by a later
    // direct call to it.
    EXPECT_TRUE(a->gravityForce.isZero());
    EXPECT_TRUE(b->gravityForce.isZero());
    expectVector(a->position, Vector(-1, 0, 0));
    expectVector(b->velocity, Vector(0, -1, 0));
}

TEST(Traces, HistoryIsBoundedOldestFirst) {
    struct Case {
        std::string name;
        // The limit counts points of all bodies together, not per body: with 3, only the oldest of
        // the four points goes, which is body 0 at step 0.
        int limit;
        // Expected points after two steps as (body index, step index), oldest first.
        std::vector<std::pair<int, int>> points;
    };
    const std::vector<Case> cases = {
        {"room for all", 10, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"three", 3, {{1, 0}, {0, 1}, {1, 1}}},
        {"zero", 0, {}},
        {"negative", -5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        // Without gravity and with a step of 1, each body moves by exactly its velocity, so the
        // recorded positions can be compared exactly.
        world.gravitationalConstant = 0.0;
        world.timeStep = 1.0;
        world.traceHistoryPoints = c.limit;
        Body* bodies[] = {addBody(world, Vector(0, 0, 0), Vector(1, 0, 0)),
                          addBody(world, Vector(0, 10, 0), Vector(0, 0, 1)),
                          addBody(world, Vector(0, 20, 0), Vector(0, 0, 1))};
        bodies[0]->traceEnabled = true;
        bodies[1]->traceEnabled = true;
        bodies[0]->color[0] = 0.25f;
        // Step-indexed positions of the two traced bodies at the start of each step.
        const Vector recorded[2][2] = {{Vector(0, 0, 0), Vector(1, 0, 0)},
                                       {Vector(0, 10, 0), Vector(0, 10, 1)}};
        world.step();
        // Changing the colour between the steps shows that a point keeps the colour its body had
        // when it was recorded.
        bodies[0]->color[0] = 0.75f;
        world.step();

        // Must stop the test on a mismatch: the walk below follows n once per expected point and
        // has no null check. The count also shows that the third body, which is not traced, left
        // no points.
        ASSERT_EQ(world.tracePoints->getCount(), static_cast<int>(c.points.size()));
        const ListNode* n = world.tracePoints->getFirst();
        for (const auto& [body, step] : c.points) {
            const auto* p = static_cast<const PositionPoint*>(n->getData());
            EXPECT_EQ(p->x, recorded[body][step].x);
            EXPECT_EQ(p->y, recorded[body][step].y);
            EXPECT_EQ(p->z, recorded[body][step].z);
            EXPECT_EQ(p->color[0], body == 0 ? (step == 0 ? 0.25f : 0.75f) : 0.5f);
            n = n->next;
        }
    }
}

TEST(Traces, LoweringTheLimitDropsTheSurplusAtTheNextStep) {
    World world;
    world.traceHistoryPoints = 100;
    addBody(world, Vector(), Vector())->traceEnabled = true;
    for (int k = 0; k < 10; ++k)
        world.step();
    ASSERT_EQ(world.tracePoints->getCount(), 10);
    world.traceHistoryPoints = 4;
    // Setting the limit alone trims nothing. The next step records one more point and then cuts
    // the list down to 4.
    EXPECT_EQ(world.tracePoints->getCount(), 10);
    world.step();
    EXPECT_EQ(world.tracePoints->getCount(), 4);
    // Deleting the body leaves its points until they age out.
    world.deleteBody(100);
    // Id 100 was the first body added. With no traced body left this step records nothing, and 4
    // points are within the limit, so none is dropped.
    world.step();
    EXPECT_EQ(world.tracePoints->getCount(), 4);
}

} // namespace
