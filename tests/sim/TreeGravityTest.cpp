#include "TreeGravity.h"
#include "SameBits.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <vector>

using namespace gravitas;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A Plummer sphere of scale radius 1 and total mass 1, seeded, with a few bodies on one spot.
void addPlummer(World& world, int n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < n; ++i) {
        const double u = std::max(unit(rng), 1e-9);
        const double r = 1.0 / std::sqrt(std::pow(u, -2.0 / 3.0) - 1.0);
        const double cosTheta = 2.0 * unit(rng) - 1.0;
        const double phi = 2.0 * kPi * unit(rng);
        const double s = std::sqrt(1.0 - cosTheta * cosTheta);
        Body* b = addBody(world, Vector(r * s * std::cos(phi), r * s * std::sin(phi), r * cosTheta),
                          Vector(unit(rng) - 0.5, unit(rng) - 0.5, unit(rng) - 0.5), 1.0 / n, 1e-6);
        if (i % 97 == 5)
            b->position = Vector(0.25, 0.25, 0.25);
    }
}

// Each living body's gravity force after one pass of the world's method.
std::vector<Vector> forces(World& world) {
    world.clearGravity();
    world.computeGravity();
    std::vector<Vector> result;
    for (ListNode* n = world.bodies->getFirst(); n; n = n->next)
        result.push_back(bodyAt(n)->gravityForce);
    return result;
}

std::vector<double> relativeErrors(const std::vector<Vector>& got,
                                   const std::vector<Vector>& exact) {
    std::vector<double> errors;
    for (std::size_t i = 0; i < got.size(); ++i)
        errors.push_back((got[i] - exact[i]).magnitude() / exact[i].magnitude());
    std::sort(errors.begin(), errors.end());
    return errors;
}

struct Cluster : ::testing::Test {
    Cluster() {
        world.gravitationalConstant = 1.0;
        addPlummer(world, 3000, 7);
        exact = forces(world);
        world.gravityMethod = GravityMethod::Tree;
    }
    World world;
    std::vector<Vector> exact;
};

} // namespace

// The median and the 99th percentile of the relative force error stay within bounds that grow
// with the opening angle; the sample the measure reports agrees with the whole.
TEST_F(Cluster, TreeForcesStayCloseToTheExactPass) {
    struct Case {
        double theta, median, p99;
    };
    for (const Case& c : {Case{0.3, 2e-4, 2e-3}, Case{0.5, 1e-3, 1e-2}, Case{0.7, 3e-3, 4e-2},
                          Case{1.0, 1e-2, 0.15}}) {
        SCOPED_TRACE(c.theta);
        world.openingAngle = c.theta;
        const std::vector<double> errors = relativeErrors(forces(world), exact);
        const double median = errors[errors.size() / 2];
        EXPECT_LT(median, c.median);
        EXPECT_LT(errors[errors.size() * 99 / 100], c.p99);
        const WorldMeasure m = *world.measure();
        EXPECT_GT(m.forceError, median / 4);
        EXPECT_LT(m.forceError, median * 4);
        // Fewer bodies than kTreePotentialFrom: the potential is summed directly.
        EXPECT_EQ(m.potentialError, 0.0);
    }
}

// Theta 0 opens every cell, so the tree sums every pair: the exact pass within rounding.
TEST_F(Cluster, ThetaZeroIsTheDirectSum) {
    world.openingAngle = 0.0;
    const std::vector<double> errors = relativeErrors(forces(world), exact);
    EXPECT_LT(errors.back(), 1e-12);
    EXPECT_LT(world.measure()->forceError, 1e-13);
}

// Each body's sum is taken by one walk in a fixed order, so the thread count only changes who
// takes it: the same bits for every count, forces, potential and error estimate alike.
TEST_F(Cluster, EveryThreadCountGivesTheSameBits) {
    world.parallelMinBodies = 0;
    world.setThreadCount(1);
    const std::vector<Vector> serial = forces(world);
    const WorldMeasure serialMeasure = *world.measure();
    for (const int threads : {2, 3, 8}) {
        SCOPED_TRACE(threads);
        world.setThreadCount(threads);
        const std::vector<Vector> shared = forces(world);
        for (std::size_t i = 0; i < serial.size(); ++i)
            ASSERT_TRUE(sameBits(shared[i], serial[i])) << i;
        const WorldMeasure m = *world.measure();
        EXPECT_TRUE(sameBits(m.potential, serialMeasure.potential));
        EXPECT_TRUE(sameBits(m.forceError, serialMeasure.forceError));
    }
}

// From kTreePotentialFrom bodies on the potential energy comes from the tree, and its stated
// error is that of the sample, near the true one.
TEST(TreeGravity, LargeWorldsTakeThePotentialFromTheTree) {
    World world;
    world.gravitationalConstant = 1.0;
    addPlummer(world, kTreePotentialFrom, 3);
    const double exact = world.measure()->potential;
    world.gravityMethod = GravityMethod::Tree;
    const WorldMeasure m = *world.measure();
    const double error = std::abs(m.potential - exact) / std::abs(exact);
    EXPECT_LT(error, 1e-3);
    EXPECT_GT(m.potentialError, 0.0);
    EXPECT_LT(m.potentialError, 1e-3);
    EXPECT_NE(m.potential, exact);
}

// The softened potential: two bodies at distance r attract with G m1 m2 r / (r^2 + eps^2)^1.5
// and hold -G m1 m2 / sqrt(r^2 + eps^2); coincident bodies then hold energy but exert nothing.
TEST(TreeGravity, SofteningFollowsThePlummerKernel) {
    World world;
    world.gravityMethod = GravityMethod::Tree;
    world.gravitationalConstant = 2.0;
    world.softening = 0.5;
    Body* a = addBody(world, Vector(0, 0, 0), Vector(), 3.0);
    Body* b = addBody(world, Vector(1.2, 0, 0), Vector(), 5.0);
    addBody(world, Vector(1.2, 0, 0), Vector(), 0.0);
    world.clearGravity();
    world.computeGravity();
    const double rho2 = 1.2 * 1.2 + 0.25;
    EXPECT_NEAR(a->gravityForce.x, 2.0 * 15.0 * 1.2 / std::pow(rho2, 1.5), 1e-14);
    EXPECT_NEAR(b->gravityForce.x, -a->gravityForce.x, 1e-14);
    EXPECT_NEAR(world.getEnergy(), -2.0 * 15.0 / std::sqrt(rho2), 1e-14);
    EXPECT_NEAR(world.measure()->potential, -2.0 * 15.0 / std::sqrt(rho2), 1e-14);
}

// Bodies whose positions are not finite, or far apart, neither hang nor crash the build: the
// sums come out as numbers where they can and NaN where the exact pass would give NaN too.
TEST(TreeGravity, OddPositionsAreSummedDirectly) {
    struct Case {
        const char* name;
        Vector odd;
        bool finite;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c :
         {Case{"far", Vector(1e300, -1e300, 0), true}, Case{"infinite", Vector(inf, 0, 0), false},
          Case{"nan", Vector(std::nan(""), 0, 0), false}}) {
        SCOPED_TRACE(c.name);
        World world;
        world.gravitationalConstant = 1.0;
        addPlummer(world, 200, 11);
        addBody(world, c.odd, Vector());
        world.gravityMethod = GravityMethod::Tree;
        const std::vector<Vector> f = forces(world);
        EXPECT_EQ(std::isfinite(f.front().x), c.finite);
    }
}

// A set cancel flag ends each of the tree's passes before it changes anything, on one thread and
// shared; cleared again, the passes give the bits of a world that never had a flag.
TEST_F(Cluster, ACancelFlagAbandonsEveryPassAndChangesNothing) {
    world.parallelMinBodies = 0;
    const std::vector<Vector> plain = forces(world);
    const WorldMeasure plainMeasure = *world.measure();
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        world.setThreadCount(threads);
        std::atomic<bool> cancel{true};
        world.setCancelFlag(&cancel);
        TreeGravity tree;
        tree.setCancelFlag(&cancel);
        world.clearGravity();
        EXPECT_FALSE(tree.addForces(*world.bodies, 1.0, 0.5, 0.0, nullptr));
        EXPECT_FALSE(tree.potential(*world.bodies, 1.0, 0.5, 0.0, nullptr));
        EXPECT_FALSE(tree.accuracy(*world.bodies, 0.5, 0.0, nullptr));
        for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
            ASSERT_TRUE(sameBits(bodyAt(n)->gravityForce, Vector()));
        EXPECT_FALSE(world.computeAccelerations());
        EXPECT_FALSE(world.measure());
        EXPECT_TRUE(std::isnan(world.getEnergy()));

        cancel = false;
        const std::vector<Vector> again = forces(world);
        for (std::size_t i = 0; i < plain.size(); ++i)
            ASSERT_TRUE(sameBits(again[i], plain[i])) << i;
        EXPECT_TRUE(sameBits(world.measure()->potential, plainMeasure.potential));
        world.setCancelFlag(nullptr);
    }
}
