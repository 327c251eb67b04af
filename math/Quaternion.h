#pragma once

#include "Vector.h"

namespace gravitas {

// Rotation quaternion (w; v.x, v.y, v.z). A new quaternion is zero, not the identity.
class Quaternion {
public:
    double w = 0.0;
    Vector v;

    void set(double w, double x, double y, double z);
    double magnitude() const;
    // Hamilton product with this quaternion on the left.
    Quaternion& operator*=(const Quaternion& p);
    // Unit length, or the identity when the length is at most 1e-12 or not a number.
    Quaternion& normalize();
    // (roll, pitch, yaw) in radians.
    Vector toEulerAngles() const;
    void fromEulerAngles(double roll, double pitch, double yaw);
};

} // namespace gravitas
