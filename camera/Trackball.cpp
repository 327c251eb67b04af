/*
 * Keeps a rotation that mouse drags build up step by step. click stores a start point scaled to
 * -1..1 across the viewport, each drag turns the rotation by the arc from the last point to the
 * new one, which becomes the next start, and release ends the sequence. angles compares the
 * rotation with the copy setAngles kept, so code that assigns rotation directly has nothing to
 * announce.
 */
#include "Trackball.h"

#include "SameBits.h"

#include <cmath>

namespace gravitas {

Trackball::Trackball(double r) : radius(r) {
    rotation.set(1.0, 0.0, 0.0, 0.0);
}

void Trackball::setSize(double newWidth, double newHeight) {
    width = newWidth;
    height = newHeight;
}

void Trackball::click(double x, double y) {
    if (!hasSize())
        return;
    // In a viewport 800 wide, x = 600 gives (1200 - 800) / 800 = 0.5; y is flipped so that up is
    // positive.
    lastX = (2 * x - width) / width;
    lastY = (height - 2 * y) / height;
    dragging = true;
}

void Trackball::drag(double x, double y) {
    if (!hasSize())
        return;
    const double nx = (2 * x - width) / width;
    const double ny = (height - 2 * y) / height;
    if (!dragging)
        return;
    const Vector a = projectToSphere(Vector(lastX, lastY, 0.0));
    const Vector b = projectToSphere(Vector(nx, ny, 0.0));
    const Quaternion q = rotationBetween(a, b);
    rotation *= q;
    rotation.normalize();
    lastX = nx;
    lastY = ny;
}

void Trackball::release() {
    dragging = false;
    lastX = 0.0;
    lastY = 0.0;
}

Vector Trackball::projectToSphere(const Vector& point) const {
    Vector p = point;
    const double d2 = p.x * p.x + p.y * p.y;
    const double r2 = radius * radius;
    // Points outside the sphere have no height on it, so they are pulled just inside its rim: with
    // radius 1, (2, 0) becomes (0.95, 0).
    if (d2 > r2) {
        const double s = (radius - 0.05) / std::sqrt(d2);
        p.x = s * p.x;
        p.y = s * p.y;
        p.z = 0.0;
    } else {
        p.z = std::sqrt(r2 - d2);
    }
    return p;
}

Quaternion Trackball::rotationBetween(const Vector& from, const Vector& to) {
    Quaternion q;
    // The dot product serves as w without halving the angle, so points 30 degrees apart on the
    // sphere give a turn of 60. The vector part is to x from, which suits the transposed matrix of
    // rotationMatrix.
    q.set(from.dot(to), from.z * to.y - from.y * to.z, from.x * to.z - from.z * to.x,
          from.y * to.x - from.x * to.y);
    q.normalize();
    return q;
}

void Trackball::setAngles(const Vector& rollPitchYaw) {
    rotation.fromEulerAngles(rollPitchYaw.x, rollPitchYaw.y, rollPitchYaw.z);
    hasGivenAngles_ = true;
    givenAngles_ = rollPitchYaw;
    rotationOfGivenAngles_ = rotation;
}

Vector Trackball::angles() const {
    if (hasGivenAngles_ && sameBits(rotation, rotationOfGivenAngles_))
        return givenAngles_;
    return rotation.toEulerAngles();
}

std::array<double, 16> Trackball::rotationMatrix() const {
    const double w = rotation.w, x = rotation.v.x, y = rotation.v.y, z = rotation.v.z;
    const double n = std::sqrt(w * w + x * x + y * y + z * z);
    // A zero quaternion gives s = 0 and so the identity matrix, not a division by zero.
    const double s = n > 0.0 ? 2.0 / n : 0.0;
    const double xs = x * s, ys = y * s, zs = z * s;
    const double wx = w * xs, wy = w * ys, wz = w * zs;
    const double xx = x * xs, xy = x * ys, xz = x * zs;
    const double yy = y * ys, yz = y * zs, zz = z * zs;
    return {1.0 - (yy + zz),
            xy - wz,
            xz + wy,
            0.0,
            xy + wz,
            1.0 - (xx + zz),
            yz - wx,
            0.0,
            xz - wy,
            yz + wx,
            1.0 - (xx + yy),
            0.0,
            0.0,
            0.0,
            0.0,
            1.0};
}

} // namespace gravitas
