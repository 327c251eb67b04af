/*
 * Checks the conversions between numbers and text in both directions: reading doubles and integers
 * out of typed text, narrowing doubles to int and float fields, and printing. Many tests walk a
 * table of inputs and expected results in one loop. Two helpers carry the finer comparisons:
 * likePrintf takes the C library's snprintf as the reference, and expectSameDouble compares bit
 * patterns so that the sign of a zero counts. The random inputs come from generators with a fixed
 * seed, so a failure comes back on the next run.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Whether our text for v is what the C library prints for v with the format.
::testing::AssertionResult likePrintf(const char* format, const std::string& ours, double v) {
    // The longest "%f" text of a double is that of -DBL_MAX: a sign, 309 digits, a point and six
    // decimals make 317 characters, which fit with the terminator.
    char expected[512];
    std::snprintf(expected, sizeof expected, format, v);
    if (ours == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << format << " of " << v << ": \"" << ours << "\", printf \"" << expected << '"';
}

void expectSameDouble(double expected, double actual, const std::string& what) {
    // NaN has many bit patterns, so any NaN will do for an expected one. Other values are compared
    // by bits, since == would take -0.0 for 0.0.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
    else
        EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(actual))
            << what << ": expected " << expected << ", got " << actual;
}

TEST(NumberText, LeadingNumberGrammar) {
    // The longest prefix that forms a number counts and the rest is ignored: "1e+" has no digits
    // in its exponent, so only the 1 is read, and "0x10" stops at the x and gives 0. Text that
    // starts with no number gives 0. Values out of range become an infinity or a zero of the same
    // sign: "123456789e301" is about 1.2e309, above DBL_MAX, while e300 still fits.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},
        {"  -2e3xyz", -2000.0},
        {"\t\n+.5", 0.5},
        {"5.", 5.0},
        {"00012", 12.0},
        {"1,5", 1.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"2E-2", 0.02},
        {"0x10", 0.0},
        {"abc", 0.0},
        {"", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"- 5", 0.0},
        {"INF", kInf},
        {"-Infinity", -kInf},
        {"+infinit", kInf},
        {"iNfInItY and more", kInf},
        {"nan", kNaN},
        {"-NaN(123)", kNaN},
        {"1e999", kInf},
        {"-1e999", -kInf},
        {"123456789e301", kInf},
        {"123456789e300", 1.23456789e308},
        {"1e-999", 0.0},
        {"-1e-999", -0.0},
        {"0.0000001e-400", 0.0},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"1e99999999999999999999", kInf},
        {"0.1", 0.1},
        {"-0", -0.0},
    };
    for (const auto& c : cases)
        expectSameDouble(c.value, parseNumber(c.text), std::string("\"") + c.text + "\"");
}

// The result is empty unless the text is one number with nothing but blanks around it, so "1,5" is
// refused here although parseNumber reads 1 from it.
TEST(NumberText, WholeNumberAllowsOnlyBlanksAround) {
    EXPECT_EQ(parseWholeNumber(" 1.5 \n"), 1.5);
    EXPECT_EQ(parseWholeNumber("-inf"), -kInf);
    // NaN equals nothing, not even itself, so this case needs isnan in place of a comparison.
    EXPECT_TRUE(std::isnan(*parseWholeNumber("NAN")));
    EXPECT_FALSE(parseWholeNumber("1.5x"));
    EXPECT_FALSE(parseWholeNumber("1,5"));
    EXPECT_FALSE(parseWholeNumber(""));
    EXPECT_FALSE(parseWholeNumber("  "));
    EXPECT_FALSE(parseWholeNumber("abc"));
}

TEST(NumberText, IntegerFieldTruncatesAndClamps) {
    // The fraction is cut toward zero, NaN becomes 0 and the rest stops at the int limits.
    // 2147483646.9 is in range and just loses its fraction, while 2147483647.5 and -2147483648.9
    // lie past the limits and give them.
    const struct {
        double value;
        int expected;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {kNaN, 0},
                 {1e10, INT_MAX},
                 {-1e10, INT_MIN},
                 {2147483647.5, INT_MAX},
                 {-2147483648.9, INT_MIN},
                 {kInf, INT_MAX},
                 {-kInf, INT_MIN},
                 {2147483646.9, 2147483646}};
    for (const auto& c : cases)
        EXPECT_EQ(toIntegerField(c.value), c.expected) << c.value;
    // The low 32 bits of 2^40 are all zero, so a plain cast would give 0 in place of the limit.
    EXPECT_EQ(clampToInt32(std::int64_t{1} << 40), INT_MAX);
    EXPECT_EQ(clampToInt32(-(std::int64_t{1} << 40)), INT_MIN);
    EXPECT_EQ(clampToInt32(-7), -7);
}

TEST(NumberText, FloatFieldSaturatesBeyondFloatRange) {
    const float fInf = std::numeric_limits<float>::infinity();
    // 3.4e38 is still below the largest float, about 3.4028235e38, and is rounded to a float;
    // 1e300 is far above it and becomes an infinity.
    const struct {
        double value;
        float expected;
    } cases[] = {{0.1, 0.1f}, {1e300, fInf}, {-1e300, -fInf}, {kInf, fInf}, {3.4e38, 3.4e38f}};
    for (const auto& c : cases)
        EXPECT_EQ(toFloatField(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(toFloatField(kNaN)));
}

// A float is written as the double of its shortest decimal, which narrows back to it. The largest
// float's decimal, 3.4028235e38, lies above it and would saturate: it is written widened.
TEST(NumberText, FloatAsShortestDoubleKeepsTheDecimalAndTheFloat) {
    const float fMax = std::numeric_limits<float>::max();
    const float fInf = std::numeric_limits<float>::infinity();
    // Plain widening of 0.1f gives 0.10000000149011612, so the expected 0.1 shows that the short
    // decimal is what gets kept.
    const struct {
        float value;
        double expected;
    } cases[] = {{0.1f, 0.1},
                 {0.3f, 0.3},
                 {1.0f, 1.0},
                 {-2.5f, -2.5},
                 {fMax, static_cast<double>(fMax)},
                 {1e-45f, 1e-45},
                 {16777216.0f, 16777216.0},
                 {fInf, kInf}};
    for (const auto& c : cases)
        EXPECT_EQ(floatAsShortestDouble(c.value), c.expected) << c.value;
    // -0.0 == 0.0 holds, so the table could not catch a lost sign.
    EXPECT_TRUE(std::signbit(floatAsShortestDouble(-0.0f)));
    EXPECT_TRUE(std::isnan(floatAsShortestDouble(std::numeric_limits<float>::quiet_NaN())));
    // Every float of a spread across all exponents, subnormals included.
    for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 997) {
        // 0x7f800000 is the bit pattern of infinity, so the loop covers finite floats from 0 up,
        // about 2.1 million of them at a stride of 997. Negating f reaches the other half.
        const float f = std::bit_cast<float>(bits);
        ASSERT_EQ(toFloatField(floatAsShortestDouble(f)), f) << bits;
        ASSERT_EQ(toFloatField(floatAsShortestDouble(-f)), -f) << bits;
    }
}

TEST(NumberText, LeadingIntegerOfKeyText) {
    // A point or an exponent ends the integer: "12.9" gives 12 and "1e3" gives 1, not 1000. A
    // leading zero does not mean octal, so "0100" is 100, and values beyond int stop at its
    // limits.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"100", 100},
                 {" 42abc", 42},
                 {"-7", -7},
                 {"+5", 5},
                 {"abc", 0},
                 {"", 0},
                 {"1e3", 1},
                 {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN},
                 {"0100", 100},
                 {"2147483647", INT_MAX},
                 {"12.9", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(leadingInteger(c.text), c.expected) << '"' << c.text << '"';
}

// Our printing must equal the C library's in the C locale, which this test runs in.
TEST(NumberText, FormatsLikePrintfInTheCLocale) {
    // "%g" changes to exponent form below 1e-4 and from 1e6 on: 100000.0 prints as 100000 but 1e6
    // as 1e+06. The list has values on both sides of each change.
    const double values[] = {0.0,   -0.0,    0.5,      1.0 / 3.0, 1e-5,    123456789.0,
                             1e300, DBL_MAX, -DBL_MIN, 4.9e-324,  kInf,    -kInf,
                             kNaN,  0.1,     100000.0, 1e6,       -2.5e-7, 0.000123456};
    for (const double v : values) {
        EXPECT_TRUE(likePrintf("%g", formatG(v), v));
        EXPECT_TRUE(likePrintf("%f", formatF(v), v));
        EXPECT_TRUE(likePrintf("%.17g", formatExact(v), v));
    }
    EXPECT_EQ(formatI(-5), "-5");
    // INT64_MIN has no positive counterpart in 64 bits, so printing that negates first would
    // overflow on it.
    EXPECT_EQ(formatI(INT64_MIN), "-9223372036854775808");
}

TEST(NumberText, RoundTripTextReadsBackTheSameDouble) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Raw random bits spread the doubles over all exponents, where a uniform range of values
        // would hardly reach the tiny ones. NaN patterns can come up too, and expectSameDouble
        // accepts any NaN for them.
        const double v = std::bit_cast<double>(random());
        const std::string text = formatRoundTrip(v);
        expectSameDouble(v, parseNumber(text), text);
    }
    EXPECT_EQ(formatRoundTrip(kNaN), "nan");
    // A NaN loses its sign in the text, unlike an infinity.
    EXPECT_EQ(formatRoundTrip(-kNaN), "nan");
    EXPECT_EQ(formatRoundTrip(kInf), "inf");
    EXPECT_EQ(formatRoundTrip(-kInf), "-inf");
    EXPECT_EQ(formatRoundTrip(0.01), "0.01");
}

// The exact integer paths of "%f" and "%.17g" against the C library over every magnitude they
// cover and beyond, with the halfway cases that only exact arithmetic rounds right.
TEST(NumberText, LogFormatsMatchPrintfAcrossMagnitudes) {
    // 0.0078125 is exactly 2^-7 and, at six decimals, an exact tie between 0.007812 and 0.007813.
    // 0.5e-6 only looks like a tie: no double equals it, so the exact value of the nearest double
    // decides.
    std::vector<double> values = {0.0078125, -0.0078125,
                                  0.5e-6,    2.5e-7,
                                  1e13,      9.999999999999998e12,
                                  1e-11,     9.99999999999999e-12,
                                  1e17,      99999999999999984.0,
                                  0.1,       1e16,
                                  123456.5,  0.30000000000000004,
                                  5e-324,    1.5,
                                  1e-5,      9.9999999999999995e-5,
                                  0.0001,    -1e-300};
    // Either side of each power of ten, where the decimal exponent changes.
    for (int e = -12; e <= 17; ++e) {
        const double power = std::pow(10.0, e);
        // The neighbour just below a power of ten can have one digit fewer before the point: next
        // to 1e13 comes 9999999999999.998.
        for (const double v : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)})
            values.insert(values.end(), {v, -v});
    }
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(1.0, 10.0)(rng);
        // The remainder is unsigned, so it is cast before 22 is taken off; otherwise small
        // remainders would wrap. The exponent runs from -22 to 21.
        const int exponent = static_cast<int>(rng() % 44) - 22;
        const double v = mantissa * std::pow(10.0, exponent) * (rng() % 2 ? 1 : -1);
        values.push_back(v);
        // Dyadic values with few bits hit exact halfway points of the decimal rounding.
        values.push_back(
            std::ldexp(static_cast<double>(rng() % 4096), -static_cast<int>(rng() % 40)));
    }
    for (const double v : values) {
        ASSERT_TRUE(likePrintf("%f", formatF(v), v));
        ASSERT_TRUE(likePrintf("%.17g", formatExact(v), v));
    }
}

} // namespace
