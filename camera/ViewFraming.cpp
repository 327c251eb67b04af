/*
 * Converts between world, trackball, eye and viewport coordinates, and places the camera with the
 * result. World points first go through the trackball's rotation, then onto the camera's axes,
 * which come from position and focus; results meant for the world take the way back. The frustum's
 * slopes depend on the trackball's size, so that has to be current before framing or picking.
 * frameSpheres is the one function here that changes the view.
 */
#include "ViewFraming.h"

#include "View.h"

#include <algorithm>
#include <cmath>

namespace gravitas {

namespace {
constexpr double kFrameMargin = 0.1;

bool finite(const Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

// The trackball's rotation as the viewport multiplies it onto the model-view (column-major).
Vector intoTrackballFrame(const View& view, const Vector& p) {
    if (!view.trackballEnabled)
        return p;
    const auto m = view.trackball->rotationMatrix();
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z,
            m[2] * p.x + m[6] * p.y + m[10] * p.z};
}

Vector outOfTrackballFrame(const View& view, const Vector& p) {
    if (!view.trackballEnabled)
        return p;
    // The transpose of the matrix used above, which for a rotation is its inverse.
    const auto m = view.trackball->rotationMatrix();
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[4] * p.x + m[5] * p.y + m[6] * p.z,
            m[8] * p.x + m[9] * p.y + m[10] * p.z};
}

CameraAxes cameraAxes(const View& view) {
    Vector forward = (view.cameraFocus - view.cameraPosition).normalized();
    // Camera and focus in the same place give no direction; the line of sight of a new view, along
    // -z, stands in.
    if (forward.isZero())
        forward = Vector(0.0, 0.0, -1.0);
    const Vector right = forward.cross(viewUp(forward)).normalized();
    return {right, right.cross(forward), forward};
}

FrustumSlopes frustumSlopes(const View& view) {
    const double t = frustumHalfTangent();
    const Trackball& tb = *view.trackball;
    const double a = tb.width > 0.0 && tb.height > 0.0
                         ? static_cast<float>(tb.width) / static_cast<float>(tb.height)
                         : 1.0;
    // The shorter side keeps the 45 degrees and the longer one widens: 800 x 600 gives slopes of
    // about 0.552 and 0.414, 600 x 800 the same two swapped.
    return a >= 1.0 ? FrustumSlopes{a * t, t} : FrustumSlopes{t, t / a};
}

double frustumHalfTangent() {
    return std::tan(22.5 * 3.14159265 / 180.0);
}

Vector viewUp(const Vector& forward) {
    // The squares are compared, so 1e-12 means a sideways part of up to a millionth of the
    // vertical one. There the cross product of forward with +y would vanish and leave cameraAxes
    // without a right axis.
    if (forward.x * forward.x + forward.z * forward.z <= 1e-12 * (forward.y * forward.y))
        return Vector(0.0, 0.0, forward.y < 0.0 ? -1.0 : 1.0);
    return Vector(0.0, 1.0, 0.0);
}

Vector eyeCoordinates(const View& view, const Vector& point) {
    const CameraAxes axes = cameraAxes(view);
    const Vector d = intoTrackballFrame(view, point) - view.cameraPosition;
    return {d.dot(axes.right), d.dot(axes.up), d.dot(axes.forward)};
}

Vector pointAtDepth(const View& view, double x, double yt, double depth) {
    const Trackball& tb = *view.trackball;
    const bool sized = tb.width > 0.0 && tb.height > 0.0;
    const double nx = sized ? (2.0 * x - tb.width) / tb.width : 0.0;
    const double ny = sized ? (tb.height - 2.0 * yt) / tb.height : 0.0;
    const CameraAxes axes = cameraAxes(view);
    const FrustumSlopes k = frustumSlopes(view);
    // The forward part of the ray is exactly 1, so scaling by depth gives a point at that depth,
    // not at that distance. At the middle of the right edge of an 800 x 600 view, depth 100 lies
    // about 55.2 to the right of the axis.
    const Vector ray = axes.forward + (nx * k.x) * axes.right + (ny * k.y) * axes.up;
    return view.cameraPosition + depth * ray;
}

Vector pointOnFocusPlane(const View& view, double x, double yt) {
    return outOfTrackballFrame(
        view, pointAtDepth(view, x, yt, (view.cameraFocus - view.cameraPosition).magnitude()));
}

Vector viewingDirection(const View& view) {
    return outOfTrackballFrame(view, cameraAxes(view).forward);
}

// The side tests are multiplied out by sqrt(1 + s * s) to spare a division. In a square view
// without margin, a centre on the axis at depth 100 is about 38.3 from each side, so a radius of
// 38 passes and 39 does not.
bool insideView(const View& view, const Vector& centre, double radius, double margin) {
    const Vector e = eyeCoordinates(view, centre);
    const FrustumSlopes k = frustumSlopes(view);
    const double sx = k.x * (1.0 - margin);
    const double sy = k.y * (1.0 - margin);
    // Distance from the centre to each side plane of the frustum, inwards positive.
    const bool sides = sx * e.z - std::abs(e.x) >= radius * std::sqrt(1.0 + sx * sx) &&
                       sy * e.z - std::abs(e.y) >= radius * std::sqrt(1.0 + sy * sy);
    return sides && e.z - radius >= kNearPlane && e.z + radius <= kFarPlane;
}

bool frameSpheres(View& view, const std::vector<Sphere>& spheres) {
    const CameraAxes axes = cameraAxes(view);
    const FrustumSlopes k = frustumSlopes(view);
    const double sx = k.x * (1.0 - kFrameMargin);
    const double sy = k.y * (1.0 - kFrameMargin);

    struct Placed {
        Vector eye; // right, up, forward coordinates from the frame's origin
        double radius;
    };
    std::vector<Placed> placed;
    placed.reserve(spheres.size());
    double lo[3] = {INFINITY, INFINITY, INFINITY};
    double hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (const Sphere& s : spheres) {
        if (!finite(s.centre))
            continue;
        // A radius that is not finite counts as 0, so that the body's centre is still framed.
        const double r = std::isfinite(s.radius) ? std::abs(s.radius) : 0.0;
        const Vector q = intoTrackballFrame(view, s.centre);
        const Vector e(q.dot(axes.right), q.dot(axes.up), q.dot(axes.forward));
        placed.push_back({e, r});
        const double c[3] = {e.x, e.y, e.z};
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], c[i] - r);
            hi[i] = std::max(hi[i], c[i] + r);
        }
    }
    if (placed.empty())
        return false;

    // Centred across the line of sight, then as close as the nearest-fitting sphere allows.
    const double cx = 0.5 * (lo[0] + hi[0]);
    const double cy = 0.5 * (lo[1] + hi[1]);
    double depth = INFINITY; // of the camera along the forward axis
    for (const Placed& p : placed) {
        // Distance at which the sphere just touches the shrunken side planes. A lone sphere of
        // radius 10 in a square view needs 10 * 1.067 / 0.373, about 28.6, in front of its centre.
        const double across =
            std::max((std::abs(p.eye.x - cx) + p.radius * std::sqrt(1.0 + sx * sx)) / sx,
                     (std::abs(p.eye.y - cy) + p.radius * std::sqrt(1.0 + sy * sy)) / sy);
        const double needed = std::max(across, p.radius + 2.0 * kNearPlane);
        // The smallest depth is the camera position farthest back, which suits the most demanding
        // sphere and so all the others.
        depth = std::min(depth, p.eye.z - needed);
    }
    if (!std::isfinite(depth))
        return false;

    // The view is written to only from here on, so the failing returns above leave it as it was.
    view.trackBody = false;
    view.trackCenterOfMass = false;
    view.cameraPosition = cx * axes.right + cy * axes.up + depth * axes.forward;
    // Every sphere's near side lies beyond the camera, so the focus lands in front of it and the
    // direction of view is kept.
    const double focusDistance = 0.5 * (lo[2] + hi[2]) - depth;
    view.cameraFocus = view.cameraPosition + focusDistance * axes.forward;
    // The camera has already moved by now, even when this is false.
    return hi[2] - depth <= kFarPlane;
}

Placement placementInFront(const View& view) {
    const CameraAxes axes = cameraAxes(view);
    // The lower limit also covers a camera sitting on its focus, which gives a distance of 10. At
    // 400 the radius becomes 0.05 * 400 * 0.414, about 8.3.
    const double distance =
        std::max((view.cameraFocus - view.cameraPosition).magnitude(), 10.0 * kNearPlane);
    const Vector centre = view.cameraPosition + distance * axes.forward;
    return {outOfTrackballFrame(view, centre), 0.05 * distance * frustumHalfTangent(),
            outOfTrackballFrame(view, axes.right)};
}

} // namespace gravitas
