/*
 * Checks how a World finds contacts and what it does with them: merge the pair into its first
 * body, or bounce it along the line of centres. The CollisionTest fixture places resting or moving
 * bodies and calls collide() directly, which isolates the overlap test and the arithmetic of one
 * pass. The SweptCollision test goes through step() instead, since it needs a start and an end
 * position for each body. Cases that share the fixture's world call reset() first, then set
 * options and place bodies, whose order decides which one survives a merge.
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

// A world for calling collide() directly; every body is placed as if it had not moved, so only
// the overlap test can find contact.
class CollisionTest : public ::testing::Test {
protected:
    Body* place(const Vector& position, const Vector& velocity, double mass = 1.0,
                double radius = 1.0) {
        Body* b = addBody(world, position, velocity, mass, radius);
        // Equal start and end positions give the swept test a path of no length. Any other start
        // would count as travel and could produce a contact that the placed positions do not have.
        b->lastPosition = position;
        return b;
    }

    // Total momentum without the rounding-noise clamp of getMomentum.
    Vector momentum() const {
        Vector p;
        for (ListNode* n = world.bodies->getFirst(); n; n = n->next)
            p += bodyAt(n)->mass * bodyAt(n)->velocity;
        return p;
    }

    World world;
};

TEST_F(CollisionTest, TouchingCountsAsContact) {
    struct Case {
        std::string name;
        double distance;
        bool contact;
    };
    // Both radii are 1, so contact means a distance of at most 2, with equality included. A
    // distance that is not a number fails the comparison and leaves both bodies in place.
    const std::vector<Case> cases = {
        {"overlapping", 1.5, true},
        {"exactly touching", 2.0, true},
        {"just apart", 2.000001, false},
        {"not a number", std::nan(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        place(Vector(), Vector());
        place(Vector(c.distance, 0, 0), Vector());
        EXPECT_EQ(world.collide(), c.contact);
        EXPECT_EQ(world.bodies->getCount(), c.contact ? 1 : 2);
    }
}

// The first body in the list absorbs the second and keeps its own identifier and name. Position
// and velocity become mass-weighted means, here both zero. Volumes add, so the radius is the cube
// root of 1 + 1, about 1.26, and not 2.
TEST_F(CollisionTest, MergeKeepsMassMomentumAndVolume) {
    RecordingListener listener;
    Body* a = place(Vector(-0.5, 0, 0), Vector(1, 0, 0));
    place(Vector(0.5, 0, 0), Vector(-1, 0, 0));
    ASSERT_TRUE(world.collide());
    ASSERT_EQ(world.bodies->getCount(), 1);
    EXPECT_EQ(bodyAt(world.bodies->getFirst()), a);
    EXPECT_EQ(a->bodyId, 100);
    EXPECT_STREQ(a->name, "Body 0");
    EXPECT_TRUE(a->position.isZero());
    EXPECT_TRUE(a->velocity.isZero());
    EXPECT_EQ(a->mass, 2.0);
    EXPECT_NEAR(a->radius, std::cbrt(2.0), 1e-15);
    ASSERT_EQ(listener.deleted.size(), 1u);
    EXPECT_EQ(listener.deleted[0].bodyId, 101);
}

TEST_F(CollisionTest, MergeMixesColourByVolume) {
    struct Case {
        std::string name;
        double redRadius, blueRadius;
        float red, blue;
    };
    // The weights are the cubes of the radii: 2 and 1 give 8 to 1, so red keeps 8/9. The masses
    // are equal in both cases, so weighting by mass would give 0.5 each and fail the second.
    const std::vector<Case> cases = {
        {"equal radii", 1.0, 1.0, 0.5f, 0.5f},
        {"red twice as large", 2.0, 1.0, 8.0f / 9.0f, 1.0f / 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        // Red is placed first and therefore survives with the mixed colour. The pointer to blue
        // must not be used after collide(), which destroys that body.
        Body* red = place(Vector(), Vector(), 1.0, c.redRadius);
        Body* blue = place(Vector(0.5, 0, 0), Vector(), 1.0, c.blueRadius);
        red->color[0] = 1.0f;
        red->color[1] = red->color[2] = 0.0f;
        blue->color[0] = blue->color[1] = 0.0f;
        blue->color[2] = 1.0f;
        ASSERT_TRUE(world.collide());
        EXPECT_NEAR(red->color[0], c.red, 1e-6f);
        EXPECT_EQ(red->color[1], 0.0f);
        EXPECT_NEAR(red->color[2], c.blue, 1e-6f);
    }
}

// Pairs are resolved in list order with the values the earlier resolutions left.
TEST_F(CollisionTest, MergesOfOnePassSeeEachOthersResults) {
    struct Case {
        std::string name;
        double cX;
        int survivors;
    };
    // A and B merge at x = 0.75 with radius 1.26, so A now reaches C up to a distance of 2.26. C
    // at 0.4 is 0.35 away and merges too. C at -1.9 was within 2 of the original A, but is now
    // 2.65 away and stays.
    const std::vector<Case> cases = {
        // A absorbs B, grows, and still touches C.
        {"all three merge", 0.4, 1},
        // C touches A as placed, but not A after it absorbed B and moved towards B's side.
        {"merged body moved away", -1.9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        Body* a = place(Vector(), Vector(1, 0, 0), 1.0);
        place(Vector(1.5, 0, 0), Vector(0, 2, 0), 1.0);
        place(Vector(c.cX, 0, 0), Vector(0, 0, -3), 1.0);
        // Taken before collide(), because merging changes the list that momentum() walks. The
        // three velocities lie along different axes, so each component checks the share of one
        // body.
        const Vector before = momentum();
        ASSERT_TRUE(world.collide());
        EXPECT_EQ(world.bodies->getCount(), c.survivors);
        EXPECT_EQ(bodyAt(world.bodies->getFirst()), a);
        EXPECT_EQ(a->mass, c.survivors == 1 ? 3.0 : 2.0);
        const Vector after = momentum();
        EXPECT_NEAR(after.x, before.x, 1e-15);
        EXPECT_NEAR(after.y, before.y, 1e-15);
        EXPECT_NEAR(after.z, before.z, 1e-15);
    }
}

// With a total mass of zero there is no mass-weighted mean to form, so position and velocity both
// become zero instead of the midpoint (1.25, 1, 1). The merge itself still takes place.
TEST_F(CollisionTest, MasslessMergeLandsAtTheOrigin) {
    Body* a = place(Vector(1, 1, 1), Vector(2, 0, 0), 0.0);
    place(Vector(1.5, 1, 1), Vector(0, 2, 0), 0.0);
    ASSERT_TRUE(world.collide());
    EXPECT_EQ(world.bodies->getCount(), 1);
    EXPECT_TRUE(a->position.isZero());
    EXPECT_TRUE(a->velocity.isZero());
}

// Only the velocity components along the line of centres change. For equal masses with opposite
// speeds the centre of mass is at rest, so each x component is multiplied by minus the
// restitution: 1 becomes -1 when elastic and 0 when inelastic. The same exchange is applied to a
// pair that is already moving apart, which an elastic bounce therefore turns back inwards.
TEST_F(CollisionTest, Bounce) {
    struct Case {
        std::string name;
        double restitution;
        Vector velocityA, velocityB;
        Vector expectedA, expectedB;
    };
    // A at x = -0.5, B at x = 0.5: the line of centres is x.
    const std::vector<Case> cases = {
        {"head-on, elastic", 1.0, Vector(1, 0, 0), Vector(-1, 0, 0), Vector(-1, 0, 0),
         Vector(1, 0, 0)},
        {"head-on, inelastic", 0.0, Vector(1, 0, 0), Vector(-1, 0, 0), Vector(), Vector()},
        {"already apart, elastic", 1.0, Vector(-1, 0, 0), Vector(1, 0, 0), Vector(1, 0, 0),
         Vector(-1, 0, 0)},
        {"already apart, inelastic", 0.0, Vector(-1, 0, 0), Vector(1, 0, 0), Vector(), Vector()},
        {"sideways motion kept", 1.0, Vector(1, 3, 0), Vector(-1, 0, -2), Vector(-1, 3, 0),
         Vector(1, 0, -2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        world.mergeOnCollision = false;
        world.restitution = c.restitution;
        Body* a = place(Vector(-0.5, 0, 0), c.velocityA);
        Body* b = place(Vector(0.5, 0, 0), c.velocityB);
        ASSERT_TRUE(world.collide());
        ASSERT_EQ(world.bodies->getCount(), 2);
        EXPECT_EQ(a->velocity.x, c.expectedA.x);
        EXPECT_EQ(a->velocity.y, c.expectedA.y);
        EXPECT_EQ(a->velocity.z, c.expectedA.z);
        EXPECT_EQ(b->velocity.x, c.expectedB.x);
        EXPECT_EQ(b->velocity.y, c.expectedB.y);
        EXPECT_EQ(b->velocity.z, c.expectedB.z);
        // Positions are not corrected.
        EXPECT_EQ(a->position.x, -0.5);
        EXPECT_EQ(b->position.x, 0.5);
    }
}

// What counts is the sum of the two masses, not each one: 1 and -1 cancel and are treated like two
// zeros. The velocities then stay as they were, yet collide() still reports the contact.
TEST_F(CollisionTest, MasslessPairsExchangeNothing) {
    struct Case {
        std::string name;
        double massA, massB;
    };
    const std::vector<Case> cases = {
        {"both zero", 0.0, 0.0},
        {"cancelling", 1.0, -1.0},
        {"sum below threshold", 1e-13, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        world.mergeOnCollision = false;
        Body* a = place(Vector(-0.5, 0, 0), Vector(1, 0, 0), c.massA);
        Body* b = place(Vector(0.5, 0, 0), Vector(-1, 0, 0), c.massB);
        ASSERT_TRUE(world.collide());
        EXPECT_EQ(a->velocity.x, 1.0);
        EXPECT_EQ(b->velocity.x, -1.0);
    }
}

// A cluster of overlapping bodies of unequal masses, resolved pair after pair.
TEST_F(CollisionTest, EveryResolutionConservesMomentum) {
    struct Case {
        std::string name;
        bool merge;
        double restitution;
    };
    const std::vector<Case> cases = {
        {"merge", true, 1.0},
        {"bounce, elastic", false, 1.0},
        {"bounce, restitution 0.3", false, 0.3},
        {"bounce, inelastic", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.reset();
        world.mergeOnCollision = c.merge;
        world.restitution = c.restitution;
        // The first body overlaps each of the others: the distances are about 0.76, 1.00 and 1.27
        // against radius sums of 1.5, 1.8 and 1.9. Later resolutions therefore start from
        // velocities that earlier ones changed.
        place(Vector(0, 0, 0), Vector(1.5, -0.25, 0.5), 2.0, 1.0);
        place(Vector(0.7, 0.3, 0), Vector(-3, 1, 0), 0.5, 0.5);
        place(Vector(-0.4, 0.9, 0.2), Vector(0.1, -2, 4), 7.0, 0.8);
        place(Vector(0.2, -1.1, -0.6), Vector(0, 0, -1), 1.25, 0.9);
        const Vector before = momentum();
        ASSERT_TRUE(world.collide());
        const Vector after = momentum();
        // Restitution changes how much energy is lost, but what one body gains in momentum the
        // other loses, so the same bound serves all four cases. It leaves room for rounding in
        // terms as large as 7 * 4 = 28.
        EXPECT_NEAR(after.x, before.x, 1e-13);
        EXPECT_NEAR(after.y, before.y, 1e-13);
        EXPECT_NEAR(after.z, before.z, 1e-13);
    }
}

TEST_F(CollisionTest, ElasticBounceKeepsKineticEnergy) {
    world.mergeOnCollision = false;
    // Without gravity getEnergy() is the kinetic energy alone, here 2.5625 + 2.5 = 5.0625. Unequal
    // masses and a slanting line of centres make the exchange involve all three axes.
    world.gravitationalConstant = 0.0;
    place(Vector(0, 0, 0), Vector(1.5, -0.25, 0.5), 2.0, 1.0);
    place(Vector(0.7, 0.3, 0.1), Vector(-3, 1, 0), 0.5, 0.5);
    const double before = world.getEnergy();
    ASSERT_TRUE(world.collide());
    EXPECT_NEAR(world.getEnergy(), before, 1e-13);
}

// The swept test, through whole fixed steps: integrate takes each body's start position as the
// start of the interval. G = 0, so the bodies move in straight lines.
TEST(SweptCollision, CatchesBodiesThatMeetWithinOneStep) {
    struct Case {
        std::string name;
        Vector start, velocity; // of the moving body; the other rests at the origin
        double radius;          // of each body
        bool contact;
    };
    // At speed 1000 a step of 0.01 covers 10, from x = -3 to 7, so neither end position touches
    // the body at the origin. The radii sum to 0.4: passing at 0.35 is a contact, at 0.41 a miss.
    // Speed 200 ends at x = -1, still short. A pair that starts overlapped but moves apart within
    // the step does not count. Points of radius 0 meet only when the path runs exactly through the
    // other.
    const std::vector<Case> cases = {
        {"passes straight through", Vector(-3, 0, 0), Vector(1000, 0, 0), 0.2, true},
        {"passes through off-centre", Vector(-3, 0.35, 0), Vector(1000, 0, 0), 0.2, true},
        {"misses just", Vector(-3, 0.41, 0), Vector(1000, 0, 0), 0.2, false},
        {"stops short", Vector(-3, 0, 0), Vector(200, 0, 0), 0.2, false},
        {"moves away", Vector(-3, 0, 0), Vector(-1000, 0, 0), 0.2, false},
        {"leaves an overlap", Vector(-0.1, 0, 0), Vector(-1000, 0, 0), 0.2, false},
        {"points passing through", Vector(-3, 0, 0), Vector(1000, 0, 0), 0.0, true},
        {"points at rest", Vector(-3, 0, 0), Vector(), 0.0, false},
    };
    // The outcome must not depend on the way of stepping, so each case runs with fixed and with
    // adaptive steps.
    for (const bool adaptive : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (adaptive ? ", adaptive" : ", fixed"));
            World world;
            world.gravitationalConstant = 0.0;
            world.timeStep = 0.01;
            world.adaptiveTimeStepping = adaptive;
            addBody(world, c.start, c.velocity, 1.0, c.radius);
            addBody(world, Vector(), Vector(), 1.0, c.radius);
            world.step();
            // Merging is left switched on, so the number of bodies shows whether a contact was
            // found.
            EXPECT_EQ(world.bodies->getCount(), c.contact ? 1 : 2);
        }
    }
}

} // namespace
