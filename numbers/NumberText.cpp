/*
 * Converts between text and numbers through std::from_chars and std::to_chars, so the current C
 * locale plays no part. Reading rests on one scanner, which marks off the longest number itself
 * and then hands that stretch to from_chars; the length it returns tells a caller whether there
 * was a number and where it ended. Writing in the %f and %.17g styles tries the exact integer
 * routines first and falls back to to_chars when they return nullptr. The narrowing functions
 * compare with the target's limits before they cast, since an out-of-range cast to an integer is
 * undefined. Nothing is remembered between calls.
 */
#include "NumberText.h"

#include "ExactDecimal.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

namespace gravitas {

namespace {

bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `text` is lowered, so `word` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[i]) != word[i])
            return false;
    return true;
}

// Skips leading blanks and an optional sign; returns the index after them.
std::size_t skipBlanksAndSign(std::string_view text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i;
}

struct Scan {
    double value = 0.0;
    std::size_t length = 0; // characters taken, blanks included; 0 when there is no number
};

// The longest number at the start of `text` after blanks.
Scan scanNumber(std::string_view text) {
    bool negative = false;
    std::size_t i = skipBlanksAndSign(text, negative);
    const std::string_view rest = text.substr(i);
    const double sign = negative ? -1.0 : 1.0;
    // The longer word is tested first: taken as "inf", "infinity" would end after three letters
    // and parseWholeNumber would refuse the rest.
    if (startsWithNoCase(rest, "infinity"))
        return {sign * std::numeric_limits<double>::infinity(), i + 8};
    if (startsWithNoCase(rest, "inf"))
        return {sign * std::numeric_limits<double>::infinity(), i + 3};
    if (startsWithNoCase(rest, "nan"))
        return {std::copysign(std::numeric_limits<double>::quiet_NaN(), sign), i + 3};

    // Digits, an optional fraction and an optional exponent; remember the magnitude so that an
    // out-of-range result can be told apart as overflow or underflow.
    const std::size_t start = i;
    // "123.4" gives 3, "0.5" gives 0 and "0.005" gives -2. Zeros before the first significant
    // digit do not count in the whole part and count down in the fraction.
    long magnitude = 0; // position of the first significant digit relative to the point
    bool significant = false;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits) {
        if (text[i] != '0')
            significant = true;
        if (significant)
            ++magnitude;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isDigit(text[i]); ++i, ++digits) {
            if (significant)
                continue;
            if (text[i] != '0')
                significant = true;
            else
                --magnitude;
        }
    }
    // A lone sign or point is no number; the default Scan has length 0, which sets it apart from a
    // text that reads as 0.
    if (digits == 0)
        return {};
    std::size_t end = i;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        // An "e" without digits after it is not part of the number: "2em" reads as 2 and ends
        // before the "e".
        if (j < text.size() && isDigit(text[j])) {
            // Every digit is passed over, but the exponent stops growing once it has reached
            // 100000, so it stays below 1000000 and cannot overflow.
            for (; j < text.size() && isDigit(text[j]); ++j)
                if (exponent < 100000)
                    exponent = exponent * 10 + (text[j] - '0');
            if (negativeExponent)
                exponent = -exponent;
            end = j;
        }
    }
    double value = 0.0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    // The range starts after the sign, because from_chars accepts no leading "+". When the result
    // is out of range it leaves `value` untouched, so the magnitude has to decide: "1e400" gives 1
    // + 400 > 0 and becomes infinity, "0.001e-400" gives -2 - 400 and becomes 0.
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (ec != std::errc() || ptr != last)
        return {}; // cannot happen for the text scanned above
    return {sign * value, end};
}

template <class Write> void appendFormatted(std::string& out, Write write) {
    char buffer[512]; // "%f" of the largest double needs 317 characters
    const auto result = write(buffer, buffer + sizeof buffer);
    // to_chars writes no terminating null, so the returned pointer is what bounds the text.
    out.append(buffer, result.ptr);
}

template <class Write> std::string formatted(Write write) {
    std::string out;
    appendFormatted(out, write);
    return out;
}

} // namespace

double parseNumber(std::string_view text) {
    return scanNumber(text).value;
}

std::optional<double> parseWholeNumber(std::string_view text) {
    const Scan scan = scanNumber(text);
    if (scan.length == 0)
        return std::nullopt;
    for (std::size_t i = scan.length; i < text.size(); ++i)
        if (!isBlank(text[i]))
            return std::nullopt;
    return scan.value;
}

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The empty test comes first because the next one reads text[0]. "12a" stops short of the end,
    // and a number beyond 64 bits is reported in `ec`.
    if (text.empty() || text[0] < '0' || text[0] > '9' || ec != std::errc() ||
        end != text.data() + text.size())
        return std::nullopt;
    return n;
}

int toIntegerField(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value); // truncates toward zero
}

float toFloatField(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Anything above the largest float becomes infinity, even a value so close that rounding would
    // have brought it back to that float.
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

double floatAsShortestDouble(float value) {
    const double widened = value;
    if (!std::isfinite(value))
        return widened;
    char text[32];
    // The float overload of to_chars yields the shortest digits that identify the float, "0.1" for
    // 0.1f, where the widened double would need many more.
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = widened;
    std::from_chars(text, end, shortest);
    // Reading the decimal as a double and then narrowing rounds twice; should that ever land on
    // another float, the exact widening serves.
    return toFloatField(shortest) == value ? shortest : widened;
}

int clampToInt32(std::int64_t value) {
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int leadingInteger(std::string_view text) {
    bool negative = false;
    std::size_t i = skipBlanksAndSign(text, negative);
    std::int64_t value = 0;
    // Once the value passes INT_MAX, further digits are skipped without being added, so the 64-bit
    // sum cannot overflow. The sign is applied before clamping, which keeps "-2147483648" exact.
    for (; i < text.size() && isDigit(text[i]); ++i)
        if (value <= INT_MAX)
            value = value * 10 + (text[i] - '0');
    return clampToInt32(negative ? -value : value);
}

std::string formatG(double value) {
    return formatted([&](char* b, char* e) {
        return std::to_chars(b, e, value, std::chars_format::general, 6);
    });
}

std::string formatI(std::int64_t value) {
    return formatted([&](char* b, char* e) { return std::to_chars(b, e, value); });
}

std::string formatF(double value) {
    std::string out;
    appendF(out, value);
    return out;
}

std::string formatExact(double value) {
    std::string out;
    appendExact(out, value);
    return out;
}

// `out` needs kMaxFLength characters even for short results, as the fallback is told it may use
// them all.
char* writeF(char* out, double value) {
    if (char* end = writeFixedSixDecimals(out, value))
        return end;
    return std::to_chars(out, out + kMaxFLength, value, std::chars_format::fixed, 6).ptr;
}

char* writeExact(char* out, double value) {
    if (char* end = writeSeventeenSignificant(out, value))
        return end;
    return std::to_chars(out, out + kMaxExactLength, value, std::chars_format::general, 17).ptr;
}

void appendF(std::string& out, double value) {
    char buffer[kMaxFLength];
    out.append(buffer, writeF(buffer, value));
}

void appendExact(std::string& out, double value) {
    char buffer[kMaxExactLength];
    out.append(buffer, writeExact(buffer, value));
}

// Values that are not finite get fixed words here, so the text does not depend on the sign of a
// NaN or on how the library spells one.
std::string formatRoundTrip(double value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    return formatted([&](char* b, char* e) { return std::to_chars(b, e, value); });
}

} // namespace gravitas
