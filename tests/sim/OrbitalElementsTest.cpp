/*
 * Orbital elements are worked out from a relative position and velocity and compared with textbook
 * values, then turned back into a state to show that the two conversions undo each other. The
 * tests also pin down the conventions for angles that a circular, equatorial or radial orbit
 * leaves undefined, and which values must then be empty or zero. Input that describes no orbit has
 * to be reported through the kind or the result code, not through a NaN. The last test applies the
 * same calculation to two bodies of a world.
 */
#include "OrbitalElements.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

using namespace gravitas;

namespace {

constexpr double kPi = std::numbers::pi;
// Stands in the tables for a quantity the orbit does not have, such as the period of a hyperbola.
const std::optional<double> kNone;

// Presence is compared first, so an empty value is never dereferenced. The failed assertion leaves
// only this helper, and the calling test goes on to the other elements. The tolerance is relative
// above 1 and absolute below: a wanted period of 17.8 allows 1.8e-11, a wanted 0 allows 1e-12.
void expectValue(const char* what, const std::optional<double>& got,
                 const std::optional<double>& want) {
    SCOPED_TRACE(what);
    ASSERT_EQ(got.has_value(), want.has_value());
    if (want) {
        EXPECT_NEAR(*got, *want, 1e-12 * std::max(1.0, std::abs(*want)));
    }
}

// Textbook orbits with mu = 1 from their state: the values, which are empty and the conventions.
TEST(OrbitalElements, TextbookOrbits) {
    // The speed at periapsis for a = 1, e = 0.5: v² = 2/r - 1/a = 2/0.5 - 1 = 3. At apoapsis, r =
    // 1.5, it is 4/3 - 1 = 1/3, hence 1 / s. The hyperbola with a = -1 at r = 1 gives 2 + 1 = 3
    // again.
    const double s = std::sqrt(3.0);
    const double radialA = 4.0 / 7.0; // 1/a = 2/r - v² = 2 - 1/4
    const struct {
        const char* name;
        Vector r, v;
        // Straight-line motion is Radial whatever its energy; only the bound flag separates
        // falling back from escaping.
        OrbitKind kind;
        // Equatorial covers both inclination 0 and pi, so the retrograde row has it set. Radial
        // rows have neither equatorial nor circular set, as they have no orbital plane.
        bool bound, equatorial, circular;
        // An equatorial orbit has its node at 0 and a circular one its periapsis argument at 0,
        // whereas a radial one has all four angles empty. A hyperbola's a is negative, so q = a (1
        // - e) = -1 * (1 - 2) = 1 stays positive. In the polar row r × v points along -x, which
        // puts the ascending node on -y, at 3 pi / 2, and the periapsis over the pole a quarter
        // turn further on.
        std::optional<double> a, e, i, node, periapsisArgument, anomaly, period, q, apo;
    } cases[] = {
        {"circular",
         {1, 0, 0},
         {0, 1, 0},
         OrbitKind::Elliptic,
         true,
         true,
         true,
         1.0,
         0.0,
         0.0,
         0.0,
         0.0,
         0.0,
         2 * kPi,
         1.0,
         1.0},
        {"circular, a quarter on",
         {0, 2, 0},
         {-std::sqrt(0.5), 0, 0},
         OrbitKind::Elliptic,
         true,
         true,
         true,
         2.0,
         0.0,
         0.0,
         0.0,
         0.0,
         kPi / 2,
         2 * kPi * std::sqrt(8.0),
         2.0,
         2.0},
        {"e = 0.5 at periapsis",
         {0.5, 0, 0},
         {0, s, 0},
         OrbitKind::Elliptic,
         true,
         true,
         false,
         1.0,
         0.5,
         0.0,
         0.0,
         0.0,
         0.0,
         2 * kPi,
         0.5,
         1.5},
        {"e = 0.5 at apoapsis, periapsis along +y",
         {0, -1.5, 0},
         {1 / s, 0, 0},
         OrbitKind::Elliptic,
         true,
         true,
         false,
         1.0,
         0.5,
         0.0,
         0.0,
         kPi / 2,
         kPi,
         2 * kPi,
         0.5,
         1.5},
        // Inclined 30 degrees, at its ascending node on the +y axis.
        {"inclined circular",
         {0, 1, 0},
         {-std::cos(kPi / 6), 0, std::sin(kPi / 6)},
         OrbitKind::Elliptic,
         true,
         false,
         true,
         1.0,
         0.0,
         kPi / 6,
         kPi / 2,
         0.0,
         0.0,
         2 * kPi,
         1.0,
         1.0},
        {"retrograde equatorial",
         {1, 0, 0},
         {0, -1, 0},
         OrbitKind::Elliptic,
         true,
         true,
         true,
         1.0,
         0.0,
         kPi,
         0.0,
         0.0,
         0.0,
         2 * kPi,
         1.0,
         1.0},
        {"polar e = 0.5 at periapsis over the pole",
         {0, 0, 0.5},
         {0, s, 0},
         OrbitKind::Elliptic,
         true,
         false,
         false,
         1.0,
         0.5,
         kPi / 2,
         3 * kPi / 2,
         kPi / 2,
         0.0,
         2 * kPi,
         0.5,
         1.5},
        {"hyperbolic e = 2 at periapsis",
         {1, 0, 0},
         {0, s, 0},
         OrbitKind::Hyperbolic,
         false,
         true,
         false,
         -1.0,
         2.0,
         0.0,
         0.0,
         0.0,
         0.0,
         kNone,
         1.0,
         kNone},
        {"parabolic",
         {1, 0, 0},
         {0, std::sqrt(2.0), 0},
         OrbitKind::Parabolic,
         false,
         true,
         false,
         kNone,
         1.0,
         0.0,
         0.0,
         0.0,
         0.0,
         kNone,
         1.0,
         kNone},
        {"radial, bound, outward",
         {1, 0, 0},
         {0.5, 0, 0},
         OrbitKind::Radial,
         true,
         false,
         false,
         radialA,
         1.0,
         kNone,
         kNone,
         kNone,
         kNone,
         2 * kPi * std::pow(radialA, 1.5),
         0.0,
         2 * radialA},
        {"radial, at rest",
         {0, 0, 3},
         {0, 0, 0},
         OrbitKind::Radial,
         true,
         false,
         false,
         1.5,
         1.0,
         kNone,
         kNone,
         kNone,
         kNone,
         2 * kPi * std::pow(1.5, 1.5),
         0.0,
         3.0},
        {"radial, escaping",
         {1, 0, 0},
         {2, 0, 0},
         OrbitKind::Radial,
         false,
         false,
         false,
         -0.5,
         1.0,
         kNone,
         kNone,
         kNone,
         kNone,
         kNone,
         0.0,
         kNone},
        {"radial, at escape speed",
         {1, 0, 0},
         {-std::sqrt(2.0), 0, 0},
         OrbitKind::Radial,
         false,
         false,
         false,
         kNone,
         1.0,
         kNone,
         kNone,
         kNone,
         kNone,
         kNone,
         0.0,
         kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OrbitalElements got = orbitalElements(c.r, c.v, 1.0);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.bound, c.bound);
        EXPECT_EQ(got.equatorial, c.equatorial);
        EXPECT_EQ(got.circular, c.circular);
        expectValue("semi-major axis", got.semiMajorAxis, c.a);
        expectValue("eccentricity", got.eccentricity, c.e);
        expectValue("inclination", got.inclination, c.i);
        expectValue("ascending node", got.ascendingNode, c.node);
        expectValue("argument of periapsis", got.argumentOfPeriapsis, c.periapsisArgument);
        expectValue("true anomaly", got.trueAnomaly, c.anomaly);
        expectValue("period", got.period, c.period);
        expectValue("periapsis", got.periapsis, c.q);
        expectValue("apoapsis", got.apoapsis, c.apo);
    }
}

// No orbit at all: every value empty, never a NaN or an infinity.
TEST(OrbitalElements, NoOrbitIsEmpty) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        Vector r, v;
        double mu;
    } cases[] = {
        {"on the primary", {0, 0, 0}, {1, 0, 0}, 1.0},
        {"no attraction", {1, 0, 0}, {0, 1, 0}, 0.0},
        {"repulsion", {1, 0, 0}, {0, 1, 0}, -1.0},
        {"infinite mu", {1, 0, 0}, {0, 1, 0}, inf},
        {"a position not a number", {nan, 0, 0}, {0, 1, 0}, 1.0},
        {"an infinite velocity", {1, 0, 0}, {0, inf, 0}, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OrbitalElements got = orbitalElements(c.r, c.v, c.mu);
        EXPECT_EQ(got.kind, OrbitKind::None);
        // Presence is what is tested, so a NaN wrapped in an optional would fail here as well.
        for (const std::optional<double>& value :
             {got.semiMajorAxis, got.eccentricity, got.inclination, got.ascendingNode,
              got.argumentOfPeriapsis, got.trueAnomaly, got.period, got.periapsis, got.apoapsis})
            EXPECT_FALSE(value.has_value());
    }
    // An orbit so large that its period overflows keeps the values that exist.
    const OrbitalElements huge = orbitalElements({1e250, 0, 0}, {0, 1e-125, 0}, 1.0);
    // Here v² = 1e-250 is exactly mu / r, a circle with a = 1e250. The period needs a to the power
    // 1.5, which is 1e375 and beyond the largest double, about 1.8e308, so it alone is missing.
    EXPECT_EQ(huge.kind, OrbitKind::Elliptic);
    EXPECT_TRUE(huge.semiMajorAxis.has_value());
    EXPECT_FALSE(huge.period.has_value());
}

// Elements to a state and back, for bound and unbound orbits in every quadrant of the angles; the
// state back again matches too.
TEST(OrbitalElements, RoundTripThroughTheState) {
    // The fields run a, e, inclination, node, periapsis argument, true anomaly, with angles in
    // radians. Every angle lies from 0 up to 2 pi and the inclination between 0 and pi, because
    // the results are compared without wrapping: 5.9 must come back as 5.9, not as -0.38. For a
    // hyperbola the anomaly must also stay within the asymptotes; 5.5 is -0.78, well inside the
    // 2.09 that e = 2 allows.
    const ClassicalElements cases[] = {
        {1.0, 0.3, 0.4, 1.0, 2.0, 3.0},
        {2.5, 0.9, 2.8, 5.9, 0.1, 0.2},
        {0.7, 0.05, 1.5707, 3.3, 4.4, 5.5},
        {-1.0, 2.0, 0.2, 0.5, 1.5, 5.5},     // hyperbolic, approaching
        {-3.0, 1.1, 3.0, 4.0, 6.0, 0.3},     // hyperbolic, retrograde
        {1e6, 0.0167, 0.001, 6.0, 5.0, 1.0}, // large and nearly equatorial
    };
    // A mu other than 1 brings out a factor of mu that one of the conversions leaves out.
    const double mu = 2.5;
    for (const ClassicalElements& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.semiMajorAxis << ", e " << c.eccentricity);
        RelativeState state;
        ASSERT_EQ(stateFromElements(c, mu, state), OrbitStateResult::Set);
        const OrbitalElements back = orbitalElements(state.position, state.velocity, mu);
        // The row with inclination 0.001 and e = 0.0167 must still count as neither; otherwise its
        // node or periapsis would be folded away and the angles below could not match.
        ASSERT_FALSE(back.equatorial || back.circular);
        const double scale = std::abs(c.semiMajorAxis);
        // The scale is the absolute value because a is negative for hyperbolas, which would make
        // the tolerance negative.
        EXPECT_NEAR(*back.semiMajorAxis, c.semiMajorAxis, 1e-12 * scale);
        EXPECT_NEAR(*back.eccentricity, c.eccentricity, 1e-12);
        EXPECT_NEAR(*back.inclination, c.inclination, 1e-12);
        // The angles get a wider tolerance since they are poorly determined near the degenerate
        // cases: rounding in the node grows like 1 / sin(i), a thousandfold at 0.001, and in the
        // periapsis like 1 / e.
        EXPECT_NEAR(*back.ascendingNode, c.ascendingNode, 1e-9);
        EXPECT_NEAR(*back.argumentOfPeriapsis, c.argumentOfPeriapsis, 1e-9);
        EXPECT_NEAR(*back.trueAnomaly, c.trueAnomaly, 1e-9);

        RelativeState again;
        ASSERT_EQ(
            stateFromElements({*back.semiMajorAxis, *back.eccentricity, *back.inclination,
                               *back.ascendingNode, *back.argumentOfPeriapsis, *back.trueAnomaly},
                              mu, again),
            OrbitStateResult::Set);
        // The state is held to the tight tolerance even so, because in a nearly equatorial orbit
        // errors in the node and the periapsis argument largely cancel in the position.
        EXPECT_LT((again.position - state.position).magnitude(),
                  1e-12 * state.position.magnitude());
        EXPECT_LT((again.velocity - state.velocity).magnitude(),
                  1e-12 * state.velocity.magnitude());
    }
}

// The conventions hold both ways: a circular equatorial orbit's node and periapsis fold into the
// true anomaly, measured from +x, and give the same state again.
TEST(OrbitalElements, DegenerateAnglesFoldIntoTheConvention) {
    RelativeState state;
    ASSERT_EQ(stateFromElements({2.0, 0.0, 0.0, 0.5, 0.25, 1.0}, 1.0, state),
              OrbitStateResult::Set);
    const OrbitalElements back = orbitalElements(state.position, state.velocity, 1.0);
    EXPECT_TRUE(back.equatorial && back.circular);
    EXPECT_EQ(*back.ascendingNode, 0.0);
    EXPECT_EQ(*back.argumentOfPeriapsis, 0.0);
    // The whole angle from +x is kept: 0.5 + 0.25 + 1.0 = 1.75.
    EXPECT_NEAR(*back.trueAnomaly, 1.75, 1e-12);

    // Inclined and circular: the periapsis at the node, the anomaly from the node.
    ASSERT_EQ(stateFromElements({1.0, 0.0, 0.5, 2.0, 0.75, 0.5}, 1.0, state),
              OrbitStateResult::Set);
    const OrbitalElements inclined = orbitalElements(state.position, state.velocity, 1.0);
    EXPECT_TRUE(!inclined.equatorial && inclined.circular);
    EXPECT_NEAR(*inclined.ascendingNode, 2.0, 1e-12);
    EXPECT_EQ(*inclined.argumentOfPeriapsis, 0.0);
    // The node is well defined here and keeps its 2.0, so only the periapsis argument moves into
    // the anomaly: 0.75 + 0.5 = 1.25.
    EXPECT_NEAR(*inclined.trueAnomaly, 1.25, 1e-12);
}

TEST(OrbitalElements, StateFromElementsRefusesWhatIsNoOrbit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The sign of a has to suit e, so that the periapsis a (1 - e) is positive: a = 1 with e = 1.5
    // would put it at -0.5. A parabola is refused because a cannot give its size. For a = -1, e =
    // 2 the radius 3 / (1 + 2 cos(anomaly)) is -3 at an anomaly of pi, a place the body never
    // reaches.
    const struct {
        const char* name;
        ClassicalElements elements;
        double mu;
        OrbitStateResult result;
    } cases[] = {
        {"no attraction", {1, 0.5, 0, 0, 0, 0}, 0.0, OrbitStateResult::NoAttraction},
        {"negative eccentricity", {1, -0.1, 0, 0, 0, 0}, 1.0, OrbitStateResult::NotAnOrbit},
        {"parabola", {1, 1.0, 0, 0, 0, 0}, 1.0, OrbitStateResult::NotAnOrbit},
        {"ellipse with a <= 0", {0, 0.5, 0, 0, 0, 0}, 1.0, OrbitStateResult::NotAnOrbit},
        {"hyperbola with a > 0", {1, 1.5, 0, 0, 0, 0}, 1.0, OrbitStateResult::NotAnOrbit},
        {"an angle not a number", {1, 0.5, nan, 0, 0, 0}, 1.0, OrbitStateResult::NotAnOrbit},
        // e = 2 has its asymptotes at 120 degrees.
        {"beyond the asymptote", {-1, 2.0, 0, 0, 0, kPi}, 1.0, OrbitStateResult::BeyondAsymptote},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state starts with recognisable values to show that a refusal does not write to its
        // position.
        RelativeState state{{7, 7, 7}, {7, 7, 7}};
        EXPECT_EQ(stateFromElements(c.elements, c.mu, state), c.result);
        EXPECT_EQ(state.position.x, 7.0);
    }
}

// Of a body in a world: relative to the primary's motion, mu = G (M + m).
TEST(OrbitalElements, OfABodyAboutItsPrimary) {
    World world;
    world.gravitationalConstant = 0.5;
    const Body& primary = *addBody(world, {10, 20, 30}, {1, 2, 3}, 1.5);
    const Body& body = *addBody(world, {11, 20, 30}, {1, 3, 3}, 0.5);
    // Relative to the primary the state is r = (1, 0, 0), v = (0, 1, 0), and mu = 0.5 * (1.5 +
    // 0.5) = 1, a unit circle. With the primary's mass alone mu would be 0.75, giving a = 1.5 and
    // e = 1/3, so the checks below would notice the body's mass being left out.
    const OrbitalElements e = orbitalElements(world, body, primary);
    EXPECT_EQ(e.kind, OrbitKind::Elliptic);
    EXPECT_NEAR(*e.eccentricity, 0.0, 1e-15);
    EXPECT_NEAR(*e.semiMajorAxis, 1.0, 1e-15);
}

} // namespace
