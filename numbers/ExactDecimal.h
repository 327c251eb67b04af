#pragma once

namespace gravitas {

// printf's "%f" and "%.17g" for the magnitudes a log mostly holds, computed exactly in 128-bit
// integers: the decimal value rounded half to even, as the C library rounds. Each writes the text
// at out (at most kExactDecimalLength characters) and returns its end, or returns nullptr and
// writes nothing for a value outside its range (not finite, or too large or small), which the
// caller then formats the general way. They may write scratch digits beyond the text's end, up to
// kExactDecimalLength characters from out.
constexpr int kExactDecimalLength = 48;
char* writeFixedSixDecimals(char* out, double value);
char* writeSeventeenSignificant(char* out, double value);

} // namespace gravitas
