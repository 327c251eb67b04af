#pragma once

#include "ListStorable.h"

namespace gravitas {

// Three-component double vector. Divisions by a scalar of magnitude at most 1e-12 do not divide:
// the plain quotient is the zero vector, the compound one leaves its operand unchanged.
class Vector : public ListStorable {
public:
    double x;
    double y;
    double z;

    Vector() : x(0.0), y(0.0), z(0.0) {}
    explicit Vector(double s) : x(s), y(s), z(s) {}
    Vector(double x, double y, double z) : x(x), y(y), z(z) {}
    Vector(const Vector&) = default;
    Vector& operator=(const Vector&) = default;

    void zero() { x = y = z = 0.0; }
    bool isZero() const;
    double dot(const Vector& b) const { return x * b.x + y * b.y + z * b.z; }
    Vector cross(const Vector& b) const {
        return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }
    double magnitudeSquared() const { return x * x + y * y + z * z; }
    double magnitude() const;
    Vector normalized() const;

    Vector& operator+=(const Vector& b);
    Vector& operator-=(const Vector& b);
    Vector& operator*=(double s);
    Vector& operator/=(double s);
};

inline Vector operator+(const Vector& a, const Vector& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector operator-(const Vector& a, const Vector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector operator*(double s, const Vector& a) {
    return {s * a.x, s * a.y, s * a.z};
}
inline Vector operator*(const Vector& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
Vector operator/(const Vector& a, double s);

} // namespace gravitas
