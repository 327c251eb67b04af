#include "Conservation.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

// Two unit masses 2 apart with G = 1; a speed of 0.5 each makes the orbit circular (period 4 pi).
void addPair(World& world, double speed) {
    world.gravitationalConstant = 1.0;
    addBody(world, Vector(-1, 0, 0), Vector(0, -speed, 0), 1.0, 0.01);
    addBody(world, Vector(1, 0, 0), Vector(0, speed, 0), 1.0, 0.01);
}

TEST(Measure, PartsOfTheEnergyAndMomenta) {
    World world;
    world.gravitationalConstant = 1.0;
    // The pair of addPair, moved away from the origin and drifting: the angular momentum about
    // the centre of mass stays (0, 0, 1).
    const Vector offset(10, -20, 30), drift(3, 0, -1);
    addBody(world, Vector(-1, 0, 0) + offset, Vector(0, -0.5, 0) + drift);
    addBody(world, Vector(1, 0, 0) + offset, Vector(0, 0.5, 0) + drift);

    const WorldMeasure m = *world.measure();
    EXPECT_EQ(m.bodies, 2);
    EXPECT_DOUBLE_EQ(m.kinetic, 0.5 * 2 * (0.25 + 10));
    EXPECT_DOUBLE_EQ(m.potential, -0.5);
    EXPECT_DOUBLE_EQ(m.total, world.getEnergy());
    EXPECT_DOUBLE_EQ(m.momentum.x, 6);
    EXPECT_DOUBLE_EQ(m.momentum.z, -2);
    EXPECT_DOUBLE_EQ(m.momentumScale, 2 * std::sqrt(10.25));
    EXPECT_DOUBLE_EQ(m.angularMomentum.x, 0);
    EXPECT_DOUBLE_EQ(m.angularMomentum.y, 0);
    EXPECT_DOUBLE_EQ(m.angularMomentum.z, 1);
    EXPECT_DOUBLE_EQ(m.angularMomentumScale, 1);
}

TEST(Measure, EmptyAndMasslessWorldsGiveZeros) {
    for (const bool massless : {false, true}) {
        SCOPED_TRACE(massless ? "massless bodies" : "empty");
        World world;
        if (massless) {
            addBody(world, Vector(1, 2, 3), Vector(1, 0, 0), 0.0);
            addBody(world, Vector(-1, 2, 3), Vector(0, 1, 0), 0.0);
        }
        const WorldMeasure m = *world.measure();
        EXPECT_EQ(m.total, 0.0);
        EXPECT_TRUE(m.angularMomentum.isZero());
        const Drifts d = driftsFrom(m, m);
        EXPECT_EQ(d.energy, 0.0);
        EXPECT_EQ(d.momentum, 0.0);
        EXPECT_EQ(d.angularMomentum, 0.0);
    }
}

// Each row is summed in order and the rows are added in order, so sharing the pairs out changes
// nothing; the value agrees with the energy's single running sum but for rounding.
TEST(Measure, PotentialIsTheSameForEveryThreadCount) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-100, 100), mass(0.1, 10);
    World serial;
    serial.gravitationalConstant = 1.0;
    for (int i = 0; i < 700; ++i)
        addBody(serial, Vector(coordinate(random), coordinate(random), coordinate(random)),
                Vector(), mass(random));
    serial.setThreadCount(1);
    const double expected = serial.measure()->potential;
    // At rest the energy is the potential alone.
    EXPECT_NEAR(expected, serial.getEnergy(), 1e-12 * std::abs(expected));

    for (const int threads : {2, 3, 8, 16}) {
        SCOPED_TRACE(threads);
        serial.setThreadCount(threads);
        serial.parallelMinBodies = 0;
        EXPECT_EQ(serial.measure()->potential, expected);
    }
}

TEST(Conservation, CircularOrbitKeepsItsAngularMomentumOverAPeriod) {
    constexpr int kStepsPerPeriod = 1000;
    World world;
    world.timeStep = 4 * std::numbers::pi / kStepsPerPeriod;
    addPair(world, 0.5);
    const WorldMeasure base = *world.measure();
    ASSERT_DOUBLE_EQ(base.angularMomentum.z, 1.0);
    double worst = 0.0;
    for (int k = 0; k < kStepsPerPeriod; ++k) {
        world.step();
        worst = std::max(worst, driftsFrom(base, *world.measure()).angularMomentum);
    }
    EXPECT_LE(worst, 1e-10);
}

// An eccentric orbit (a quarter of the circular speed) passes close to the centre: a step of a
// twentieth of its period ruins the energy, one of a twenty-thousandth keeps it.
TEST(Conservation, TheStepDecidesTheLevel) {
    struct Case {
        std::string name;
        int stepsPerPeriod;
        ConservationLevel expected;
    };
    const std::vector<Case> cases = {
        {"small step", 20000, ConservationLevel::Fine},
        {"too large a step", 20, ConservationLevel::Bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        addPair(world, 0.125);
        // Semi-major axis 2 / (2 - 2 * 0.125^2 * 2) of the relative orbit, total mass 2.
        const double a = 2.0 / (2.0 - 4 * 0.125 * 0.125);
        const double period = 2 * std::numbers::pi * std::sqrt(a * a * a / 2);
        world.timeStep = period / c.stepsPerPeriod;
        const WorldMeasure base = *world.measure();
        for (int k = 0; k < c.stepsPerPeriod; ++k)
            world.step();
        EXPECT_EQ(conservationLevel(driftsFrom(base, *world.measure()).energy), c.expected);
    }
}

TEST(Conservation, LevelThresholds) {
    struct Case {
        double drift;
        ConservationLevel expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {0.0, ConservationLevel::Fine},         {9.9e-9, ConservationLevel::Fine},
        {1e-8, ConservationLevel::Watch},       {9.9e-5, ConservationLevel::Watch},
        {1e-4, ConservationLevel::Bad},         {inf, ConservationLevel::Bad},
        {std::nan(""), ConservationLevel::Bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drift);
        EXPECT_EQ(conservationLevel(c.drift), c.expected);
    }
}

// A base of zero energy or zero momentum still gives finite drifts.
TEST(Conservation, DriftIsDefinedForZeroBases) {
    WorldMeasure zero;
    WorldMeasure moved;
    moved.total = 1e-20;
    moved.momentum = Vector(1e-20, 0, 0);
    moved.angularMomentum = Vector(0, 0, -1e-20);
    for (const WorldMeasure* now : {&zero, &moved}) {
        const Drifts d = driftsFrom(zero, *now);
        for (const double drift : {d.energy, d.momentum, d.angularMomentum}) {
            EXPECT_TRUE(std::isfinite(drift));
            EXPECT_EQ(drift == 0.0, now == &zero);
        }
    }
    moved.momentumScale = 2e-20;
    EXPECT_DOUBLE_EQ(driftsFrom(zero, moved).momentum, 0.5);
}

} // namespace
