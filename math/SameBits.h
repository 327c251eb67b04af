#pragma once

#include "Quaternion.h"
#include "Vector.h"

#include <bit>
#include <cstdint>

namespace gravitas {

// Equality of stored values bit for bit: an edit from 0 to -0 or between two NaNs is a change,
// and a value equal to the one before is none.
inline bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
inline bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool sameBits(const Vector& a, const Vector& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
inline bool sameBits(const Quaternion& a, const Quaternion& b) {
    return sameBits(a.w, b.w) && sameBits(a.v, b.v);
}
inline bool sameBits(const float (&a)[3], const float (&b)[3]) {
    return sameBits(a[0], b[0]) && sameBits(a[1], b[1]) && sameBits(a[2], b[2]);
}

} // namespace gravitas
