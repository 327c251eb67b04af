#pragma once

#include "Vector.h"

#include <vector>

namespace gravitas {

class View;

// The fixed projection of every view: a 45-degree frustum across the shorter side of the
// viewport between these planes.
inline constexpr double kNearPlane = 1.0;
inline constexpr double kFarPlane = 1e10;
// tan 22.5 degrees, as the viewport's projection computes it.
double frustumHalfTangent();

// The camera's up direction for a line of sight: +y, except (almost) straight along y, where
// the limit of the view seen from +z serves: -z looking down, +z looking up.
Vector viewUp(const Vector& forward);

// World coordinates into the frame the camera position and focus live in, the trackball's
// rotation applied (when enabled), and back.
Vector intoTrackballFrame(const View& view, const Vector& p);
Vector outOfTrackballFrame(const View& view, const Vector& p);

// The camera's unit axes in the trackball's frame.
struct CameraAxes {
    Vector right, up, forward;
};
CameraAxes cameraAxes(const View& view);

// The slopes of the frustum's sides, |x| <= x z and |y| <= y z in eye coordinates, for the
// trackball's size (a square before it has one).
struct FrustumSlopes {
    double x, y;
};
FrustumSlopes frustumSlopes(const View& view);

// A world point in the view's eye coordinates as the viewport's model-view sets them up: x to
// the right, y up, z the depth in front of the camera (positive in front).
Vector eyeCoordinates(const View& view, const Vector& point);

// The point shown at a point of the view (logical pixels from the top-left corner of the
// trackball's size) at a depth in front of the camera, in the frame the camera lives in (after
// the trackball's rotation); on the camera's axis while the view has no size yet.
Vector pointAtDepth(const View& view, double x, double yt, double depth);

// The world point shown at a point of the view in the plane through the focus that faces the
// camera; the focus itself while the view has no size yet.
Vector pointOnFocusPlane(const View& view, double x, double yt);

// The unit world direction the camera looks along, the trackball's rotation included.
Vector viewingDirection(const View& view);

// True when the point with this radius lies wholly inside the view's frustum (its sides shrunk
// by `margin`, 0.1 for ten per cent), between the near and far planes.
bool insideView(const View& view, const Vector& centre, double radius, double margin = 0.0);

struct Sphere {
    Vector centre;
    double radius = 0.0;
};

// Stops tracking and moves the camera, keeping the direction it looks in, so that every sphere
// fits in the view with a 10 % margin; the focus goes to the middle of their depth. Spheres with
// a position that is not finite are left out; with none left the view is unchanged. False when
// nothing was framed or the spheres reach beyond the far plane.
bool frameSpheres(View& view, const std::vector<Sphere>& spheres);

// Where a new body shows as a disc in the view: on the line of sight at the focus (at least a
// little beyond the near plane), in world coordinates, with a radius of a twentieth of the
// view's half height there; `right` is the world direction of the view's right.
struct Placement {
    Vector centre;
    double radius;
    Vector right;
};
Placement placementInFront(const View& view);

} // namespace gravitas
