#pragma once

#include "UnitSystem.h"

#include <string>

namespace gravitas {

// The elapsed time t (in the system's time unit) as a person reads it: the number in the
// system's unit with its symbol ("400 d"), then, where a larger unit of the ladder s, h, d, yr,
// Myr, Gyr holds at least one, the time in the largest such unit ("400 d (1.1 yr)"). Model units
// have neither symbol nor ladder: the bare number. Numbers are in the C locale.
std::string elapsedTimeText(double t, const UnitSystem& units);

} // namespace gravitas
