#include "FmaProbe.h"

#include <gtest/gtest.h>

#include <cmath>

// (1 + 2^-30)(1 - 2^-30) = 1 - 2^-60 rounds to 1, so the unfused sum with -1 is exactly 0,
// while a fused multiply-add keeps the product exact and gives -2^-60.
TEST(ModelFlags, KeepMultiplyAddUnfusedWhereFmaIsAvailable) {
#if defined(__x86_64__)
    if (!__builtin_cpu_supports("fma"))
        GTEST_SKIP() << "this CPU has no FMA";
#endif
    const double a = 1.0 + std::ldexp(1.0, -30);
    const double b = 1.0 - std::ldexp(1.0, -30);
    const double c = -1.0;
    ASSERT_EQ(std::fma(a, b, c), -std::ldexp(1.0, -60)) << "the values must tell fusing apart";
    EXPECT_EQ(multiplyAdd(a, b, c), 0.0);
}
