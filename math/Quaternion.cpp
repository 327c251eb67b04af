/*
 * Composes rotations, restores their unit length and converts them to and from angles. Both
 * conversions use one order: roll about x first, then pitch about y, then yaw about z. Products
 * lose unit length by rounding, which normalize() restores.
 */
#include "Quaternion.h"

#include <algorithm>
#include <cmath>

namespace gravitas {

void Quaternion::set(double nw, double x, double y, double z) {
    w = nw;
    v.x = x;
    v.y = y;
    v.z = z;
}

double Quaternion::magnitude() const {
    return std::sqrt(w * w + v.magnitudeSquared());
}

Quaternion& Quaternion::operator*=(const Quaternion& p) {
    // Copies of both operands keep the product right while w and v are overwritten, also for q *=
    // q.
    const double qw = w, qx = v.x, qy = v.y, qz = v.z;
    const double pw = p.w, px = p.v.x, py = p.v.y, pz = p.v.z;
    w = qw * pw - px * qx - py * qy - pz * qz;
    v.x = px * qw + pw * qx + pz * qy - qz * py;
    v.y = qw * py + pw * qy + px * qz - pz * qx;
    v.z = qw * pz + qz * pw + qx * py - qy * px;
    return *this;
}

Quaternion& Quaternion::normalize() {
    const double m = magnitude();
    // Written so that a NaN length fails the test and takes the identity branch too.
    if (m > 1e-12) {
        w /= m;
        v.x /= m;
        v.y /= m;
        v.z /= m;
    } else {
        set(1.0, 0.0, 0.0, 0.0);
    }
    return *this;
}

Vector Quaternion::toEulerAngles() const {
    const double x = v.x, y = v.y, z = v.z;
    // The quaternion must have unit length: its scale cancels in the two atan2 calls but not in
    // the asin.
    const double ww = w * w, xx = x * x, yy = y * y, zz = z * z;
    const double yawSum = x * y + w * z;
    const double yaw = std::atan2(yawSum + yawSum, ((ww + xx) - yy) - zz);
    // Rounding can take the sine of a quarter-turn pitch just past 1, where asin gives NaN.
    const double pitch = std::asin(std::clamp((x * z - w * y) * -2.0, -1.0, 1.0));
    const double rollSum = y * z + w * x;
    const double roll = std::atan2(rollSum + rollSum, zz + ((ww - xx) - yy));
    return {roll, pitch, yaw};
}

void Quaternion::fromEulerAngles(double roll, double pitch, double yaw) {
    // Half angles: a roll of pi/2 alone gives w = v.x = 0.7071 and v.y = v.z = 0.
    const double cr = std::cos(0.5 * roll), sr = std::sin(0.5 * roll);
    const double cp = std::cos(0.5 * pitch), sp = std::sin(0.5 * pitch);
    const double cy = std::cos(0.5 * yaw), sy = std::sin(0.5 * yaw);
    w = cr * (cy * cp) + (sy * sp) * sr;
    v.x = (cy * cp) * sr - (sy * sp) * cr;
    v.y = cr * (cy * sp) + (sy * cp) * sr;
    v.z = (sy * cp) * cr - (cy * sp) * sr;
}

} // namespace gravitas
