// The world's step (once-per-pair gravity, the pool, the collision broad phase) against the
// plain nested loops of PlainStep, bit for bit, on seeded random documents full of edge cases.

#include "PlainStep.h"
#include "RandomWorlds.h"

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
// the test when no pass has ended for a minute (a pass takes milliseconds even on a loaded
// machine under the sanitizers) instead of letting it hang.
TEST(FastPassTest, ThousandsOfSharedPassesNeverStall) {
    std::atomic<int> passes = 0;
    std::atomic<bool> finished = false;
    std::thread watchdog([&] {
        int seen = -1;
        for (int tenths = 0; !finished; ++tenths) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (tenths % 600 != 0)
                continue;
            if (passes == seen) {
                std::fputs("a shared gravity pass stalled\n", stderr);
                std::abort();
            }
            seen = passes;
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
    for (; passes < 3000; ++passes)
        fast.computeGravity();
    finished = true;
    watchdog.join();
    for (int pass = 0; pass < 3000; ++pass)
        plainComputeGravity(plain);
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
