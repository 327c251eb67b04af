/*
 * Tests the two decisions that spare work on spheres: whether one lies wholly outside the view,
 * and how coarse a mesh its size on screen allows. Both must err towards drawing, so NaN and other
 * odd input keeps the sphere, at full detail. The coarse meshes are then checked for vertices on
 * the unit sphere, indices in range and outward winding.
 */
#include "SphereDetail.h"
#include "ViewVolume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace gravitas;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A camera at (0, 0, 400) looking at the origin through a 90-degree frustum, near 1, far 1000.
ViewVolume cameraVolume() {
    // Column-major, as GL lays matrices out: the -1 makes clip w the depth in front of the camera,
    // and the last two fractions are (far + near) / (near - far) and 2 far near / (near - far).
    const std::array<double, 16> projection{
        1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1001.0 / 999.0, -1, 0, 0, -2000.0 / 999.0, 0};
    const std::array<double, 16> modelView{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -400, 1};
    return ViewVolume(projection, modelView);
}

TEST(ViewVolume, ExcludesOnlySpheresWhollyBeyondAPlane) {
    const ViewVolume volume = cameraVolume();
    // At the origin, 400 in front of the camera, the side planes pass x = +-400 at 45 degrees:
    // a centre at x = 500 lies 100 / sqrt(2) = 70.7 outside.
    const struct {
        const char* name;
        Vector centre;
        double radius;
        bool excluded;
    } cases[] = {
        {"in the middle", {0, 0, 0}, 1, false},
        {"beyond the right plane", {500, 0, 0}, 70, true},
        {"reaching in across the right plane", {500, 0, 0}, 71, false},
        {"negative radius reaching in", {500, 0, 0}, -71, false},
        {"beyond the bottom plane", {0, -500, 0}, 70, true},
        {"behind the camera", {0, 0, 500}, 50, true},
        {"around the camera", {0, 0, 500}, 150, false},
        {"beyond the far plane", {0, 0, -700}, 10, true},
        {"NaN centre", {kNaN, 0, 0}, 1, false},
        {"NaN radius", {5000, 0, 0}, kNaN, false},
        {"infinite radius", {5000, 0, 0}, kInf, false},
    };
    // The camera looks down -z, so z = 500 is 100 behind it and 101 outside the near plane: radius
    // 50 stays out, 150 reaches in. At z = -700 the depth is 1100, 100 past the far plane.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(volume.excludes(c.centre, c.radius), c.excluded);
    }
}

TEST(SphereDetail, FullDetailForBodiesOfSomePixelsAndForOddSizes) {
    for (const double pixels : {4.0, 40.0, 1e9, kInf, 0.0, -3.0, kNaN})
        EXPECT_EQ(sphere_detail::levelFor(pixels), 0) << pixels;
    // Level 0 is the finest; as the sizes shrink the level may stay or rise, but not fall back.
    int previous = 0;
    for (const double pixels : {3.9, 2.0, 1.9, 1.0, 0.5, 1e-9}) {
        const int level = sphere_detail::levelFor(pixels);
        EXPECT_GT(level, 0) << pixels;
        EXPECT_GE(level, previous) << pixels;
        previous = level;
    }
}

TEST(SphereDetail, CoarseMeshesAreClosedUnitSpheres) {
    for (int level = 1; level < sphere_detail::kPointLevel; ++level) {
        SCOPED_TRACE(level);
        const sphere_detail::Mesh& mesh = sphere_detail::mesh(level);
        ASSERT_EQ(mesh.points.size() % 3, 0u);
        for (std::size_t i = 0; i < mesh.points.size(); i += 3)
            EXPECT_NEAR(std::hypot(mesh.points[i], mesh.points[i + 1], mesh.points[i + 2]), 1.0,
                        1e-6);
        const auto vertices = mesh.points.size() / 3;
        // Indices count vertices, not floats: index t stands for the floats 3t to 3t + 2.
        for (const unsigned t : mesh.triangles)
            EXPECT_LT(t, vertices);
        // Every triangle faces outward (front faces are counter-clockwise): the batch culls the
        // back ones.
        for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
            const float* a = &mesh.points[3 * mesh.triangles[i]];
            const float* b = &mesh.points[3 * mesh.triangles[i + 1]];
            const float* c = &mesh.points[3 * mesh.triangles[i + 2]];
            const Vector u(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
            const Vector v(c[0] - a[0], c[1] - a[1], c[2] - a[2]);
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise. For corners (1,0,0), (0,1,0), (0,0,1) it is (1,1,1), whose dot
            // product with the first is 1; swapping two corners makes it -1.
            const Vector n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
            EXPECT_GE(n.x * a[0] + n.y * a[1] + n.z * a[2], -1e-6) << i;
        }
    }
}
} // namespace
