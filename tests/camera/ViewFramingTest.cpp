/*
 * Checks the mapping between world points, the window and the camera, and the framing that moves
 * the camera until a set of spheres fits. eyeCoordinates is the yardstick: it gives a point's
 * offset to the right and up and its depth along the viewing direction, and window points and
 * framed spheres are measured with it. The window's size comes from the view's trackball and has
 * to be set before a pixel means anything. frameSpheres moves the camera without changing the
 * viewing direction, and its return value says whether the framing succeeded.
 */
#include "ViewFraming.h"
#include "ExpectVector.h"
#include "View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using namespace gravitas;

namespace {

TEST(ViewFraming, EyeCoordinatesFollowTheCameraAndTheTrackball) {
    View view(0);
    // The default camera at (0, 0, 400) looks down -z with +y up.
    expectVectorNear(eyeCoordinates(view, Vector(10, 20, 0)), Vector(10, 20, 400), 1e-12);
    expectVectorNear(viewingDirection(view), Vector(0, 0, -1), 1e-15);

    // This quarter turn of the trackball about x turns +y away from the camera, as
    // glMultMatrixd of the trackball's matrix does; the camera then looks along world +y.
    view.trackball->rotation.set(std::sqrt(0.5), std::sqrt(0.5), 0.0, 0.0);
    // The turn takes +y to -z, so the point lies one unit beyond the origin as the camera sees it:
    // 400 + 1.
    expectVectorNear(eyeCoordinates(view, Vector(0, 1, 0)), Vector(0, 0, 401), 1e-12);
    expectVectorNear(viewingDirection(view), Vector(0, 1, 0), 1e-12);
    view.trackballEnabled = false;
    expectVectorNear(eyeCoordinates(view, Vector(0, 1, 0)), Vector(0, 1, 400), 1e-12);

    // Looking straight down y, -z is up on the screen.
    View down(1);
    // The viewing direction is parallel to +y, the usual up, and their cross product is zero;
    // another up vector must step in.
    down.cameraPosition = Vector(0, 50, 0);
    expectVectorNear(eyeCoordinates(down, Vector(0, 0, -3)), Vector(0, 3, 50), 1e-12);
}

// The point lies in the focus plane and projects, through the view's 45-degree frustum across
// the shorter side, back onto the window point it was taken at.
TEST(ViewFraming, APointOfTheWindowLiesOnTheFocusPlaneUnderIt) {
    const struct {
        const char* name;
        Vector camera, focus;
        Quaternion rotation;
        double width, height;
    } cases[] = {
        {"default camera, wide window", {0, 0, 400}, {}, {1, Vector()}, 560, 420},
        {"oblique camera, turned trackball, tall window",
         {50, 80, -30},
         {3, -1, 2},
         {0.8, Vector(0.2, 0.5, std::sqrt(1 - 0.64 - 0.04 - 0.25))},
         300,
         600},
    };
    const double t = frustumHalfTangent();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        View view(0);
        view.cameraPosition = c.camera;
        view.cameraFocus = c.focus;
        view.trackball->rotation = c.rotation;
        view.trackball->setSize(c.width, c.height);
        const double depth = (c.focus - c.camera).magnitude();
        // The aspect ratio in single precision, as the projection takes it.
        const double a = static_cast<float>(c.width) / static_cast<float>(c.height);
        // The shorter side keeps the slope t = tan 22.5 = 0.414 and the longer one gets more: 560
        // by 420 gives sx = 0.552 and sy = 0.414, 300 by 600 gives sx = 0.414 and sy = 0.828.
        const double sx = a >= 1 ? a * t : t, sy = a >= 1 ? t : t / a;
        const std::pair<double, double> points[] = {{0, 0}, {c.width, c.height}, {17.5, 230}};
        for (const auto& [x, yt] : points) {
            SCOPED_TRACE(x);
            const Vector e = eyeCoordinates(view, pointOnFocusPlane(view, x, yt));
            EXPECT_NEAR(e.z, depth, 1e-9 * depth);
            // x = 0 gives -sx, the left edge, and x = width gives +sx; 17.5 of 560 gives -0.9375 *
            // 0.552 = -0.518. The next check has the sign turned, as yt counts from the top.
            EXPECT_NEAR(e.x / e.z, (2 * x / c.width - 1) * sx, 1e-12);
            EXPECT_NEAR(e.y / e.z, (1 - 2 * yt / c.height) * sy, 1e-12);
        }
        // The middle of the window shows the focus.
        const Vector middle = pointOnFocusPlane(view, c.width / 2, c.height / 2);
        expectVectorNear(eyeCoordinates(view, middle), Vector(0, 0, depth), 1e-9 * depth);
    }
    // With no size there is no pixel to project, so the focus itself comes back; the trackball is
    // off, so it needs no turning.
    View unsized(1);
    unsized.cameraFocus = Vector(1, 2, 3);
    unsized.trackballEnabled = false;
    expectVector(pointOnFocusPlane(unsized, 10, 10), Vector(1, 2, 3));
}

// A row gives the leading members and leaves the rest at these defaults: the default camera, no
// rotation and a wide window.
struct Case {
    const char* name;
    std::vector<Sphere> spheres;
    Vector camera{0, 0, 400};
    Vector focus{0, 0, 0};
    Quaternion rotation{1, Vector()};
    double width = 560, height = 420;
    bool tracking = false;
};

TEST(ViewFraming, EveryFiniteSphereFitsWithTheMarginAndTheDirectionStays) {
    const double nan = std::nan("");
    const Case cases[] = {
        {"one body of radius 1 at the origin", {{Vector(0, 0, 0), 1}}},
        {"a point body", {{Vector(3, -2, 7), 0}}},
        {"bodies behind the camera", {{Vector(0, 0, 900), 5}, {Vector(40, 0, 1200), 2}}},
        {"far off to the side", {{Vector(1e6, 0, 0), 10}, {Vector(1e6 + 50, 30, 0), 1}}},
        {"solar-system scale, tall window",
         {{Vector(0, 0, 0), 0.2}, {Vector(30, 1, 0), 0.35}, {Vector(-5, -2, 0.1), 0.5}},
         Vector(0, 0, 400),
         Vector(),
         Quaternion{1, Vector()},
         300,
         600},
        {"tilted trackball and oblique camera",
         {{Vector(1, 2, 3), 0.5}, {Vector(-4, 1, -2), 1}, {Vector(2, -3, 1), 0.1}},
         Vector(50, 80, -30),
         Vector(1, 1, 1),
         Quaternion{0.8, Vector(0.36, 0.48, 0.0)}},
        {"looking straight down y",
         {{Vector(0, 0, 0), 1}, {Vector(5, 0, 5), 1}},
         Vector(0, 100, 0),
         Vector()},
        {"a tracking view",
         {{Vector(10, 0, 0), 1}, {Vector(-10, 0, 0), 1}},
         Vector(0, 0, 400),
         Vector(),
         Quaternion{1, Vector()},
         560,
         420,
         true},
        {"non-finite positions are left out",
         {{Vector(1, 1, 1), 1}, {Vector(nan, 0, 0), 1}, {Vector(0, INFINITY, 0), 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View view(0);
        view.cameraPosition = c.camera;
        view.cameraFocus = c.focus;
        view.trackball->rotation = c.rotation;
        view.trackball->rotation.normalize();
        view.trackball->setSize(c.width, c.height);
        view.trackBody = c.tracking;
        view.trackCenterOfMass = c.tracking;
        const Vector direction = viewingDirection(view);

        EXPECT_TRUE(frameSpheres(view, c.spheres));
        EXPECT_FALSE(view.trackBody);
        EXPECT_FALSE(view.trackCenterOfMass);
        expectVectorNear(viewingDirection(view), direction, 1e-12);
        bool touchesTheMargin = false;
        for (const Sphere& s : c.spheres) {
            if (!std::isfinite(s.centre.x + s.centre.y + s.centre.z))
                continue;
            // 0.0999 and, below, 0.1001 bracket a margin of 0.1. Each finite sphere has to pass
            // the first, while one that fails the second, or whose near surface is about two near
            // planes away, is enough to show that the camera is no further off than needed.
            EXPECT_TRUE(insideView(view, s.centre, s.radius, 0.0999));
            touchesTheMargin |=
                !insideView(view, s.centre, s.radius, 0.1001) ||
                eyeCoordinates(view, s.centre).z - s.radius < 2.0 * kNearPlane + 1e-9;
        }
        // As close as the margin (or, for a small system, the near plane) allows, not merely
        // far away.
        EXPECT_TRUE(touchesTheMargin);
    }
}

TEST(ViewFraming, NothingToFrameLeavesTheViewAsItWas) {
    for (const std::vector<Sphere>& spheres :
         {std::vector<Sphere>{}, std::vector<Sphere>{{Vector(std::nan(""), 0, 0), 1}}}) {
        View view(0);
        // Switched on so that a change made before giving up would show: tracking has to go on
        // when nothing was framed.
        view.trackBody = true;
        EXPECT_FALSE(frameSpheres(view, spheres));
        EXPECT_TRUE(view.trackBody);
        EXPECT_EQ(view.cameraPosition.z, 400.0);
    }
}

TEST(ViewFraming, BeyondTheFarPlaneIsReported) {
    View view(0);
    // These spheres are finite, so false has another cause here than in the test above: a pair
    // 1e11 apart needs a camera distance beyond the far plane.
    EXPECT_FALSE(frameSpheres(view, {{Vector(0, 0, 0), 1}, {Vector(1e11, 0, 0), 1}}));
}

} // namespace
