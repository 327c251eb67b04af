#pragma once

#include "Quaternion.h"
#include "Vector.h"

#include <array>

namespace gravitas {

// Virtual-sphere trackball: left drags in a viewport become one composed unit quaternion.
// Points are in logical pixels, x from the left edge and y down from the top edge.
class Trackball {
public:
    Quaternion rotation;
    bool dragging = false;
    bool rightDragging = false;
    double lastX = 0.0;
    double lastY = 0.0;
    double radius;
    double width = 0.0;
    double height = 0.0;
    double rightDownX = 0.0;
    double rightDownY = 0.0;

    explicit Trackball(double radius);

    void setSize(double newWidth, double newHeight);
    // click and drag are ignored while the size is zero.
    void click(double x, double y);
    void drag(double x, double y);
    void release();
    // Column-major, as glMultMatrixd reads it.
    std::array<double, 16> rotationMatrix() const;

    // Sets the rotation from (roll, pitch, yaw) in radians and keeps the angles while the rotation
    // stays the one they made: angles -> rotation -> angles is not exact, and a view saved or
    // shown unchanged gives back the angles it was given, bit for bit.
    void setAngles(const Vector& rollPitchYaw);
    // The angles last given while the rotation is still theirs, else the rotation's own.
    Vector angles() const;

    Vector projectToSphere(const Vector& point) const;
    static Quaternion rotationBetween(const Vector& from, const Vector& to);

private:
    bool hasSize() const { return width != 0.0 && height != 0.0; }

    bool hasGivenAngles_ = false;
    Vector givenAngles_;
    Quaternion rotationOfGivenAngles_;
};

} // namespace gravitas
