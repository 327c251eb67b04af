#include "ExactDecimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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
    p[0] = kPairs[n * 2];
    p[1] = kPairs[n * 2 + 1];
}

// Writes the eight digits of n < 10^8 at p, zeros in front. The four pairs come from two
// independent divisions each, rather than one long chain of them.
inline void writeEightDigits(char* p, std::uint32_t n) {
    const std::uint32_t high = n / 10000, low = n % 10000;
    writeTwoDigits(p, high / 100);
    writeTwoDigits(p + 2, high % 100);
    writeTwoDigits(p + 4, low / 100);
    writeTwoDigits(p + 6, low % 100);
}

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
    char* p = out;
    // Branch-free: the signs of a log's numbers follow no pattern a predictor could learn.
    *p = '-';
    p += b.negative;
    p += decimalDigits(whole);
    writeDigitsBefore(p, whole, 1);
    *p++ = '.';
    const auto fraction = static_cast<std::uint32_t>(millionths % 1000000);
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

    // The 17 digits, and room behind them for the fixed-size copies below, which write whole
    // blocks and let the end pointer say how much of them counts.
    char d[17 + 16];
    std::memset(d + 17, '0', 16);
    const std::uint64_t belowFirst = digits % kTenTo16;
    d[0] = static_cast<char>('0' + digits / kTenTo16);
    writeEightDigits(d + 1, static_cast<std::uint32_t>(belowFirst / 100000000));
    writeEightDigits(d + 9, static_cast<std::uint32_t>(belowFirst % 100000000));
    char* p = out;
    // Branch-free: the signs of a log's numbers follow no pattern a predictor could learn.
    *p = '-';
    p += b.negative;
    if (x >= -4) {
        // Fixed notation with 16 - x decimals, trailing zeros and a bare point dropped.
        int last = 16;
        const int firstFraction = x >= 0 ? x + 1 : 0;
        while (last >= firstFraction && d[last] == '0')
            --last;
        if (x >= 0) {
            std::memcpy(p, d, 17);
            p[x + 1] = '.';
            std::memcpy(p + x + 2, d + x + 1, 16);
            return last >= x + 1 ? p + last + 2 : p + x + 1;
        }
        std::memcpy(p, "0.000", 5);
        p += 2 + (-x - 1);
        std::memcpy(p, d, 17);
        return p + last + 1;
    }
    int last = 16;
    while (last >= 1 && d[last] == '0')
        --last;
    p[0] = d[0];
    p[1] = '.';
    std::memcpy(p + 2, d + 1, 16);
    p = last >= 1 ? p + last + 2 : p + 1;
    p[0] = 'e';
    p[1] = '-'; // x < -4 here
    writeTwoDigits(p + 2, static_cast<unsigned>(-x));
    return p + 4;
}

} // namespace gravitas
