/*
 * Small worlds are built with addBody, one orbit helper is called on each, and the outcome is
 * compared with values worked out by hand or from Kepler's third law. The circular orbit is also
 * stepped through a full period, so the helper and the world's integration are checked together.
 * Helpers that find no answer must say so by their result or a null pointer and leave the bodies
 * as they were. The first body added has id 100, the next 101.
 */
#include "OrbitHelpers.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace gravitas;

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(OrbitHelpers, CircularOrbitKeepsItsSeparationOverAPeriod) {
    // With equal masses the primary swings as widely as the body, so a speed worked out from the
    // primary's mass alone would be too low by a factor of sqrt(2); at 1000 : 1 that error would
    // hardly show.
    const struct {
        const char* name;
        double primaryMass, mass;
    } cases[] = {{"equal masses", 1.0, 1.0}, {"1000 : 1", 1000.0, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.gravitationalConstant = 1.0;
        // The primary moves: the orbit is relative to it.
        Body& primary =
            *addBody(world, Vector(2, -1, 0.5), Vector(0.3, 0.1, 0), c.primaryMass, 0.01);
        // The velocity (5, 5, 5) must be replaced entirely: any of it left over would show in v.z
        // below.
        Body& body = *addBody(world, Vector(3, 0, 0.5), Vector(5, 5, 5), c.mass, 0.01);
        const Vector lookingDown(0, 0, -1);
        ASSERT_EQ(setCircularOrbit(world, body, primary, lookingDown), CircularOrbitResult::Set);
        // Seen from +z looking down, the orbit turns anticlockwise: r × v along +z.
        const Vector r = body.position - primary.position;
        const Vector v = body.velocity - primary.velocity;
        EXPECT_GT(r.x * v.y - r.y * v.x, 0.0);
        EXPECT_NEAR(v.z, 0.0, 1e-15);

        const double separation = r.magnitude();
        // Kepler's third law for the relative orbit takes the sum of the masses. The separation is
        // (1, 1, 0), so two unit masses give 2 pi sqrt(2.83 / 2), about 7.47.
        const double period =
            2.0 * kPi * std::sqrt(std::pow(separation, 3) / (c.primaryMass + c.mass));
        world.timeStep = period / 1000.0;
        double worst = 0.0;
        for (int i = 0; i < 1000; ++i) {
            world.step();
            const double s =
                (world.findBody(101)->position - world.findBody(100)->position).magnitude();
            worst = std::max(worst, std::abs(s - separation) / separation);
        }
        EXPECT_LT(worst, 1e-6);
        // Back where it started after one period.
        const Vector back = world.findBody(101)->position - world.findBody(100)->position;
        // A steady separation does not tell how far round the body has come; this also catches an
        // error in phase.
        EXPECT_LT((back - r).magnitude(), 1e-6 * separation);
    }
}

TEST(OrbitHelpers, CircularOrbitIsRefusedWithoutAPlaneOrAnAttraction) {
    const struct {
        const char* name;
        Vector position;
        double g;
        CircularOrbitResult expected;
    } cases[] = {
        {"on the primary", Vector(1, 1, 1), 1.0, CircularOrbitResult::TooClose},
        {"along the viewing direction", Vector(1, 1, 5), 1.0,
         CircularOrbitResult::AlongViewingDirection},
        {"G of zero", Vector(2, 1, 1), 0.0, CircularOrbitResult::NoAttraction},
        {"G not a number", Vector(2, 1, 1), std::nan(""), CircularOrbitResult::NoAttraction},
    };
    // The separations are (0, 0, 0), then (0, 0, 4), which is parallel to the view and so spans no
    // plane with it, then (1, 0, 0), where only G stands in the way. The viewing direction has
    // length 2, so it need not be a unit vector.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.gravitationalConstant = c.g;
        Body& primary = *addBody(world, Vector(1, 1, 1), Vector(), 1.0);
        Body& body = *addBody(world, c.position, Vector(7, 8, 9), 1.0);
        EXPECT_EQ(setCircularOrbit(world, body, primary, Vector(0, 0, -2)), c.expected);
        // A refusal leaves the old velocity in place.
        EXPECT_EQ(body.velocity.x, 7.0);
        EXPECT_EQ(body.velocity.y, 8.0);
        EXPECT_EQ(body.velocity.z, 9.0);
    }
}

TEST(OrbitHelpers, HeaviestOtherBodyIsTheFirstOfTheHeaviest) {
    World world;
    Body& a = *addBody(world, Vector(), Vector(), 5.0);
    Body& b = *addBody(world, Vector(), Vector(), 3.0);
    addBody(world, Vector(), Vector(), 3.0);
    EXPECT_EQ(heaviestOtherBody(world, b), &a);
    // Two bodies of mass 3 remain once a itself is left out, and the one added first wins.
    EXPECT_EQ(heaviestOtherBody(world, a), &b);
    World alone;
    EXPECT_EQ(heaviestOtherBody(alone, *addBody(alone, Vector(), Vector())), nullptr);
}

// The pull is G m / r²: a light body near beats a heavy one far.
TEST(OrbitHelpers, StrongestAttractorPullsHardestAtThePoint) {
    const struct {
        const char* name;
        Vector second;
        double secondMass;
        int expected; // 1 for the first body, 2 for the second
    } cases[] = {
        {"near and light beats far and heavy", Vector(0.5, 0, 0), 1.0, 2},
        {"far and light loses", Vector(20, 0, 0), 1.0, 1},
        {"the first of equal pulls", Vector(0, -10, 0), 100.0, 1},
        {"a body at the very place", Vector(0, 0, 0), 1e-9, 2},
        {"a massless body at the very place is no pull", Vector(0, 0, 0), 0.0, 1},
    };
    // The first body pulls with 2 * 100 / 10² = 2. The near light one reaches 2 * 1 / 0.5² = 8 and
    // the far light one 2 / 400. At distance zero any positive mass wins, while zero mass would
    // give 0 / 0 and must not count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.gravitationalConstant = 2.0;
        const Body* first = addBody(world, Vector(10, 0, 0), Vector(), 100.0);
        const Body* second = addBody(world, c.second, Vector(), c.secondMass);
        EXPECT_EQ(strongestAttractor(world, Vector()), c.expected == 1 ? first : second);
    }
    EXPECT_EQ(strongestAttractor(World(), Vector()), nullptr);
}

TEST(OrbitHelpers, MomentumAndCentreOfMassAreShiftedToZero) {
    World world;
    addBody(world, Vector(1, 2, 3), Vector(1, 0, 0), 3.0);
    addBody(world, Vector(-4, 0, 8), Vector(0, 2, -1), 1.0);
    addBody(world, Vector(0, 5, 0), Vector(0.5, 0.5, 0.5), 0.0);
    const Vector relative = world.findBody(101)->velocity - world.findBody(100)->velocity;
    // The momentum (3, 2, -1) over the mass 4 gives a shift of (0.75, 0.5, -0.25), exact in
    // binary, so the relative velocity can be compared exactly below. The massless body adds
    // nothing to either sum.
    ASSERT_TRUE(zeroTotalMomentum(world));
    EXPECT_LT(world.getMomentum().magnitude(), 1e-15);
    // Velocities move together: relative motion is kept.
    const Vector after = world.findBody(101)->velocity - world.findBody(100)->velocity;
    EXPECT_EQ(after.x, relative.x);
    EXPECT_EQ(after.y, relative.y);
    ASSERT_TRUE(moveCentreOfMassToOrigin(world));
    EXPECT_LT(world.getCenterOfMass().magnitude(), 1e-15);

    World massless;
    addBody(massless, Vector(1, 1, 1), Vector(1, 1, 1), 0.0);
    // Without mass there is no mean velocity or centre to subtract, so both helpers return false
    // and move nothing.
    EXPECT_FALSE(zeroTotalMomentum(massless));
    EXPECT_FALSE(moveCentreOfMassToOrigin(massless));
    EXPECT_EQ(massless.findBody(100)->velocity.x, 1.0);
    EXPECT_EQ(massless.findBody(100)->position.x, 1.0);
}

} // namespace
