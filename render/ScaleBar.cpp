/*
 * Turns a scale into a round bar length and its label. The room divided by the scale gives the
 * longest length that fits, and a power of ten, then a mantissa, are chosen to stay within it.
 * Both reach lengthText as integers, which settle the label's form and decimals.
 */
#include "ScaleBar.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// k as superscript digits, with a superscript minus.
std::string superscript(int k) {
    static constexpr const char* kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = k < 0 ? "⁻" : "";
    for (const char c : std::to_string(std::abs(k)))
        text += kDigits[c - '0'];
    return text;
}

// Plain decimals from 0.001 to 100000 ("0.002", "50000"), m×10^k beyond.
std::string lengthText(int mantissa, int exponent) {
    if (exponent < -3 || exponent > 5)
        return std::to_string(mantissa) + "×10" + superscript(exponent);
    std::array<char, 32> text{};
    const double value = mantissa * std::pow(10.0, exponent);
    // A negative exponent gives the number of decimals: 2 and -3 make "0.002".
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::fixed, exponent < 0 ? -exponent : 0)
                         .ptr;
    // to_chars writes no terminator, so the end bounds the string.
    return {text.data(), end};
}

} // namespace

std::optional<ScaleBar> ScaleBar::fitting(double pixelsPerUnit, double roomPixels,
                                          const std::string& unitSymbol) {
    // The negated comparisons turn away NaN too.
    if (!(pixelsPerUnit > 0.0) || !(roomPixels > 0.0) || !std::isfinite(pixelsPerUnit))
        return std::nullopt;
    const double longest = roomPixels / pixelsPerUnit;
    // Keeps the powers of ten below finite and above zero.
    if (!std::isfinite(longest) || longest < 1e-300 || longest > 1e300)
        return std::nullopt;
    int exponent = static_cast<int>(std::floor(std::log10(longest)));
    // log10 may round across a power of ten: step to the power that fits.
    double power = std::pow(10.0, exponent);
    if (power > longest) {
        --exponent;
        power = std::pow(10.0, exponent);
    } else if (power * 10.0 <= longest) {
        ++exponent;
        power = std::pow(10.0, exponent);
    }
    // The last that fits wins: a longest of 250 has power 100, so 200 fits, 500 does not, and the
    // mantissa is 2.
    int mantissa = 1;
    for (const int m : {2, 5})
        if (m * power <= longest)
            mantissa = m;
    ScaleBar bar;
    bar.length = mantissa * power;
    bar.pixels = bar.length * pixelsPerUnit;
    bar.text = lengthText(mantissa, exponent);
    if (!unitSymbol.empty())
        bar.text += " " + unitSymbol;
    return bar;
}
