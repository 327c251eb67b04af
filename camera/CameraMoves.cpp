/*
 * Moves a view's camera by rewriting its position, focus, trackball rotation and tracking fields.
 * Position and focus live in the frame after the trackball's rotation, so a world point has to be
 * carried across when that rotation changes. followDistance changes nothing and only computes a
 * distance for its caller.
 */
#include "CameraMoves.h"

#include "View.h"
#include "ViewFraming.h"

#include <algorithm>
#include <cmath>

namespace gravitas {

namespace {
constexpr double kFollowMargin = 0.1;

double focusDepth(const View& view) {
    return (view.cameraFocus - view.cameraPosition).magnitude();
}
} // namespace

void zoomTowards(View& view, double x, double y, const std::optional<Vector>& target,
                 double factor) {
    double depth = focusDepth(view);
    if (target) {
        const double targetDepth = eyeCoordinates(view, *target).z;
        if (std::isfinite(targetDepth) && targetDepth > kNearPlane)
            depth = targetDepth;
    }
    const Vector centre = pointAtDepth(view, x, y, depth);
    view.cameraPosition = centre + factor * (view.cameraPosition - centre);
    view.cameraFocus = centre + factor * (view.cameraFocus - centre);
}

void showStandardView(View& view, StandardView which) {
    // Taken to world coordinates while the old rotation still holds. The same point is converted
    // back below under the new one, after trackballEnabled is set, since the conversion does
    // nothing without it.
    const Vector target = outOfTrackballFrame(view, view.cameraFocus);
    double distance = focusDepth(view);
    // Written as a negation so that NaN is caught as well.
    if (!(distance > 0.0) || !std::isfinite(distance))
        distance = 400.0;
    // The trackball's matrix is the transpose of the quaternion's usual one: these carry the
    // world's axes onto the screen's as the comment of each view says.
    const double h = std::sqrt(0.5);
    switch (which) {
    case StandardView::Top:
        view.trackball->rotation.set(1.0, 0.0, 0.0, 0.0);
        break;
    case StandardView::Front:
        view.trackball->rotation.set(h, h, 0.0, 0.0);
        break;
    case StandardView::Side:
        view.trackball->rotation.set(0.5, 0.5, 0.5, 0.5);
        break;
    }
    view.trackballEnabled = true;
    view.trackBody = false;
    view.trackCenterOfMass = false;
    view.cameraFocus = intoTrackballFrame(view, target);
    view.cameraPosition = view.cameraFocus + Vector(0.0, 0.0, distance);
}

void resetCamera(View& view) {
    view.cameraPosition = Vector(0.0, 0.0, 400.0);
    view.cameraFocus = Vector();
    view.trackball->rotation.set(1.0, 0.0, 0.0, 0.0);
    view.trackBody = false;
    view.trackCenterOfMass = false;
    view.autoDistance = 200.0;
    view.keepAllFramed = false;
}

double followDistance(const View& view, double reach) {
    const FrustumSlopes k = frustumSlopes(view);
    const double s = std::min(k.x, k.y) * (1.0 - kFollowMargin);
    const double r = std::abs(reach);
    // A sphere touches a side of slope s at distance r * sqrt(1 + s * s) / s: in a square view s
    // is about 0.373, so a reach of 100 gives about 286. The second term keeps small spheres
    // beyond the near plane.
    return std::max(r * std::sqrt(1.0 + s * s) / s, r + 2.0 * kNearPlane);
}

} // namespace gravitas
