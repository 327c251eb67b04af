/*
 * Drives a Trackball through its window-coordinate calls and checks the rotation that results. A
 * size must be set before a click can start a drag; each drag then adds the turn from the last
 * point to the new one, and release ends it. rotationMatrix hands the rotation out as a
 * column-major matrix, which rotatePoint applies so that a test can follow a point of the near
 * side. Exact comparisons stand where nothing may change, tolerances where rounding enters.
 */
#include "Trackball.h"

#include "ExpectVector.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

constexpr std::array<double, 16> kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void expectRotation(const Trackball& t, double w, double x, double y, double z) {
    EXPECT_EQ(t.rotation.w, w);
    EXPECT_EQ(t.rotation.v.x, x);
    EXPECT_EQ(t.rotation.v.y, y);
    EXPECT_EQ(t.rotation.v.z, z);
}

// Applies the column-major matrix to a point.
Vector rotatePoint(const std::array<double, 16>& m, const Vector& p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z,
            m[2] * p.x + m[6] * p.y + m[10] * p.z};
}

TEST(Trackball, NewTrackballIsTheIdentity) {
    const Trackball t(1.0);
    expectRotation(t, 1, 0, 0, 0);
    EXPECT_EQ(t.rotationMatrix(), kIdentity);
    EXPECT_FALSE(t.dragging);
    EXPECT_FALSE(t.rightDragging);
    EXPECT_EQ(t.width, 0.0);
    EXPECT_EQ(t.height, 0.0);
}

// From the centre to halfway towards the right edge: a = (0, 0, 1), b = (0.5, 0, cos 30deg).
TEST(Trackball, DragToTheRightTurnsTheNearSideRight) {
    Trackball t(1.0);
    t.setSize(400, 400);
    t.click(200, 200);
    t.drag(300, 200);
    // The arc from a to b is 30 degrees, since sin 30 = 0.5, but w holds the cosine of half the
    // turn: the turn is 60 degrees, twice the arc. That puts the near point at x = sin 60 = 0.866
    // and z = cos 60 = 0.5.
    EXPECT_NEAR(t.rotation.w, std::cos(std::numbers::pi / 6), 1e-15);
    EXPECT_EQ(t.rotation.v.x, 0.0);
    EXPECT_NEAR(t.rotation.v.y, -0.5, 1e-15);
    EXPECT_EQ(t.rotation.v.z, 0.0);
    const Vector moved = rotatePoint(t.rotationMatrix(), Vector(0, 0, 1));
    EXPECT_NEAR(moved.x, std::sin(std::numbers::pi / 3), 1e-15);
    EXPECT_NEAR(moved.y, 0.0, 1e-15);
    EXPECT_NEAR(moved.z, 0.5, 1e-15);
}

TEST(Trackball, DragUpTurnsTheNearSideUp) {
    Trackball t(1.0);
    t.setSize(300, 200);
    t.click(150, 100);
    t.drag(150, 50);
    const Vector moved = rotatePoint(t.rotationMatrix(), Vector(0, 0, 1));
    EXPECT_NEAR(moved.x, 0.0, 1e-15);
    EXPECT_GT(moved.y, 0.5);
}

TEST(Trackball, InputThatDoesNotRotate) {
    struct Case {
        std::string name;
        void (*act)(Trackball&);
    };
    const std::vector<Case> cases = {
        {"drag without click",
         [](Trackball& t) {
             t.setSize(400, 400);
             t.drag(300, 100);
         }},
        {"drag after release",
         [](Trackball& t) {
             t.setSize(400, 400);
             t.click(200, 200);
             t.release();
             t.drag(300, 100);
         }},
        {"drag to the same point",
         [](Trackball& t) {
             // Start and end are the same vector, whose cross product with itself is zero: there
             // is no axis to turn about.
             t.setSize(400, 400);
             t.click(250, 120);
             t.drag(250, 120);
         }},
        {"no size",
         [](Trackball& t) {
             // Width and height are still 0, and scaling a pixel by them would divide by zero.
             t.click(200, 200);
             t.drag(300, 100);
         }},
        {"zero width",
         [](Trackball& t) {
             t.setSize(0, 400);
             t.click(0, 200);
             t.drag(0, 100);
         }},
        {"zero height",
         [](Trackball& t) {
             t.setSize(400, 0);
             t.click(200, 0);
             t.drag(300, 0);
         }},
        {"size lost while dragging",
         [](Trackball& t) {
             t.setSize(400, 400);
             t.click(200, 200);
             // The drag began with a good size, so a check in click is not enough; drag has to
             // look at the size too.
             t.setSize(0, 0);
             t.drag(300, 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trackball t(1.0);
        c.act(t);
        expectRotation(t, 1, 0, 0, 0);
        // A NaN or infinity kept here would spoil the next drag even though this rotation stayed
        // right.
        EXPECT_TRUE(std::isfinite(t.lastX));
        EXPECT_TRUE(std::isfinite(t.lastY));
    }
}

TEST(Trackball, ClickWithoutSizeDoesNotStartADrag) {
    Trackball t(1.0);
    t.click(10, 10);
    EXPECT_FALSE(t.dragging);
}

TEST(Trackball, ReleaseEndsTheDragAndClearsTheLastPoint) {
    Trackball t(1.0);
    t.setSize(640, 480);
    t.click(10, 20);
    EXPECT_TRUE(t.dragging);
    EXPECT_NE(t.lastX, 0.0);
    t.release();
    EXPECT_FALSE(t.dragging);
    EXPECT_EQ(t.lastX, 0.0);
    EXPECT_EQ(t.lastY, 0.0);
}

TEST(Trackball, ProjectToSphere) {
    struct Case {
        std::string name;
        Vector point;
        Vector expected;
    };
    // The corner (1, 1) is 1.414 from the centre, outside the rim, and is scaled to length 0.95:
    // 0.95 / 1.414 = 0.672 for each coordinate, with z left at 0. A length of exactly 1 is kept,
    // and inside the rim z = sqrt(1 - 0.36) = 0.8 lifts the point onto the sphere.
    const double s = 0.95 / std::sqrt(2.0);
    const std::vector<Case> cases = {
        {"centre", Vector(0, 0, 0), Vector(0, 0, 1)},
        {"top-right corner pulled in", Vector(1, 1, 0), Vector(s, s, 0)},
        {"on the rim, not pulled in", Vector(1, 0, 0), Vector(1, 0, 0)},
        {"inside", Vector(0.6, 0, 0), Vector(0.6, 0, 0.8)},
    };
    const Trackball t(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector p = t.projectToSphere(c.point);
        EXPECT_NEAR(p.x, c.expected.x, 1e-15);
        EXPECT_NEAR(p.y, c.expected.y, 1e-15);
        EXPECT_NEAR(p.z, c.expected.z, 1e-15);
    }
}

// Each drag event adds its own short rotation, so the path matters, and the rotation stays unit.
TEST(Trackball, ManySmallDragsStayUnitLength) {
    Trackball t(1.0);
    t.setSize(800, 600);
    t.click(400, 300);
    for (int i = 1; i <= 500; ++i)
        t.drag(400 + 300 * std::sin(i * 0.05), 300 + 250 * std::sin(i * 0.031));
    // 500 products of rounded quaternions could drift further than this tolerance of a few
    // last-place units unless the length is restored on the way.
    EXPECT_NEAR(t.rotation.magnitude(), 1.0, 1e-15);
    const auto m = t.rotationMatrix();
    const Vector x = rotatePoint(m, Vector(1, 0, 0));
    EXPECT_NEAR(x.magnitude(), 1.0, 1e-14);
}

TEST(Trackball, RotationFromZeroEulerAnglesIsTheIdentity) {
    Trackball t(1.0);
    t.rotation.fromEulerAngles(0, 0, 0);
    expectRotation(t, 1, 0, 0, 0);
    EXPECT_EQ(t.rotationMatrix(), kIdentity);
}

// Angles -> quaternion -> angles is not exact (-0.4 comes back as -0.39999999999999997): the
// angles given are kept while the rotation is theirs, and a moved rotation gives its own.
TEST(Trackball, GivenAnglesComeBackBitForBitWhileTheRotationIsTheirs) {
    Trackball t(1.0);
    const Vector given(-0.4, 0.7, 2.9);
    t.setAngles(given);
    // If the round trip were exact, the next check would pass without the given angles being kept.
    ASSERT_NE(t.rotation.toEulerAngles().x, given.x) << "the fixture needs an inexact angle";
    expectVector(t.angles(), given);

    const Quaternion set = t.rotation;
    t.setSize(400, 400);
    t.click(200, 200);
    t.drag(260, 230);
    EXPECT_EQ(t.angles().x, t.rotation.toEulerAngles().x);
    EXPECT_NE(t.angles().x, given.x);
    // Brought back to the same bits (as Undo does), the rotation is the given angles' again.
    t.rotation = set;
    // The rotation was assigned directly, with no call to setAngles, so angles() has to compare
    // the rotation itself with the one the given angles made.
    expectVector(t.angles(), given);
    t.rotation.v.z = -t.rotation.v.z;
    EXPECT_NE(t.angles().z, given.z);
}

// The matrix is read column by column: it is the rotation by the conjugate of the quaternion.
TEST(Trackball, MatrixOfAQuarterTurnAboutZ) {
    Trackball t(1.0);
    // w = z = cos 45 = sin 45 is a turn of 90 degrees. The quaternion itself would carry +x to +y;
    // its conjugate carries it to -y.
    t.rotation.set(std::sqrt(0.5), 0, 0, std::sqrt(0.5));
    const Vector moved = rotatePoint(t.rotationMatrix(), Vector(1, 0, 0));
    EXPECT_NEAR(moved.x, 0.0, 1e-15);
    EXPECT_NEAR(moved.y, -1.0, 1e-15);
    EXPECT_NEAR(moved.z, 0.0, 1e-15);
}

TEST(Trackball, ZeroQuaternionGivesTheIdentityMatrix) {
    Trackball t(1.0);
    // A quaternion of length 0 cannot be scaled to a unit one, so the matrix falls back to the
    // identity.
    t.rotation = Quaternion();
    EXPECT_EQ(t.rotationMatrix(), kIdentity);
}

} // namespace
