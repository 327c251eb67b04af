#pragma once

#include "Vector.h"

#include <optional>

namespace gravitas {

class View;

// Scales the camera and its focus by `factor` about the point under the viewport point (x, y)
// (logical pixels, y down): the point on that line of sight at the eye depth of `target`, or of
// the focus when there is none or it lies behind the near plane. The point stays under the
// cursor, and the camera keeps the direction it looks in. Less than 1 zooms in.
void zoomTowards(View& view, double x, double y, const std::optional<Vector>& target,
                 double factor);

// The standard views look at the point the camera looks at, from as far as it is, with tracking
// off: Top from +z (x right, y up), Front from -y (x right, z up), Side from +x (y right, z up).
enum class StandardView { Top, Front, Side };
void showStandardView(View& view, StandardView which);

// The camera a new view starts with: at (0, 0, 400) looking at the origin, the trackball's
// rotation undone, no tracking, autoDistance 200, not framing.
void resetCamera(View& view);

// The tracking distance at which a sphere of radius `reach` about the tracked point fills the
// view up to a 10 % margin.
double followDistance(const View& view, double reach);

} // namespace gravitas
