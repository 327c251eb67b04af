#include "ThreadPaces.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gravitas;

namespace {

constexpr std::uint64_t kPairs = 10 * ThreadPaces::kMeasuredPairs;

// One pass in which thread t takes timePerPair[t] for each of its pairs (0: no rows taken).
void runPass(ThreadPaces& paces, const std::vector<double>& timePerPair) {
    const int threads = static_cast<int>(timePerPair.size());
    paces.beginPass(threads);
    for (int t = 0; t < threads; ++t)
        if (!paces.resting(t) && timePerPair[t] > 0)
            paces.add(t, static_cast<std::uint64_t>(timePerPair[t] * kPairs), kPairs);
    paces.endPass();
}

std::vector<bool> restingAfter(ThreadPaces& paces, int threads) {
    paces.beginPass(threads);
    std::vector<bool> resting(threads);
    for (int t = 0; t < threads; ++t)
        resting[t] = paces.resting(t);
    paces.endPass();
    return resting;
}

} // namespace

// Only threads far slower than most rest, at most a quarter of them, and only those whose pace
// was measured over enough pairs.
TEST(ThreadPaces, RestsOnlyThreadsFarSlowerThanMost) {
    struct Case {
        const char* name;
        std::vector<double> timePerPair;
        std::vector<bool> resting;
    } const cases[] = {
        {"all alike", {10, 11, 10, 12, 10, 11, 10, 10}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"one at twice the time", {10, 10, 20, 10, 10, 10, 10, 10}, {0, 0, 1, 0, 0, 0, 0, 0}},
        {"one a little slow", {10, 10, 14, 10, 10, 10, 10, 10}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"three slow of eight: two rest",
         {20, 10, 20, 10, 20, 10, 10, 10},
         {1, 0, 1, 0, 0, 0, 0, 0}},
        {"two threads: no median to trust", {10, 30}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreadPaces paces;
        runPass(paces, c.timePerPair);
        EXPECT_EQ(restingAfter(paces, static_cast<int>(c.timePerPair.size())), c.resting);
    }

    // A thread that took too few pairs to be measured fairly does not rest however slow.
    ThreadPaces paces;
    paces.beginPass(4);
    for (int t = 0; t < 4; ++t)
        paces.add(t, t == 3 ? 1000 * ThreadPaces::kMeasuredPairs : 10 * kPairs,
                  t == 3 ? ThreadPaces::kMeasuredPairs - 1 : kPairs);
    paces.endPass();
    EXPECT_EQ(restingAfter(paces, 4), (std::vector<bool>{false, false, false, false}));
}

// A resting thread takes rows again after its rest, is measured anew, and rests again only if
// it is still slow.
TEST(ThreadPaces, ARestingThreadComesBackAndIsMeasuredAgain) {
    ThreadPaces paces;
    const std::vector<double> oneSlow = {10, 10, 10, 25};
    runPass(paces, oneSlow);
    for (long long pass = 0; pass < ThreadPaces::kRestPasses; ++pass) {
        paces.beginPass(4);
        EXPECT_TRUE(paces.resting(3)) << "pass " << pass;
        paces.endPass();
    }
    paces.beginPass(4);
    EXPECT_FALSE(paces.resting(3));
    paces.add(3, 10 * kPairs, kPairs); // as fast as the others now
    for (int t = 0; t < 3; ++t)
        paces.add(t, 10 * kPairs, kPairs);
    paces.endPass();
    EXPECT_EQ(restingAfter(paces, 4), (std::vector<bool>{false, false, false, false}));

    runPass(paces, oneSlow); // slow again
    EXPECT_EQ(restingAfter(paces, 4), (std::vector<bool>{false, false, false, true}));
}
