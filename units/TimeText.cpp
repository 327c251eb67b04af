#include "TimeText.h"

#include "NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace gravitas {

namespace {

constexpr struct {
    const char* symbol;
    double seconds;
} kLadder[] = {
    {"s", 1.0},
    {"h", 3600.0},
    {"d", kSecondsPerDay},
    {"yr", kSecondsPerJulianYear},
    {"Myr", kSecondsPerMegayear},
    {"Gyr", 1e3 * kSecondsPerMegayear},
};

// Three significant digits: the larger unit is a reading aid beside the exact-looking number.
std::string threeDigits(double value) {
    std::array<char, 32> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 3)
            .ptr;
    return {text.data(), end};
}

} // namespace

std::string elapsedTimeText(double t, const UnitSystem& units) {
    std::string text = formatG(t);
    if (!units.hasSizes())
        return text;
    const Unit unit = units.time();
    if (!unit.symbol.empty())
        text += " " + unit.symbol;
    const double seconds = std::abs(t) * unit.inSI;
    // A unit counts as larger when it is so by more than rounding: a custom "day" of 86400 s is
    // not followed by the same time in days.
    const char* larger = nullptr;
    double inLarger = 0.0;
    for (const auto& step : kLadder)
        if (step.seconds > unit.inSI * (1.0 + 1e-9) && seconds >= step.seconds) {
            larger = step.symbol;
            inLarger = seconds / step.seconds;
        }
    if (larger && std::isfinite(inLarger))
        text += " (" + threeDigits(std::signbit(t) ? -inLarger : inLarger) + " " + larger + ")";
    return text;
}

} // namespace gravitas
