// The generators' own functions against libm's over the ranges they are documented for, within
// the accuracy PortableMath.h states.
#include "PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace gravitas;

namespace {

// 2 to the power -52, the gap between 1.0 and the next double. As a relative allowance, 2 * kUlp
// comes to two units in the last place for a result just above 1 and nearly four for one just
// below 2.
constexpr double kUlp = 2.220446049250313e-16;

struct Case {
    const char* name;
    std::function<double(double)> own;
    std::function<double(double)> reference;
    double lo, hi;
    // The spacing takes the logarithm of both ends, so lo and hi must be above zero when this is
    // set.
    bool logSpaced;       // points evenly spaced in log |x| rather than in x
    double relative;      // allowed error relative to the reference
    // Keeps the allowance above zero where the reference passes through zero, as sine does near
    // pi: there the relative part shrinks to almost nothing.
    double absolute = 0.; // and in absolute terms
};

// The largest error over many points of [lo, hi], as a multiple of the allowance.
void expectWithin(const Case& c) {
    SCOPED_TRACE(c.name);
    constexpr int kPoints = 20011;
    double worst = 0.0, worstAt = 0.0;
    // i runs to kPoints inclusive, so t goes from 0 to exactly 1 and both ends of the range are
    // sampled, up to rounding: 20012 points.
    for (int i = 0; i <= kPoints; ++i) {
        const double t = static_cast<double>(i) / kPoints;
        const double x = c.logSpaced
                             ? std::exp(std::log(c.lo) + (std::log(c.hi) - std::log(c.lo)) * t)
                             : c.lo + (c.hi - c.lo) * t;
        const double want = c.reference(x);
        const double got = c.own(x);
        const double allowed = c.relative * std::fabs(want) + c.absolute;
        // A ratio of 1 means the error equals the allowance. With want = 1, got one kUlp above it
        // and a relative allowance of 2 * kUlp, the ratio is 0.5.
        const double ratio = std::fabs(got - want) / allowed;
        if (!(ratio <= worst)) {
            worst = ratio;
            worstAt = x;
        }
    }
    EXPECT_LE(worst, 1.0) << "at x = " << worstAt;
}

} // namespace

TEST(PortableMath, MatchesLibmOverItsRanges) {
    namespace p = portable;
    // Wide positive ranges are log-spaced: even steps from 1e-300 to 1e300 would be about 5e295
    // long and leave almost no small arguments. Narrow rows sample closely what a wide row strides
    // over: sine from -1e6 to 1.6e6 moves about 130 radians a step, but 0.0003 within a turn.
    const Case cases[] = {
        {"exp", p::exp, [](double x) { return std::exp(x); }, -708.0, 709.0, false, 2 * kUlp},
        {"exp near 0", p::exp, [](double x) { return std::exp(x); }, -1.0, 1.0, false, 2 * kUlp},
        {"log", p::log, [](double x) { return std::log(x); }, 1e-300, 1e300, true, 2 * kUlp},
        {"log near 1", p::log, [](double x) { return std::log(x); }, 0.5, 2.0, false, 2 * kUlp},
        {"log of subnormals", p::log, [](double x) { return std::log(x); }, 5e-324, 1e-308, true,
         2 * kUlp},
        {"cbrt", p::cbrt, [](double x) { return std::cbrt(x); }, 1e-300, 1e300, true, 4 * kUlp},
        {"sin", p::sin, [](double x) { return std::sin(x); }, -1e6, 1.6e6, false, 2 * kUlp, 1e-16},
        {"sin of a turn", p::sin, [](double x) { return std::sin(x); }, 0.0, 6.3, false, 2 * kUlp,
         1e-16},
        {"cos", p::cos, [](double x) { return std::cos(x); }, -1e6, 1.6e6, false, 2 * kUlp, 1e-16},
        {"cos of a turn", p::cos, [](double x) { return std::cos(x); }, 0.0, 6.3, false, 2 * kUlp,
         1e-16},
        {"I0", p::besselI0, [](double y) { return std::cyl_bessel_i(0.0, y); }, 0.0, 50.0, false,
         1e-14},
        {"I1", p::besselI1, [](double y) { return std::cyl_bessel_i(1.0, y); }, 0.0, 50.0, false,
         1e-14},
        {"K0", p::besselK0, [](double y) { return std::cyl_bessel_k(0.0, y); }, 1e-6, 50.0, true,
         1e-14},
        {"K1", p::besselK1, [](double y) { return std::cyl_bessel_k(1.0, y); }, 1e-6, 50.0, true,
         1e-14},
        {"K0 of large y", p::besselK0, [](double y) { return std::cyl_bessel_k(0.0, y); }, 50.0,
         700.0, false, 1e-13},
        {"K1 of large y", p::besselK1, [](double y) { return std::cyl_bessel_k(1.0, y); }, 50.0,
         700.0, false, 1e-13},
    };
    for (const Case& c : cases)
        expectWithin(c);
}

TEST(PortableMath, EdgesOfTheRanges) {
    using portable::besselI0, portable::besselI1, portable::cbrt, portable::cos, portable::exp,
        portable::log, portable::sin;
    EXPECT_EQ(exp(0.0), 1.0);
    // The largest finite double is near exp(709.78), so 800 overflows to infinity; the smallest
    // subnormal is near exp(-744.4), so -800 underflows to zero.
    EXPECT_EQ(exp(800.0), INFINITY);
    EXPECT_EQ(exp(-800.0), 0.0);
    EXPECT_TRUE(std::isnan(exp(NAN)));
    EXPECT_EQ(log(1.0), 0.0);
    EXPECT_EQ(log(0.0), -INFINITY);
    EXPECT_EQ(log(INFINITY), INFINITY);
    EXPECT_TRUE(std::isnan(log(-1.0)));
    EXPECT_EQ(cbrt(-27.0), -3.0);
    EXPECT_EQ(sin(0.0), 0.0);
    EXPECT_EQ(cos(0.0), 1.0);
    // Beyond the reduction's range the result is plainly not a number.
    EXPECT_TRUE(std::isnan(sin(1e7)));
    EXPECT_TRUE(std::isnan(cos(-INFINITY)));
    EXPECT_EQ(besselI0(0.0), 1.0);
    EXPECT_EQ(besselI1(0.0), 0.0);
}
