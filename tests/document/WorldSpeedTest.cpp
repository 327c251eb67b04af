/*
 * Checks that clampWorldSpeed raises tiny and negative speeds, minus infinity included, to 0.01
 * but passes zero, larger speeds, infinity and NaN through.
 */
#include "WorldSpeed.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gravitas;

namespace {

TEST(WorldSpeed, ClampsTinyAndNegativeSpeeds) {
    const struct {
        float requested;
        float stored;
    } cases[] = {{0.0f, 0.0f},         {0.005f, 0.01f},   {-3.0f, 0.01f},  {0.01f, 0.01f},
                 {0.02f, 0.02f},       {-0.0f, -0.0f},    {1e-30f, 0.01f}, {500.0f, 500.0f},
                 {INFINITY, INFINITY}, {-INFINITY, 0.01f}};
    for (const auto& c : cases)
        EXPECT_EQ(clampWorldSpeed(c.requested), c.stored) << c.requested;
    // NaN is unequal even to itself, so it cannot be a row above.
    EXPECT_TRUE(std::isnan(clampWorldSpeed(NAN)));
}

} // namespace
