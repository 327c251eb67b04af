/*
 * Integrates one full circular orbit of two equal masses, checking energy and separation at every
 * step and the return to the starting state at the end.
 */
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace gravitas;

namespace {

// Two unit masses 2 apart, each at speed 0.5 about their centre: a circular orbit of period 4 pi.
// With G = 1 the energy is 2 * 0.5 * 0.25 - 1 / 2 = -0.25.
TEST(Orbit, TwoBodyCircularOrbitKeepsEnergyAndCloses) {
    constexpr int kStepsPerPeriod = 1000;
    World world;
    world.gravitationalConstant = 1.0;
    world.timeStep = 4 * std::numbers::pi / kStepsPerPeriod;
    Body* a = addBody(world, Vector(-1, 0, 0), Vector(0, -0.5, 0), 1.0, 0.1);
    Body* b = addBody(world, Vector(1, 0, 0), Vector(0, 0.5, 0), 1.0, 0.1);
    ASSERT_DOUBLE_EQ(world.getEnergy(), -0.25);

    for (int k = 1; k <= kStepsPerPeriod; ++k) {
        world.step();
        // ASSERT stops at the first bad step, and the message names it.
        ASSERT_NEAR(world.getEnergy(), -0.25, 1e-11) << "step " << k;
        ASSERT_NEAR((a->position - b->position).magnitude(), 2.0, 1e-9) << "step " << k;
    }
    // The radii add up to 0.2, far below the separation of 2, so the two must never merge.
    EXPECT_EQ(world.bodies->getCount(), 2);
    EXPECT_NEAR(a->position.x, -1.0, 1e-9);
    EXPECT_NEAR(a->position.y, 0.0, 1e-9);
    EXPECT_NEAR(a->velocity.x, 0.0, 1e-9);
    EXPECT_NEAR(a->velocity.y, -0.5, 1e-9);
    EXPECT_NEAR(b->position.x, 1.0, 1e-9);
    EXPECT_NEAR(b->position.y, 0.0, 1e-9);
    // Exactly zero, since the two bodies' momenta mirror each other.
    EXPECT_EQ(world.getMomentum().x, 0.0);
    EXPECT_EQ(world.getMomentum().y, 0.0);
}

} // namespace
