#include "WorkerPool.h"
#include "NoNewThreads.h"
#include "World.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace gravitas;

namespace {

// Jobs that follow one another at once, as a step's passes do: every thread runs each job
// exactly once, and a job is over for every thread when runOnAll returns. A lost wake-up would
// hang here; a worker running a job twice or late would miscount.
TEST(WorkerPool, BackToBackJobsRunOnEveryThreadOnceAndFinish) {
    for (const int threads : {2, 7}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        WorkerPool pool(threads);
        std::atomic<int> calls = 0;
        const auto perThread = std::make_unique<std::atomic<int>[]>(threads);
        constexpr int kJobs = 5000;
        for (int job = 1; job <= kJobs; ++job) {
            pool.runOnAll([&](int t) {
                ++perThread[t];
                ++calls;
            });
            ASSERT_EQ(calls, job * threads);
        }
        for (int t = 0; t < threads; ++t)
            EXPECT_EQ(perThread[t], kJobs) << "thread " << t;
    }
}

// Threads that cannot be created make the pool smaller, never an abort; the world says so once
// and steps to the same bits as on one thread.
TEST(WorkerPool, ThreadsThatCannotBeCreatedMakeThePoolSmaller) {
    const NoNewThreads none;
    WorkerPool pool(kMaxThreads);
    EXPECT_EQ(pool.threadCount(), 1);
    int calls = 0;
    pool.runOnAll([&](int t) {
        EXPECT_EQ(t, 0);
        ++calls;
    });
    EXPECT_EQ(calls, 1);

    World shared, alone;
    std::vector<std::pair<int, int>> shortfalls;
    shared.setThreadShortfallHandler(
        [&](int started, int asked) { shortfalls.emplace_back(started, asked); });
    shared.setThreadCount(8);
    shared.parallelMinBodies = 0;
    alone.setThreadCount(1);
    for (World* world : {&shared, &alone})
        for (int i = 0; i < 30; ++i) {
            Body* b = world->createBody();
            b->position = Vector(std::sin(i * 1.7), std::cos(i * 0.3) * 2.0, i * 0.01);
            b->velocity = Vector(0.01 * i, -0.02, 0.003 * (i % 7));
            b->radius = 0.001;
        }
    for (int step = 0; step < 20; ++step) {
        shared.step();
        alone.step();
    }
    EXPECT_EQ(shortfalls, (std::vector<std::pair<int, int>>{{1, 8}}));
    for (const ListNode *a = shared.bodies->getFirst(), *b = alone.bodies->getFirst(); a || b;
         a = a->next, b = b->next) {
        ASSERT_TRUE(a && b);
        EXPECT_EQ(std::memcmp(&bodyAt(a)->position, &bodyAt(b)->position, sizeof(Vector)), 0);
        EXPECT_EQ(std::memcmp(&bodyAt(a)->velocity, &bodyAt(b)->velocity, sizeof(Vector)), 0);
    }
}

} // namespace
