#include "ExactDecimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gravitas {

namespace {

using u128 = unsigned __int128;

struct Binary {
    bool negative;
    std::uint64_t mantissa; // the value is mantissa * 2^exponent
    int exponent;
};

// A finite double as an integer times a power of two.
Binary decompose(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0)
        return {(bits >> 63) != 0, fraction, -1074};
    return {(bits >> 63) != 0, fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// n * 2^shift rounded half to even to an integer; shift may be negative.
u128 scaleRounded(u128 n, int shift) {
    if (shift >= 0)
        return n << shift;
    const int s = -shift;
    if (s >= 128)
        return 0;
    const u128 quotient = n >> s;
    const u128 remainder = n & ((u128{1} << s) - 1);
    const u128 half = u128{1} << (s - 1);
    // Without a branch: whether a log's number rounds up follows no pattern.
    const bool up = (remainder > half) | ((remainder == half) & ((quotient & 1) != 0));
    return quotient + up;
}

// 5^k for 0 <= k <= 27 (5^27 < 2^63), so that mantissa * 5^k is one 64-by-64-bit product.
constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, 28> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers) {
        power = p;
        p *= 5;
    }
    return powers;
}();

constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                          "25262728293031323334353637383940414243444546474849"
                          "50515253545556575859606162636465666768697071727374"
                          "75767778798081828384858687888990919293949596979899";

// Writes the two digits of n < 100 at p.
inline void writeTwoDigits(char* p, unsigned n) {
    std::memcpy(p, kPairs + n * 2, 2);
}

#if defined(__SSE2__)

using SixteenDigits = __m128i;

// Sixteen decimal digits as ASCII in one vector, the first in the lowest byte: the eight of
// `high` (below 10^8, zeros in front), then the eight of `low`. Each step splits every lane in
// two at once; multiplying by a reciprocal is exact for the lane values that occur.
inline SixteenDigits sixteenAsciiDigits(std::uint32_t high, std::uint32_t low) {
    const __m128i eights = _mm_set_epi64x(low, high);
    // Four lanes of 32 bits, each number's first and last four digits (x / 10^4 is
    // (x * 0xd1b71759) >> 45 for every 32-bit x).
    const __m128i firstFours =
        _mm_srli_epi64(_mm_mul_epu32(eights, _mm_set1_epi32(static_cast<int>(0xd1b71759u))), 45);
    const __m128i lastFours =
        _mm_sub_epi32(eights, _mm_mul_epu32(firstFours, _mm_set1_epi32(10000)));
    const __m128i fours = _mm_or_si128(firstFours, _mm_slli_epi64(lastFours, 32));
    // Eight lanes of 16 bits, pairs of digits (x / 100 is (x * 5243) >> 19 for x < 10^4).
    const __m128i firstPairs = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi16(5243)), 3);
    const __m128i lastPairs =
        _mm_sub_epi16(fours, _mm_mullo_epi16(firstPairs, _mm_set1_epi16(100)));
    const __m128i pairs = _mm_or_si128(firstPairs, _mm_slli_epi32(lastPairs, 16));
    // Sixteen lanes of 8 bits, single digits (x / 10 is (x * 6554) >> 16 for x < 100).
    const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
    const __m128i ones = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
    return _mm_add_epi8(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi8('0'));
}

// Bit k set where digit k is not a zero.
inline unsigned nonZeroDigits(SixteenDigits digits) {
    return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(digits, _mm_set1_epi8('0')))) &
           0xffffu;
}

inline void storeDigits(char* p, SixteenDigits digits) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), digits);
}

// The sixteen bytes at p: the digits before position `point` (0 to 16), the point there, then
// the digits after it but the last. By masks rather than branches: whether a number is below 1
// follows no pattern.
inline void storeDigitsWithPoint(char* p, SixteenDigits digits, int point) {
    const __m128i at = _mm_set1_epi8(static_cast<char>(point));
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i before = _mm_cmpgt_epi8(at, index);
    const __m128i atPoint = _mm_cmpeq_epi8(at, index);
    const __m128i laidOut = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(before, digits), _mm_and_si128(atPoint, _mm_set1_epi8('.'))),
        _mm_andnot_si128(_mm_or_si128(before, atPoint), _mm_slli_si128(digits, 1)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), laidOut);
}

inline char lastDigit(SixteenDigits digits) {
    return static_cast<char>(_mm_extract_epi16(digits, 7) >> 8);
}

#else

// The same sixteen digits in plain C++, for processors without SSE2.
struct SixteenDigits {
    char c[16];
};

inline SixteenDigits sixteenAsciiDigits(std::uint32_t high, std::uint32_t low) {
    SixteenDigits digits;
    for (int k = 7; k >= 0; --k, high /= 10, low /= 10) {
        digits.c[k] = static_cast<char>('0' + high % 10);
        digits.c[k + 8] = static_cast<char>('0' + low % 10);
    }
    return digits;
}

inline unsigned nonZeroDigits(const SixteenDigits& digits) {
    unsigned bits = 0;
    for (int k = 0; k < 16; ++k)
        bits |= unsigned{digits.c[k] != '0'} << k;
    return bits;
}

inline void storeDigits(char* p, const SixteenDigits& digits) {
    std::memcpy(p, digits.c, 16);
}

inline void storeDigitsWithPoint(char* p, const SixteenDigits& digits, int point) {
    for (int k = 0; k < 16; ++k)
        p[k] = k < point ? digits.c[k] : k == point ? '.' : digits.c[k - 1];
}

inline char lastDigit(const SixteenDigits& digits) {
    return digits.c[15];
}

#endif

// Writes the digits of n, at least `width` of them (zeros in front), so that they end just
// before `end`; returns where they begin. Two digits at a time from a table.
char* writeDigitsBefore(char* end, std::uint64_t n, int width) {
    char* p = end;
    while (n >= 100) {
        p -= 2;
        writeTwoDigits(p, static_cast<unsigned>(n % 100));
        n /= 100;
    }
    if (n >= 10) {
        p -= 2;
        writeTwoDigits(p, static_cast<unsigned>(n));
    } else {
        *--p = static_cast<char>('0' + n);
    }
    while (end - p < width)
        *--p = '0';
    return p;
}

// The number of decimal digits of n, 1 for 0.
int decimalDigits(std::uint64_t n) {
    int digits = 1;
    for (; n >= 10000; n /= 10000)
        digits += 4;
    return digits + (n >= 10) + (n >= 100) + (n >= 1000);
}

constexpr std::uint64_t kTenTo16 = 10000000000000000ull;
constexpr std::uint64_t kTenTo17 = 100000000000000000ull;

} // namespace

char* writeFixedSixDecimals(char* out, double value) {
    // Beyond 1e13 the scaled value no longer fits 64 bits; below that all is exact.
    if (!(std::abs(value) < 1e13))
        return nullptr;
    const Binary b = decompose(value);
    // value * 10^6 = mantissa * 15625 * 2^(exponent + 6)
    const u128 scaled = scaleRounded(u128{b.mantissa} * 15625u, b.exponent + 6);
    const auto millionths = static_cast<std::uint64_t>(scaled);
    const std::uint64_t whole = millionths / 1000000;
    const auto fraction = static_cast<std::uint32_t>(millionths - whole * 1000000);
    char* p = out;
    // Branch-free: the signs of a log's numbers follow no pattern a predictor could learn.
    *p = '-';
    p += b.negative;
    p += decimalDigits(whole);
    writeDigitsBefore(p, whole, 1);
    *p++ = '.';
    const std::uint32_t lastFour = fraction % 10000;
    writeTwoDigits(p, fraction / 10000);
    writeTwoDigits(p + 2, lastFour / 100);
    writeTwoDigits(p + 4, lastFour % 100);
    return p + 6;
}

char* writeSeventeenSignificant(char* out, double value) {
    // The range in which value * 10^(16 - X) is exact in 128 bits: 5^27 * 2^53 < 2^128.
    const double magnitude = std::abs(value);
    if (magnitude == 0.0) {
        // A log's z coordinates are often exactly zero.
        *out = '-';
        out += std::signbit(value);
        *out = '0';
        return out + 1;
    }
    if (!(magnitude >= 1e-11 && magnitude < 1e17))
        return nullptr;
    const Binary b = decompose(value);
    // X, the decimal exponent: value * 10^(16 - X) lies in [10^16, 10^17) before rounding.
    // floor(log10(2^e)) for the binary exponent e of the value is X or X - 1; both products are
    // formed and the right one chosen without a branch (which way it goes follows no pattern).
    const int binaryExponent = b.exponent + 52; // the value is normal in this range
    int x = std::clamp((binaryExponent * 78913) >> 18, -11, 16);
    const int k = 16 - x; // 0 <= k <= 27
    const u128 n = u128{b.mantissa} * kPowersOfFive[k];
    const u128 nUp = u128{b.mantissa} * kPowersOfFive[k > 0 ? k - 1 : 0];
    const int shift = b.exponent + k; // -89 <= shift <= 31 in this range
    const auto truncated = [](u128 product, int by) {
        return by >= 0 ? product << by : product >> -by;
    };
    const bool up = k > 0 && truncated(n, shift) >= kTenTo17;
    const u128 chosen = up ? nUp : n;
    const int chosenShift = up ? shift - 1 : shift;
    x += up;
    const u128 scaledDown = truncated(chosen, chosenShift);
    if (scaledDown < kTenTo16 || scaledDown >= kTenTo17)
        return nullptr; // not reached: the estimate is X or X - 1
    std::uint64_t digits = static_cast<std::uint64_t>(scaleRounded(chosen, chosenShift));
    // Rounding up to the next power of ten moves the exponent.
    if (digits == kTenTo17) {
        digits = kTenTo16;
        ++x;
    }

    // The 17 digits: the first one, then a vector of the sixteen others. Split at the eighth
    // digit from the end first, so the two halves are independent.
    const auto firstNine = static_cast<std::uint32_t>(digits / 100000000);
    const auto lastEight =
        static_cast<std::uint32_t>(digits - std::uint64_t{firstNine} * 100000000);
    const std::uint32_t firstDigit = firstNine / 100000000;
    const char first = static_cast<char>('0' + firstDigit);
    const SixteenDigits rest = sixteenAsciiDigits(firstNine - firstDigit * 100000000, lastEight);
    // The position of the last digit that is not a zero (the first one never is).
    const unsigned nonZero = nonZeroDigits(rest);
    const int last = nonZero != 0 ? 32 - std::countl_zero(nonZero) : 0;
    char* p = out;
    // Branch-free: the signs of a log's numbers follow no pattern a predictor could learn.
    *p = '-';
    p += b.negative;
    if (x >= -4) {
        // Fixed notation: at or above 1, x + 1 digits, the point, the rest; below 1, "0.",
        // -x - 1 zeros and the digits. Trailing zeros and a bare point are dropped. The point
        // goes in between the digits, 16 for none.
        const bool belowOne = x < 0;
        std::memcpy(p, "0.000000", 8);
        char* digitsAt = belowOne ? p + 1 - x : p;
        digitsAt[0] = first;
        storeDigitsWithPoint(digitsAt + 1, rest, belowOne ? 16 : x);
        // The last digit, pushed out of the sixteen by the point.
        digitsAt[17] = lastDigit(rest);
        if (belowOne)
            return digitsAt + last + 1;
        return last > x ? p + last + 2 : p + x + 1;
    }
    p[0] = first;
    p[1] = '.';
    storeDigits(p + 2, rest);
    p = last >= 1 ? p + last + 2 : p + 1;
    p[0] = 'e';
    p[1] = '-'; // x < -4 here
    writeTwoDigits(p + 2, static_cast<unsigned>(-x));
    return p + 4;
}

} // namespace gravitas
