#include "ContactCandidates.h"
#include "Body.h"
#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace gravitas;

// The broad phase shared among threads finds the same pairs in the same order as on one thread,
// the four bodies with a coordinate that is not finite paired with every other body (some
// 120,000 pairs) besides the many whose swept boxes overlap.
TEST(ContactCandidates, SharedAmongThreadsFindsTheSamePairs) {
    std::mt19937_64 rng(41);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<std::unique_ptr<Body>> owned;
    std::vector<Body*> bodies;
    for (int i = 0; i < 30000; ++i) {
        owned.push_back(std::make_unique<Body>(i));
        Body& b = *owned.back();
        b.lastPosition = Vector(unit(rng), unit(rng), unit(rng)) * 0.1;
        b.position = b.lastPosition + Vector(unit(rng), unit(rng), unit(rng)) * 1e-3;
        b.radius = 2e-3 * std::abs(unit(rng));
        if (i % 9973 == 7)
            b.position.x = i % 2 ? std::numeric_limits<double>::infinity() : std::nan("");
        bodies.push_back(&b);
    }
    ContactCandidates serial, shared;
    WorkerPool pool(4);
    const auto& one = serial.find(bodies);
    const auto& many = shared.find(bodies, &pool);
    EXPECT_GT(one.size(), 4u * 29999u + 5000u);
    EXPECT_EQ(one, many);
}
