/*
 * Checks how the camera moves on a wheel zoom, a standard view, a reset and while following, by
 * reading back where world points end up in the view. pixelOf and pointAt are inverses at a given
 * eye depth: a test picks a pixel, gets the world point under it, moves the camera and asks for
 * the point's pixel again. Both read the view's present camera, rotation and size, so a target
 * must be computed before the move and the size set before either is called.
 */
#include "CameraMoves.h"
#include "ExpectVector.h"
#include "View.h"
#include "ViewFraming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace gravitas;

namespace {

// Where the view shows a world point, in logical pixels with y down.
struct Pixel {
    double x, y;
};
Pixel pixelOf(const View& view, const Vector& p) {
    // The slope times the depth is half the width seen there, so e.x = e.z * k.x in a 400-pixel
    // view gives 200 * (1 + 1) = 400, the right edge. The y term is subtracted because eye y grows
    // upwards and pixels grow downwards.
    const Vector e = eyeCoordinates(view, p);
    const FrustumSlopes k = frustumSlopes(view);
    const double w = view.trackball->width, h = view.trackball->height;
    return {w / 2 * (1 + e.x / (e.z * k.x)), h / 2 * (1 - e.y / (e.z * k.y))};
}

// The world point on the line of sight through a pixel at an eye depth.
Vector pointAt(const View& view, Pixel px, double depth) {
    const CameraAxes a = cameraAxes(view);
    const FrustumSlopes k = frustumSlopes(view);
    const double w = view.trackball->width, h = view.trackball->height;
    // Both run from -1 to 1 with y up: the cursor (500, 40) in a 560 by 420 view gives nx = 440 /
    // 560 = 0.786 and ny = 340 / 420 = 0.81.
    const double nx = (2 * px.x - w) / w, ny = (h - 2 * px.y) / h;
    // cameraPosition and the axes lie in the trackball's frame, while eyeCoordinates takes world
    // points, so the sum has to be turned back.
    return outOfTrackballFrame(
        view, view.cameraPosition + depth * (a.forward + nx * k.x * a.right + ny * k.y * a.up));
}

TEST(CameraMoves, WheelZoomKeepsThePointUnderTheCursorWhereItIs) {
    struct Case {
        const char* name;
        double width, height;
        Quaternion rotation;
        Pixel cursor;
        std::optional<double> bodyDepth; // none: the focus plane
        double factor;
    } cases[] = {
        {"wide, focus plane, in", 560, 420, {1, Vector()}, {500, 40}, std::nullopt, 0.9},
        {"tall, focus plane, out", 300, 500, {1, Vector()}, {20, 480}, std::nullopt, 1.1},
        {"body nearer than the focus", 560, 420, {1, Vector()}, {100, 300}, 150.0, 0.9},
        {"body beyond the focus, rotated",
         560,
         420,
         {0.8, Vector(0.36, 0.48, 0.0)},
         {400, 100},
         900.0,
         0.9},
        {"many notches out", 400, 400, {0.6, Vector(0, 0, 0.8)}, {390, 5}, 40.0, std::pow(1.1, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view(0);
        view.cameraPosition = Vector(30, -20, 400);
        view.cameraFocus = Vector(10, 5, -60);
        view.trackball->rotation = c.rotation;
        view.trackball->setSize(c.width, c.height);
        const double distance = (view.cameraFocus - view.cameraPosition).magnitude();
        const Vector look = viewingDirection(view);
        const double depth = c.bodyDepth.value_or(distance);
        const Vector target = pointAt(view, c.cursor, depth);
        zoomTowards(view, c.cursor.x, c.cursor.y,
                    c.bodyDepth ? std::optional<Vector>(target) : std::nullopt, c.factor);
        const Pixel after = pixelOf(view, target);
        EXPECT_NEAR(after.x, c.cursor.x, 1e-6);
        EXPECT_NEAR(after.y, c.cursor.y, 1e-6);
        // The zoom scales the target's depth as well as keeping its pixel: a body 150 deep ends at
        // 0.9 * 150 = 135.
        EXPECT_NEAR(eyeCoordinates(view, target).z, c.factor * depth, 1e-9 * depth);
        // The focus distance takes the same factor even when the body's depth differs, here 461.11
        // to 415.0 for 0.9.
        EXPECT_NEAR((view.cameraFocus - view.cameraPosition).magnitude(), c.factor * distance,
                    1e-9 * distance);
        expectVectorNear(viewingDirection(view), look, 1e-12);
    }
}

// At the middle of the view, on the focus plane, the wheel zooms as it always did.
TEST(CameraMoves, ZoomAtTheMiddleOfTheFocusPlaneMovesOnlyTheCamera) {
    View view(0);
    view.trackball->setSize(400, 300);
    zoomTowards(view, 200, 150, std::nullopt, 0.9);
    expectVectorNear(view.cameraPosition, Vector(0, 0, 360), 1e-12);
    expectVectorNear(view.cameraFocus, Vector(), 1e-12);
    // A body behind the camera gives no depth: the focus plane serves.
    zoomTowards(view, 200, 150, Vector(0, 0, 500), 1.1);
    // 360 * 1.1 = 396: the distance left by the first zoom is scaled, and the body at z = 500,
    // behind the camera at 360, has no say.
    expectVectorNear(view.cameraPosition, Vector(0, 0, 396), 1e-12);
}

TEST(CameraMoves, StandardViewsShowTheWorldAxesTheWayTheirNamesSay) {
    struct Case {
        const char* name;
        StandardView which;
        // World directions of length one, with right x up = towardCamera in each row, as a view
        // that does not mirror needs.
        Vector right, up, towardCamera;
    } cases[] = {
        {"top", StandardView::Top, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"front", StandardView::Front, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {"side", StandardView::Side, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view(0);
        view.trackball->setSize(400, 300);
        view.trackball->rotation.set(0.8, 0.0, 0.6, 0.0);
        view.cameraFocus = Vector(5, 6, 7);
        view.cameraPosition = Vector(5, 6, 257);
        view.trackBody = true;
        // Must be taken before the view changes: under another rotation the same focus stands for
        // another world point.
        const Vector target = outOfTrackballFrame(view, view.cameraFocus);
        showStandardView(view, c.which);
        EXPECT_FALSE(view.trackBody);
        // The same world point in the middle, from as far away.
        expectVectorNear(eyeCoordinates(view, target), Vector(0, 0, 250), 1e-9);
        expectVectorNear(eyeCoordinates(view, target + c.right), Vector(1, 0, 250), 1e-9);
        expectVectorNear(eyeCoordinates(view, target + c.up), Vector(0, 1, 250), 1e-9);
        expectVectorNear(eyeCoordinates(view, target + c.towardCamera), Vector(0, 0, 249), 1e-9);
    }
}

TEST(CameraMoves, ResetGivesTheCameraOfANewView) {
    View view(0);
    view.cameraPosition = Vector(1, 2, 3);
    view.cameraFocus = Vector(4, 5, 6);
    view.trackball->rotation.set(0.6, 0.8, 0.0, 0.0);
    view.trackCenterOfMass = true;
    view.autoDistance = 7;
    view.keepAllFramed = true;
    resetCamera(view);
    const View fresh(1);
    expectVector(view.cameraPosition, fresh.cameraPosition);
    expectVector(view.cameraFocus, fresh.cameraFocus);
    EXPECT_EQ(view.trackball->rotation.w, 1.0);
    expectVector(view.trackball->rotation.v, Vector());
    EXPECT_FALSE(view.trackCenterOfMass);
    EXPECT_EQ(view.autoDistance, fresh.autoDistance);
    EXPECT_FALSE(view.keepAllFramed);
}

// A sphere of that reach about the tracked point fits inside the margin, and only just.
TEST(CameraMoves, FollowDistanceFitsTheReachWithTheMargin) {
    for (const auto& [width, height] : {std::pair{560.0, 420.0}, std::pair{300.0, 500.0}}) {
        SCOPED_TRACE(width);
        View view(0);
        view.trackball->setSize(width, height);
        const double d = followDistance(view, 50.0);
        view.cameraPosition = Vector(0, 0, d);
        // The two margins bracket 0.1: at this distance the sphere keeps 0.099 of the view free
        // but not 0.11, so neither a shorter nor a much longer distance passes.
        EXPECT_TRUE(insideView(view, Vector(), 50.0, 0.099));
        EXPECT_FALSE(insideView(view, Vector(), 50.0, 0.11));
    }
    View view(0);
    // Without a floor, a reach of 0 would put the camera on the tracked point.
    EXPECT_GE(followDistance(view, 0.0), 2.0 * kNearPlane);
}

} // namespace
