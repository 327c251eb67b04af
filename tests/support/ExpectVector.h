/*
 * Compares vectors in tests one component at a time, so that a failure names the component. A
 * mismatch does not stop the calling test.
 */
#pragma once

#include "Vector.h"

#include <gtest/gtest.h>

// Each component the same double.
inline void expectVector(const gravitas::Vector& actual, const gravitas::Vector& expected) {
    // NaN never passes, while -0.0 passes for 0.0.
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// Each component within the tolerance.
inline void expectVectorNear(const gravitas::Vector& actual, const gravitas::Vector& expected,
                             double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
