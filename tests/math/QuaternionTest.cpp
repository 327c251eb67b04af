/*
 * Checks quaternion normalisation, multiplication and conversion to and from Euler angles,
 * together with the conversion between degrees and radians. The tests build operands from plain
 * components or from half-angle sines and cosines, apply an operation that changes the quaternion
 * in place, and compare the components. Where rounded sines and cosines enter, most comparisons
 * allow a small tolerance; the others are exact.
 */
#include "Quaternion.h"
#include "Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

Quaternion quat(double w, double x, double y, double z) {
    Quaternion q;
    q.set(w, x, y, z);
    return q;
}

// The comparison is exact, but 0 and -0 count as equal, and a component that is not a number
// fails.
void expectQuat(const Quaternion& q, double w, double x, double y, double z) {
    EXPECT_EQ(q.w, w);
    EXPECT_EQ(q.v.x, x);
    EXPECT_EQ(q.v.y, y);
    EXPECT_EQ(q.v.z, z);
}

// A turn by an angle about a unit axis has the cosine of half the angle as its scalar and the axis
// times the sine of half the angle as its vector.
Quaternion aboutZ(double angle) {
    return quat(std::cos(angle / 2), 0, 0, std::sin(angle / 2));
}

TEST(Quaternion, NewIsZeroNotIdentity) {
    const Quaternion q;
    expectQuat(q, 0, 0, 0, 0);
    EXPECT_EQ(q.magnitude(), 0.0);
}

TEST(Quaternion, Normalize) {
    struct Case {
        std::string name;
        Quaternion in;
        Quaternion expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A length of zero or one that is not a number cannot be divided by, so the result is the
    // identity. Otherwise each component is divided by the length: (0, 3, 0, 4) has length 5 and
    // becomes (0, 0.6, 0, 0.8).
    const std::vector<Case> cases = {
        {"zero", Quaternion(), quat(1, 0, 0, 0)},
        {"at threshold", quat(1e-12, 0, 0, 0), quat(1, 0, 0, 0)},
        {"scalar 2", quat(2, 0, 0, 0), quat(1, 0, 0, 0)},
        {"vector 3-0-4", quat(0, 3, 0, 4), quat(0, 0.6, 0, 0.8)},
        {"not a number", quat(nan, 1, 0, 0), quat(1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quaternion q = c.in;
        const Quaternion& yielded = q.normalize();
        // The returned reference is the object itself, normalised in place, not a copy.
        EXPECT_EQ(&yielded, &q);
        expectQuat(q, c.expected.w, c.expected.v.x, c.expected.v.y, c.expected.v.z);
    }
}

TEST(Quaternion, IdentityIsNeutralOnBothSides) {
    const Quaternion p = quat(0.5, -0.5, 0.5, 0.5);
    Quaternion left = quat(1, 0, 0, 0);
    left *= p;
    expectQuat(left, 0.5, -0.5, 0.5, 0.5);
    Quaternion right = p;
    right *= quat(1, 0, 0, 0);
    expectQuat(right, 0.5, -0.5, 0.5, 0.5);
}

// The left factor is applied last: i * j = k, but j * i = -k.
TEST(Quaternion, ProductIsHamiltonWithThisOnTheLeft) {
    Quaternion ij = quat(0, 1, 0, 0);
    ij *= quat(0, 0, 1, 0);
    expectQuat(ij, 0, 0, 0, 1);
    Quaternion ji = quat(0, 0, 1, 0);
    ji *= quat(0, 1, 0, 0);
    expectQuat(ji, 0, 0, 0, -1);
}

// The half angles add, 0.2 + 0.35 = 0.55, which is half of 1.1. x and y stay exactly zero because
// each of their terms has a zero factor.
TEST(Quaternion, RotationsAboutZAdd) {
    Quaternion q = aboutZ(0.4);
    q *= aboutZ(0.7);
    const Quaternion sum = aboutZ(1.1);
    EXPECT_NEAR(q.w, sum.w, 1e-15);
    EXPECT_EQ(q.v.x, 0.0);
    EXPECT_EQ(q.v.y, 0.0);
    EXPECT_NEAR(q.v.z, sum.v.z, 1e-15);
}

TEST(Quaternion, EulerAnglesOfIdentity) {
    Quaternion q;
    q.fromEulerAngles(0, 0, 0);
    expectQuat(q, 1, 0, 0, 0);
    const Vector angles = q.toEulerAngles();
    EXPECT_EQ(angles.x, 0.0);
    EXPECT_EQ(angles.y, 0.0);
    EXPECT_EQ(angles.z, 0.0);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        std::string name;
        double roll, pitch, yaw;
    };
    // Several triples describe the same rotation, so the same one comes back only while pitch lies
    // within a quarter turn of zero and roll and yaw within a half turn. 1.5 and 3.1 lie just
    // inside those limits, pi/2 and pi.
    const std::vector<Case> cases = {
        {"mixed", 0.3, -0.2, 1.1},
        {"roll only", -2.5, 0, 0},
        {"pitch near limit", 0, 1.5, 0},
        {"yaw near pi", 0.1, 0.2, 3.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quaternion q;
        q.fromEulerAngles(c.roll, c.pitch, c.yaw);
        EXPECT_NEAR(q.magnitude(), 1.0, 1e-15);
        const Vector angles = q.toEulerAngles();
        EXPECT_NEAR(angles.x, c.roll, 1e-12);
        EXPECT_NEAR(angles.y, c.pitch, 1e-12);
        EXPECT_NEAR(angles.z, c.yaw, 1e-12);
    }
}

// At a quarter-turn pitch the sine (x z - w y) * -2 rounds just past 1: the pitch is still pi/2,
// never NaN (a NaN angle saved in a document would blank the view when it is opened).
TEST(Quaternion, AQuarterTurnPitchIsHalfPiNotNaN) {
    for (const double sign : {1.0, -1.0}) {
        Quaternion q;
        // The cosine and sine of 45 degrees are both sqrt(0.5), so this is a quarter turn about y,
        // up or down by the sign.
        q.set(std::sqrt(0.5), 0, sign * std::sqrt(0.5), 0);
        const Vector angles = q.toEulerAngles();
        EXPECT_EQ(angles.y, sign * std::numbers::pi / 2);
        EXPECT_FALSE(std::isnan(angles.x) || std::isnan(angles.z));
    }
}

// Roll is applied first, then pitch, then yaw: the product yaw * pitch * roll.
TEST(Quaternion, EulerAnglesComposeYawPitchRoll) {
    const double roll = 0.3, pitch = -0.2, yaw = 1.1;
    // Each *= puts its factor on the right, so yaw, the leftmost factor, has to come first.
    Quaternion composed = quat(std::cos(yaw / 2), 0, 0, std::sin(yaw / 2));
    composed *= quat(std::cos(pitch / 2), 0, std::sin(pitch / 2), 0);
    composed *= quat(std::cos(roll / 2), std::sin(roll / 2), 0, 0);
    Quaternion q;
    q.fromEulerAngles(roll, pitch, yaw);
    EXPECT_NEAR(q.w, composed.w, 1e-15);
    EXPECT_NEAR(q.v.x, composed.v.x, 1e-15);
    EXPECT_NEAR(q.v.y, composed.v.y, 1e-15);
    EXPECT_NEAR(q.v.z, composed.v.z, 1e-15);
}

TEST(Angles, UseTheDecimalFactor) {
    // The factor is 57.2957795 degrees to the radian, cut to nine digits, so 180 degrees comes out
    // about 7e-10 above pi.
    EXPECT_EQ(degreesToRadians(180), 3.1415926543071118);
    EXPECT_NE(degreesToRadians(180), std::numbers::pi);
    EXPECT_EQ(radiansToDegrees(degreesToRadians(90)), 90.0);
    EXPECT_EQ(radiansToDegrees(1.0), 57.2957795);
}

} // namespace
