#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using namespace gravitas;

namespace {

// Every index is handed to exactly one call, whether there are fewer indices than threads, as
// many, or many more; ranges are never empty.
TEST(WorkerPool, RangesCoverEveryIndexOnce) {
    for (const int threads : {1, 2, 3, 7}) {
        WorkerPool pool(threads);
        for (const int count : {0, 1, 2, 6, 7, 8, 1001}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) +
                         " indices");
            const auto visits = std::make_unique<std::atomic<int>[]>(count + 1);
            std::atomic<int> emptyRanges = 0;
            pool.runOnRanges(count, [&](int begin, int end) {
                if (begin >= end)
                    ++emptyRanges;
                for (int k = begin; k < end; ++k)
                    ++visits[k];
            });
            EXPECT_EQ(emptyRanges, 0);
            for (int k = 0; k < count; ++k)
                ASSERT_EQ(visits[k], 1) << "index " << k;
        }
    }
}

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
