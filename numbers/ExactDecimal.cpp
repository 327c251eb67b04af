#include "ExactDecimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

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
    if (remainder > half || (remainder == half && (quotient & 1) != 0))
        return quotient + 1;
    return quotient;
}

// 5^k for 0 <= k <= 27.
constexpr auto kPowersOfFive = [] {
    std::array<u128, 28> powers{};
    u128 p = 1;
    for (u128& power : powers) {
        power = p;
        p *= 5;
    }
    return powers;
}();

// Writes the digits of n, at least `width` of them (zeros in front), so that they end just
// before `end`; returns where they begin. Two digits at a time from a table: a log line holds
// some hundred digits per body.
char* writeDigitsBefore(char* end, std::uint64_t n, int width) {
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";
    char* p = end;
    while (n >= 100) {
        const auto pair = static_cast<unsigned>(n % 100) * 2;
        n /= 100;
        *--p = kPairs[pair + 1];
        *--p = kPairs[pair];
    }
    if (n >= 10) {
        *--p = kPairs[n * 2 + 1];
        *--p = kPairs[n * 2];
    } else {
        *--p = static_cast<char>('0' + n);
    }
    while (end - p < width)
        *--p = '0';
    return p;
}

constexpr std::uint64_t kTenTo16 = 10000000000000000ull;
constexpr std::uint64_t kTenTo17 = 100000000000000000ull;

} // namespace

bool appendFixedSixDecimals(std::string& out, double value) {
    // Beyond 1e13 the scaled value no longer fits 64 bits; below that all is exact.
    if (!(std::abs(value) < 1e13))
        return false;
    const Binary b = decompose(value);
    // value * 10^6 = mantissa * 15625 * 2^(exponent + 6)
    const u128 scaled = scaleRounded(u128{b.mantissa} * 15625u, b.exponent + 6);
    const auto millionths = static_cast<std::uint64_t>(scaled);
    // Built from the end in one buffer and appended at once.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = writeDigitsBefore(end, millionths % 1000000, 6);
    *--p = '.';
    p = writeDigitsBefore(p, millionths / 1000000, 1);
    if (b.negative)
        *--p = '-';
    out.append(p, static_cast<std::size_t>(end - p));
    return true;
}

bool appendSeventeenSignificant(std::string& out, double value) {
    // The range in which value * 10^(16 - X) is exact in 128 bits: 5^27 * 2^53 < 2^128.
    const double magnitude = std::abs(value);
    if (!(magnitude >= 1e-11 && magnitude < 1e17))
        return false;
    const Binary b = decompose(value);
    // X, the decimal exponent: value * 10^(16 - X) lies in [10^16, 10^17) before rounding. The
    // estimate from the logarithm is corrected here.
    // floor(log10(2^e)) for the binary exponent e of the value, which is X or X - 1.
    const int binaryExponent = std::ilogb(magnitude);
    int x = std::clamp((binaryExponent * 78913) >> 18, -11, 16);
    std::uint64_t digits = 0;
    for (;;) {
        const int k = 16 - x; // 0 <= k <= 27
        const u128 n = u128{b.mantissa} * kPowersOfFive[k];
        const int shift = b.exponent + k;
        const u128 truncated = shift >= 0 ? n << shift : shift <= -128 ? 0 : n >> -shift;
        if (truncated >= kTenTo17)
            ++x;
        else if (truncated < kTenTo16)
            --x;
        else {
            digits = static_cast<std::uint64_t>(scaleRounded(n, shift));
            break;
        }
        if (x < -11 || x > 16)
            return false;
    }
    // Rounding up to the next power of ten moves the exponent.
    if (digits == kTenTo17) {
        digits = kTenTo16;
        ++x;
    }

    char d[17];
    writeDigitsBefore(d + 17, digits, 17);
    // The text is built in one buffer and appended at once.
    char text[40];
    char* p = text;
    if (b.negative)
        *p++ = '-';
    if (x >= -4 && x < 17) {
        // Fixed notation with 16 - x decimals, trailing zeros and a bare point dropped.
        int last = 16;
        const int firstFraction = x >= 0 ? x + 1 : 0;
        while (last >= firstFraction && d[last] == '0')
            --last;
        if (x >= 0) {
            p = std::copy(d, d + x + 1, p);
            if (last >= x + 1) {
                *p++ = '.';
                p = std::copy(d + x + 1, d + last + 1, p);
            }
        } else {
            *p++ = '0';
            *p++ = '.';
            p = std::fill_n(p, -x - 1, '0');
            p = std::copy(d, d + last + 1, p);
        }
    } else {
        int last = 16;
        while (last >= 1 && d[last] == '0')
            --last;
        *p++ = d[0];
        if (last >= 1) {
            *p++ = '.';
            p = std::copy(d + 1, d + last + 1, p);
        }
        *p++ = 'e';
        *p++ = x < 0 ? '-' : '+';
        char exponent[4];
        char* const exponentEnd = exponent + sizeof exponent;
        p = std::copy(writeDigitsBefore(exponentEnd, static_cast<std::uint64_t>(x < 0 ? -x : x), 2),
                      exponentEnd, p);
    }
    out.append(text, static_cast<std::size_t>(p - text));
    return true;
}

} // namespace gravitas
