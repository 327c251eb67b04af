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

} // namespace
