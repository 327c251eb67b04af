// The world's step (once-per-pair gravity, the pool, the collision broad phase) against the
// plain nested loops of PlainStep, bit for bit, on seeded random documents full of edge cases.

#include "PlainStep.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <thread>

using namespace gravitas;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Mix {
    const char* name;
    int bodies;
    std::uint64_t seed;
    bool merge;
    bool adaptive;
    // Chance of an edge value (zero, negative, infinite, NaN, coincident, dead) per field.
    double oddity;
    // Half the width of the cube the bodies start in: small cubes collide often.
    double spread;
};

// Values that break naive arithmetic: zeros of both signs, negatives, infinities, NaNs of both
// signs, a subnormal.
double oddValue(std::mt19937_64& rng, double usual) {
    switch (rng() % 9) {
    case 0:
        return 0.0;
    case 1:
        return -0.0;
    case 2:
        return -usual;
    case 3:
        return kInf;
    case 4:
        return -kInf;
    case 5:
        return kNaN;
    case 6:
        return -kNaN;
    case 7:
        return 4.9e-324;
    default:
        return usual * 1e-13;
    }
}

void fill(World& world, const Mix& mix) {
    std::mt19937_64 rng(mix.seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    auto odd = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < mix.oddity; };
    world.gravitationalConstant = 1.0;
    world.timeStep = 0.01;
    world.mergeOnCollision = mix.merge;
    world.restitution = 0.8;
    world.adaptiveTimeStepping = mix.adaptive;
    for (int k = 0; k < mix.bodies; ++k) {
        Vector position(unit(rng) * mix.spread, unit(rng) * mix.spread, unit(rng) * mix.spread);
        if (k > 0 && odd()) {
            // Coincident with an earlier body.
            int other = static_cast<int>(rng() % k);
            ListNode* n = world.bodies->getFirst();
            while (other-- > 0)
                n = n->next;
            position = bodyAt(n)->position;
        }
        if (odd())
            position.x = oddValue(rng, position.x);
        if (odd())
            position.z = oddValue(rng, position.z);
        const double mass = odd() ? oddValue(rng, 1.0) : 0.5 + unit(rng) * 0.4;
        const double radius = odd() ? oddValue(rng, 0.05) : 0.02 + 0.02 * unit(rng);
        Body* b = addBody(world, position, Vector(unit(rng), unit(rng), unit(rng)), mass, radius);
        b->color[0] = static_cast<float>(0.5 + 0.5 * unit(rng));
        if (odd())
            b->velocity.y = oddValue(rng, b->velocity.y);
        if (odd())
            b->alive = false;
    }
}

void expectSameBits(double fast, double plain, const char* what, int body) {
#if !defined(__x86_64__)
    // Elsewhere a NaN's sign follows that processor's rules (arm64's default NaN is positive,
    // x86's negative) and the operand order its compiler chose: a NaN is matched by any NaN.
    if (std::isnan(fast) && std::isnan(plain))
        return;
#endif
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(plain))
        << what << " of body " << body << ": " << fast << " vs " << plain;
}

void expectSameVector(const Vector& fast, const Vector& plain, const char* what, int body) {
    expectSameBits(fast.x, plain.x, what, body);
    expectSameBits(fast.y, plain.y, what, body);
    expectSameBits(fast.z, plain.z, what, body);
}

void expectSameWorld(const World& fast, const World& plain) {
    expectSameBits(fast.elapsedTime, plain.elapsedTime, "elapsed time", -1);
    ASSERT_EQ(fast.bodies->getCount(), plain.bodies->getCount());
    int k = 0;
    for (ListNode *f = fast.bodies->getFirst(), *p = plain.bodies->getFirst(); f;
         f = f->next, p = p->next, ++k) {
        const Body& a = *bodyAt(f);
        const Body& b = *bodyAt(p);
        EXPECT_EQ(a.bodyId, b.bodyId);
        EXPECT_EQ(a.alive, b.alive);
        expectSameVector(a.position, b.position, "position", k);
        expectSameVector(a.lastPosition, b.lastPosition, "last position", k);
        expectSameVector(a.velocity, b.velocity, "velocity", k);
        expectSameVector(a.acceleration, b.acceleration, "acceleration", k);
        expectSameVector(a.gravityForce, b.gravityForce, "gravity force", k);
        expectSameBits(a.radius, b.radius, "radius", k);
        expectSameBits(a.mass, b.mass, "mass", k);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.color[0]),
                  std::bit_cast<std::uint32_t>(b.color[0]));
    }
}

const Mix kMixes[] = {
    {"two bodies", 2, 1, true, false, 0.0, 1.0},
    {"two odd bodies", 2, 2, true, false, 0.5, 1.0},
    {"three, merging", 3, 3, true, false, 0.1, 0.05},
    {"seven, bouncing", 7, 4, false, false, 0.1, 0.1},
    {"seven, adaptive", 7, 5, true, true, 0.0, 2.0},
    {"twelve, adaptive, bouncing", 12, 6, false, true, 0.0, 3.0},
    {"twenty, adaptive, merging", 20, 15, true, true, 0.0, 0.1},
    {"forty, merging crowd", 40, 7, true, false, 0.05, 0.3},
    {"eighty, dense, merging in cascades", 80, 13, true, false, 0.02, 0.12},
    {"eighty, dense, bouncing", 80, 14, false, false, 0.0, 0.12},
    {"forty, odd values", 40, 8, true, false, 0.3, 1.0},
    {"ninety-nine, bouncing crowd", 99, 9, false, false, 0.05, 0.4},
    {"one hundred fifty, adaptive", 150, 10, true, true, 0.0, 20.0},
    {"five hundred, merging", 500, 11, true, false, 0.02, 1.5},
    {"five hundred, bouncing, odd", 500, 12, false, false, 0.1, 3.0},
};

class FastStepTest : public ::testing::TestWithParam<int> {};

TEST_P(FastStepTest, MatchesPlainNestedLoopsBitForBit) {
    const int threads = GetParam();
    for (const Mix& mix : kMixes) {
        SCOPED_TRACE(mix.name);
        World fast;
        World plain;
        fast.setThreadCount(threads);
        fast.parallelMinBodies = 0;
        fill(fast, mix);
        fill(plain, mix);
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("step " + std::to_string(step + 1));
            fast.step();
            plainStep(plain);
            expectSameWorld(fast, plain);
            if (HasFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, FastStepTest, ::testing::Values(1, 2, 3, 7),
                         [](const auto& info) { return std::to_string(info.param) + "threads"; });

// Each pass alone on a state no step would reach: leftover forces of both zero signs and NaN
// that the sums must start from, and bodies killed before the pass.
TEST(FastPassTest, GravityAddsToWhateverForceIsThere) {
    // 3,000 bodies on two threads take the largest tiles, 128 bodies a side.
    for (const auto& [threads, bodies] : {std::pair{1, 60}, {3, 60}, {2, 3000}}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(bodies) + " bodies");
        World fast;
        World plain;
        fast.setThreadCount(threads);
        fast.parallelMinBodies = 0;
        const Mix mix{"leftovers", bodies, 21, true, false, 0.2, 1.0};
        fill(fast, mix);
        fill(plain, mix);
        int k = 0;
        for (World* w : {&fast, &plain}) {
            k = 0;
            for (ListNode* n = w->bodies->getFirst(); n; n = n->next, ++k)
                bodyAt(n)->gravityForce =
                    Vector(k % 3 == 0 ? -0.0 : 0.0, k % 5 == 0 ? kNaN : 1.5, -0.0);
        }
        fast.computeGravity();
        plainComputeGravity(plain);
        expectSameWorld(fast, plain);
    }
}

// Thousands of shared passes in a row, each handing every block's sums from thread to thread:
// a hand-over whose wake-up got lost would leave the pass waiting for good, so a watchdog ends
// the test instead of letting it hang.
TEST(FastPassTest, ThousandsOfSharedPassesNeverStall) {
    std::atomic<bool> finished = false;
    std::thread watchdog([&] {
        for (int tenths = 0; tenths < 1200 && !finished; ++tenths)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) {
            std::fputs("a shared gravity pass stalled\n", stderr);
            std::abort();
        }
    });
    World fast;
    World plain;
    // More threads than most machines have processors, so that waiting threads go to sleep.
    fast.setThreadCount(24);
    fast.parallelMinBodies = 0;
    const Mix mix{"ring of blocks", 300, 22, true, false, 0.0, 5.0};
    fill(fast, mix);
    fill(plain, mix);
    for (int pass = 0; pass < 3000; ++pass)
        fast.computeGravity();
    for (int pass = 0; pass < 3000; ++pass)
        plainComputeGravity(plain);
    finished = true;
    watchdog.join();
    expectSameWorld(fast, plain);
}

// Hand-made contacts at the edges of what the broad phase must still find, each against the
// nested loop: the pass's result, the bodies after it, and that the contact happened at all.
TEST(FastPassTest, CollisionsAtTheEdgesOfTheBroadPhase) {
    struct Placed {
        Vector last, now;
        double mass, radius;
    };
    struct Case {
        const char* name;
        bool merge;
        std::vector<Placed> bodies;
    };
    const std::vector<Case> cases = {
        {"exactly touching", true, {{{0, 0, 0}, {0, 0, 0}, 1, 1}, {{2, 0, 0}, {2, 0, 0}, 1, 1}}},
        {"squared distance below the smallest double",
         true,
         {{{0, 0, 0}, {0, 0, 0}, 1, 0}, {{1e-170, 0, 0}, {1e-170, 0, 0}, 1, 0}}},
        {"negative radii swept through each other",
         false,
         {{{-10, 0, 0}, {10, 0, 0}, 1, -0.5}, {{0, 0.6, 0}, {0, 0.6, 0}, 1, -0.5}}},
        {"infinite radius",
         true,
         {{{50, 0, 0}, {50, 0, 0}, 1, 0.1},
          {{0, 0, 0}, {0, 0, 0}, 1, kInf},
          {{-50, 0, 0}, {-50, 0, 0}, 1, 0.1}}},
        {"NaN coordinate beside a touching pair",
         true,
         {{{0, 0, 0}, {0, 0, 0}, 1, 1},
          {{kNaN, 0, 0}, {kNaN, 0, 0}, 1, 1},
          {{1, 0, 0}, {1, 0, 0}, 1, 1}}},
        // The masses nearly cancel: the merged body lands far away, on a body that the boxes
        // before the merge kept apart.
        {"merge throws the body onto a distant one",
         true,
         {{{0, 0, 0}, {0, 0, 0}, 1, 0.3},
          {{0.5, 0, 0}, {0.5, 0, 0}, -0.999, 0.3},
          {{-499.5, 0, 0}, {-499.5, 0, 0}, 1, 1}}},
        {"large coordinates, swept contact",
         false,
         {{{1e12, 0, 0}, {1e12 + 100, 0, 0}, 1, 0.5},
          {{1e12 + 50, 0.9, 0}, {1e12 + 50, 0.9, 0}, 1, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fast;
        World plain;
        for (World* w : {&fast, &plain}) {
            w->mergeOnCollision = c.merge;
            for (const Placed& p : c.bodies) {
                Body* b = addBody(*w, p.now, Vector(1, 0, 0), p.mass, p.radius);
                b->lastPosition = p.last;
            }
            // Bodies far from everything, so that the pass sorts boxes instead of testing
            // every pair of a small world.
            for (int k = 0; k < 16; ++k) {
                Body* b = addBody(*w, Vector(0, 1000.0 + 10 * k, 0), Vector(), 1, 0.1);
                b->lastPosition = b->position;
            }
        }
        const bool collided = plainCollide(plain);
        EXPECT_EQ(fast.collide(), collided);
        EXPECT_TRUE(collided);
        expectSameWorld(fast, plain);
    }
}

} // namespace
