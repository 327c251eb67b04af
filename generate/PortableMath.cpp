#include "PortableMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gravitas::portable {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// ln 2 in two parts, the first with 21 trailing zero bits so that k * kLn2Hi is exact (fdlibm's).
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
// pi/2 in three parts of 33 bits each, so that k * part is exact for |k| < 2^20 (fdlibm's).
constexpr double kPio2Part1 = 1.57079632673412561417e+00;
constexpr double kPio2Part2 = 6.07710050630396597660e-11;
constexpr double kPio2Part3 = 2.02226624871116645580e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kMaxReducible = 1.6e6;
constexpr double kSqrt2 = 1.41421356237309514547;

// 2^k for -1022 <= k <= 1023, from its bits.
double powerOfTwo(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// The integer nearest to x (halves away from zero), for |x| < 2^31.
int nearestInteger(double x) {
    return static_cast<int>(x < 0.0 ? x - 0.5 : x + 0.5);
}

// sin r and cos r for |r| <= pi/4: Taylor series by Horner's rule.
double sinKernel(double r) {
    const double r2 = r * r;
    double p = 1.0;
    for (int k = 17; k >= 3; k -= 2)
        p = 1.0 - r2 / (k * (k - 1)) * p;
    return r * p;
}

double cosKernel(double r) {
    const double r2 = r * r;
    double p = 1.0;
    for (int k = 18; k >= 2; k -= 2)
        p = 1.0 - r2 / (k * (k - 1)) * p;
    return p;
}

// x - k pi/2 with k the nearest quarter turn, and k mod 4; false beyond the reducible range.
bool reduceQuarterTurns(double x, double& r, int& quadrant) {
    if (!(x >= -kMaxReducible && x <= kMaxReducible))
        return false;
    const int k = nearestInteger(x * kTwoOverPi);
    const double kd = k;
    r = ((x - kd * kPio2Part1) - kd * kPio2Part2) - kd * kPio2Part3;
    quadrant = k & 3;
    return true;
}

// e^y K_n(y) by the trapezoidal rule: the integrand exp(-y (cosh t - 1)) cosh(n t), with
// cosh t - 1 = 2 sinh^2(t/2) so that small t loses nothing to cancellation.
double scaledBesselK(int n, double y) {
    // The integrand narrows as 1 / sqrt(y): so does the step beyond y = 9.
    const double kStep = y > 9.0 ? 0.6 / std::sqrt(y) : 0.2;
    double sum = 0.5;
    for (int k = 1; k < 100000; ++k) {
        const double t = k * kStep;
        const double half = exp(0.5 * t);
        const double sinhHalf = 0.5 * (half - 1.0 / half);
        const double decay = exp(-2.0 * y * sinhHalf * sinhHalf);
        const double weight = n == 0 ? 1.0 : 0.5 * (half * half + 1.0 / (half * half));
        const double term = decay * weight;
        sum += term;
        if (term < 1e-18 * sum)
            break;
    }
    return kStep * sum;
}

} // namespace

double exp(double x) {
    if (x != x)
        return x;
    if (x > 709.782712893384)
        return kInfinity;
    if (x < -745.2)
        return 0.0;
    const int k = nearestInteger(x * kInvLn2);
    const double kd = k;
    const double r = (x - kd * kLn2Hi) - kd * kLn2Lo;
    double p = 1.0;
    for (int n = 13; n >= 1; --n)
        p = 1.0 + r / n * p;
    // 2^k in two factors where one would leave the normal range.
    if (k > 1023)
        return p * powerOfTwo(1023) * powerOfTwo(k - 1023);
    if (k < -1022)
        return p * powerOfTwo(-1022) * powerOfTwo(k + 1022);
    return p * powerOfTwo(k);
}

double log(double x) {
    if (x != x || x < 0.0)
        return kNaN;
    if (x == 0.0)
        return -kInfinity;
    if (x == kInfinity)
        return x;
    int e = 0;
    if (x < 2.2250738585072014e-308) { // subnormal: made normal first
        x *= 18014398509481984.0;      // 2^54
        e = -54;
    }
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    e += static_cast<int>(bits >> 52) - 1023;
    double m = std::bit_cast<double>((bits & 0x000fffffffffffffu) | 0x3ff0000000000000u);
    if (m > kSqrt2) {
        m *= 0.5;
        ++e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 1.0 / 21.0;
    for (int k = 19; k >= 1; k -= 2)
        p = 1.0 / k + s2 * p;
    const double ed = e;
    return ed * kLn2Hi + (2.0 * s * p + ed * kLn2Lo);
}

double cbrt(double x) {
    if (x == 0.0 || x != x || x == kInfinity || x == -kInfinity)
        return x;
    const double a = x < 0.0 ? -x : x;
    double c = exp(log(a) / 3.0);
    c = c - (c * c * c - a) / (3.0 * c * c);
    return x < 0.0 ? -c : c;
}

double sin(double x) {
    double r = 0.0;
    int quadrant = 0;
    if (!reduceQuarterTurns(x, r, quadrant))
        return kNaN;
    switch (quadrant) {
    case 0:
        return sinKernel(r);
    case 1:
        return cosKernel(r);
    case 2:
        return -sinKernel(r);
    default:
        return -cosKernel(r);
    }
}

double cos(double x) {
    double r = 0.0;
    int quadrant = 0;
    if (!reduceQuarterTurns(x, r, quadrant))
        return kNaN;
    switch (quadrant) {
    case 0:
        return cosKernel(r);
    case 1:
        return -sinKernel(r);
    case 2:
        return -cosKernel(r);
    default:
        return sinKernel(r);
    }
}

double besselI0(double y) {
    const double q = 0.25 * y * y;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 2000 && term > 1e-18 * sum; ++k) {
        term *= q / (static_cast<double>(k) * k);
        sum += term;
    }
    return sum;
}

double besselI1(double y) {
    const double q = 0.25 * y * y;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 2000 && term > 1e-18 * sum; ++k) {
        term *= q / (static_cast<double>(k) * (k + 1));
        sum += term;
    }
    return 0.5 * y * sum;
}

double besselK0(double y) {
    return scaledBesselK(0, y) * exp(-y);
}

double besselK1(double y) {
    return scaledBesselK(1, y) * exp(-y);
}

} // namespace gravitas::portable
