#include "TimeText.h"

#include "NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace gravitas {

namespace {

// The common units a time is also shown in, smallest first.
const std::array<Unit, 5>& largerUnits() {
    static const std::array<Unit, 5> units = {{{"h", 3600.0},
                                               {"d", kSecondsPerDay},
                                               {"yr", kSecondsPerJulianYear},
                                               {"Myr", kSecondsPerMegayear},
                                               {"Gyr", 1e3 * kSecondsPerMegayear}}};
    return units;
}

// At least the digits before the point, up to six: no exponent in "3599 s".
std::string significant(double value, int digits) {
    if (std::abs(value) >= 1000.0)
        digits = 6;
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
    return std::string(text, end);
}

// The largest common unit larger than the system's that the time reaches; none when the system
// has no usable size or the time reaches none.
const Unit* largestReached(double time, const Unit& unit) {
    if (!(std::isfinite(unit.inSI) && unit.inSI > 0.0) || !std::isfinite(time))
        return nullptr;
    const double seconds = std::abs(time) * unit.inSI;
    const Unit* reached = nullptr;
    for (const Unit& larger : largerUnits())
        if (larger.inSI > unit.inSI && seconds >= larger.inSI)
            reached = &larger;
    return reached;
}

std::string withSymbol(const std::string& number, const std::string& symbol) {
    return symbol.empty() ? number : number + " " + symbol;
}

} // namespace

std::string timeText(double time, const UnitSystem& units) {
    const Unit unit = units.time();
    std::string text = withSymbol(formatG(time), unit.symbol);
    if (!units.hasSizes())
        return text;
    if (const Unit* larger = largestReached(time, unit))
        text += " (" + withSymbol(significant(time * unit.inSI / larger->inSI, 4), larger->symbol) +
                ")";
    return text;
}

std::string shortTimeText(double time, const UnitSystem& units) {
    const Unit unit = units.time();
    if (units.hasSizes())
        if (const Unit* larger = largestReached(time, unit))
            return withSymbol(significant(time * unit.inSI / larger->inSI, 3), larger->symbol);
    return withSymbol(significant(time, 3), unit.symbol);
}

} // namespace gravitas
