#pragma once

#include <string>

namespace gravitas {

// printf's "%f" and "%.17g" for the magnitudes a log mostly holds, computed exactly in 128-bit
// integers: the decimal value rounded half to even, as the C library rounds. Each returns false
// and appends nothing for a value outside its range (not finite, or too large or small), which
// the caller then formats the general way.
bool appendFixedSixDecimals(std::string& out, double value);
bool appendSeventeenSignificant(std::string& out, double value);

} // namespace gravitas
