#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gravitas {

// Numbers in text, independent of the C library's locale.
//
// Grammar: leading blanks skipped, an optional sign, then digits with an optional fraction and
// exponent, or "inf", "infinity" or "nan" in any case. The longest such prefix is the value;
// text with none reads as 0; a value too large for a double is the infinity of its sign.
double parseNumber(std::string_view text);
// The same grammar, but the whole text (blanks allowed around it) must be the number.
std::optional<double> parseWholeNumber(std::string_view text);
// A whole number from 0 up as a count, a case or a seed is typed: decimal digits only, the whole
// text, within 64 bits.
std::optional<std::uint64_t> parseUnsigned(std::string_view text);

// A double stored in a 32-bit integer field: truncated toward zero, clamped, NaN gives 0.
int toIntegerField(double value);
int clampToInt32(std::int64_t value);
// A double stored in a single-precision field: beyond float's range it is the infinity of its
// sign rather than undefined.
float toFloatField(double value);
// A float as the double that its shortest decimal text reads as (0.1f gives 0.1, not
// 0.10000000149011612), which toFloatField narrows back to the same float: a single-precision
// field written as a double keeps the decimal it was given. Not finite, it is only widened.
double floatAsShortestDouble(float value);

// The leading decimal integer of a key text (blanks and a sign allowed before the digits),
// clamped to 32 bits; 0 when the text has none.
int leadingInteger(std::string_view text);

// printf's "%g", "%i", "%f" and "%.17g" in the C locale, whatever LC_NUMERIC says.
std::string formatG(double value);
std::string formatI(std::int64_t value);
std::string formatF(double value);
std::string formatExact(double value);
// Appending forms for building long lines without temporaries.
void appendF(std::string& out, double value);
void appendExact(std::string& out, double value);
// Writing forms: the text at out; each returns its end. They need kMaxFLength or kMaxExactLength
// characters of room at out (some of it scratch).
constexpr int kMaxFLength = 320; // "%f" of the largest double takes 317
constexpr int kMaxExactLength = 48;
char* writeF(char* out, double value);
char* writeExact(char* out, double value);
// The shortest text that reads back to the same double ("nan", "inf", "-inf" when not finite).
std::string formatRoundTrip(double value);

} // namespace gravitas
