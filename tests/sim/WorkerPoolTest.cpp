#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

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

} // namespace
