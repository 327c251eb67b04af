/*
 * Pins down the vector arithmetic where it departs from plain component formulas, above all near
 * zero. Tables of cases run values just below, at and above the threshold of 1e-12 through
 * normalizing, division and the zero test. The compound operators are checked both for what they
 * yield and for what they leave in the vector.
 */
#include "Vector.h"
#include "ExpectVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

TEST(Vector, Normalized) {
    struct Case {
        std::string name;
        Vector in;
        Vector expected;
    };
    // A vector too short to have a usable direction becomes the zero vector. For (3, 0, 4) the
    // length is 5, hence 0.6 and 0.8.
    const std::vector<Case> cases = {
        {"zero", Vector(), Vector()},
        {"below threshold", Vector(1e-13, 0, 0), Vector()},
        {"3-0-4", Vector(3, 0, 4), Vector(0.6, 0, 0.8)},
        {"negative", Vector(0, -2, 0), Vector(0, -1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectVector(c.in.normalized(), c.expected);
    }
}

// The two divisions treat a tiny divisor differently: a / s gives the zero vector, while a /= s
// leaves the vector as it was. The size of the divisor counts, not its sign, and 1e-12 itself is
// still too small.
TEST(Vector, GuardedDivisions) {
    struct Case {
        std::string name;
        double divisor;
        Vector quotient; // a / s
        Vector compound; // a /= s
    };
    const Vector a(1, 2, 3);
    const std::vector<Case> cases = {
        {"zero", 0.0, Vector(), a},
        {"negative zero", -0.0, Vector(), a},
        {"at threshold", 1e-12, Vector(), a},
        {"negative at threshold", -1e-12, Vector(), a},
        {"minus two", -2.0, Vector(-0.5, -1, -1.5), Vector(-0.5, -1, -1.5)},
        {"just above threshold", 2e-12, Vector(0.5e12, 1e12, 1.5e12), Vector(0.5e12, 1e12, 1.5e12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectVector(a / c.divisor, c.quotient);
        // A copy, so that each case divides the same (1, 2, 3).
        Vector b = a;
        expectVector(b /= c.divisor, c.compound);
        expectVector(b, c.compound);
    }
}

// Here 1e-12 is already not zero, unlike for the divisions. A NaN is not zero either.
TEST(Vector, IsZero) {
    struct Case {
        std::string name;
        Vector v;
        bool expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"origin", Vector(), true},
        {"at threshold", Vector(1e-12, 0, 0), false},
        {"negative below threshold", Vector(-9.9e-13, 0, 0), true},
        {"z at threshold", Vector(0, 0, -1e-12), false},
        {"not a number", Vector(nan, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.v.isZero(), c.expected);
    }
}

TEST(Vector, CompoundOperatorsYieldTheNewValue) {
    Vector a(1, 2, 3);
    expectVector(a += Vector(1, 1, 1), Vector(2, 3, 4));
    expectVector(a -= Vector(2, 0, 0), Vector(0, 3, 4));
    expectVector(a *= 2.0, Vector(0, 6, 8));
    expectVector(a, Vector(0, 6, 8));
    EXPECT_EQ(a.magnitude(), 10.0);
}

} // namespace
