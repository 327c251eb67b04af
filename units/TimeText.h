#pragma once

#include "UnitSystem.h"

#include <string>

namespace gravitas {

// A time in a document's time unit as a person reads it: the value with the unit's symbol and,
// once it reaches a larger common unit (h, d, yr, Myr, Gyr), the largest such unit beside it
// with four significant digits: "7200 s (2 h)", "400 d (1.095 yr)", "12.5 Myr". In model units
// the bare number.
std::string timeText(double time, const UnitSystem& units);

// The same time in one unit only, the largest it reaches, with three significant digits:
// "34.7 d", "1.1 yr", "3599 s" (no fewer digits than before the point, at most six); for a rate
// such as simulated time per second of wall time.
std::string shortTimeText(double time, const UnitSystem& units);

} // namespace gravitas
