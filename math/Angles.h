#pragma once

namespace gravitas {

// Degree/radian conversions with the decimal factor 57.2957795 that documents and palettes share.
inline double degreesToRadians(double d) {
    return d / 57.2957795;
}
inline double radiansToDegrees(double r) {
    return 57.2957795 * r;
}

} // namespace gravitas
