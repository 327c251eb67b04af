/*
 * Derives the drawing scale from how far the camera stands from its focus.
 */
#include "SceneScale.h"

#include "View.h"

#include <cmath>

using namespace gravitas;

namespace {
constexpr double kUnscaledDistance = 1e6;
} // namespace

double sceneScale(const View& view) {
    const double distance = (view.cameraFocus - view.cameraPosition).magnitude();
    if (!(distance > kUnscaledDistance) || !std::isfinite(distance))
        return 1.0;
    // Rounded up: 4.5e12 gives 4.5e6, whose logarithm 6.65 becomes 7, hence 1e7.
    return std::pow(10.0, std::ceil(std::log10(distance / kUnscaledDistance)));
}
