/*
 * Holds the vector operations that need a square root or a guard against tiny values. They share
 * one threshold, and a NaN length or divisor fails the comparison and takes the same path as a
 * tiny one.
 */
#include "Vector.h"

#include <cmath>

namespace gravitas {

namespace {
constexpr double kEpsilon = 1e-12;
}

bool Vector::isZero() const {
    // Tested per component: (9e-13, 9e-13, 0) counts as zero although its magnitude, about
    // 1.3e-12, is still enough for normalized() to scale it.
    return std::abs(x) < kEpsilon && std::abs(y) < kEpsilon && std::abs(z) < kEpsilon;
}

double Vector::magnitude() const {
    return std::sqrt(x * x + y * y + z * z);
}

Vector Vector::normalized() const {
    const double m = magnitude();
    if (m > kEpsilon)
        return {x / m, y / m, z / m};
    return {};
}

Vector& Vector::operator+=(const Vector& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
}

Vector& Vector::operator-=(const Vector& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
}

Vector& Vector::operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

Vector& Vector::operator/=(double s) {
    if (std::abs(s) > kEpsilon) {
        x /= s;
        y /= s;
        z /= s;
    }
    return *this;
}

Vector operator/(const Vector& a, double s) {
    if (std::abs(s) > kEpsilon)
        return {a.x / s, a.y / s, a.z / s};
    return {};
}

} // namespace gravitas
