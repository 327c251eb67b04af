// The body palette's orbit group on a session of its own: the elements it shows against
// textbook values, the words for those that do not exist, the edits that move the body and the
// primary it measures them about.

#include "BodyWindowController.h"
#include "DocumentFormat.h"
#include "FileOutcomeChecks.h"
#include "NumberText.h"
#include "OrbitalElements.h"
#include "RecordingShell.h"
#include "Session.h"
#include "View.h"
#include "World.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

using namespace gravitas;

namespace {

constexpr const char* kElementFields[] = {"semimajoraxis", "eccentricity",      "inclination",
                                          "ascendingnode", "periapsisargument", "trueanomaly",
                                          "period",        "periapsis",         "apoapsis"};

bool sameBits(const Vector& a, const Vector& b) {
    return std::memcmp(&a, &b, sizeof(Vector)) == 0;
}

// A star of mass 3 at (10, 0, 0) moving along z, and a probe of mass 1 about it: mu = G (M + m)
// = 4 with G = 1. The probe is selected in the main view.
class OrbitPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.views().setMainId(session.addView());
        World& w = session.world();
        w.gravitationalConstant = 1.0;
        star = w.createBody();
        session.renameBody(*star, "Star");
        star->mass = 3.0;
        star->position = {10.0, 0.0, 0.0};
        star->velocity = {0.0, 0.0, 5.0};
        probe = w.createBody();
        session.renameBody(*probe, "Probe");
        probe->mass = 1.0;
        select(*probe);
    }

    void select(const Body& body) {
        session.mainView()->selectedBodyId = body.bodyId;
        bodyPalette.getValues();
    }
    // Puts the probe at r, v relative to the star.
    void place(const Vector& r, const Vector& v) {
        probe->position = star->position + r;
        probe->velocity = star->velocity + v;
        bodyPalette.getValues();
    }
    QLineEdit* field(const char* name) {
        auto* found = bodyPalette.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox* chooser() { return bodyPalette.findChild<QComboBox*>("primary"); }
    QStringList shown() {
        QStringList texts;
        for (const char* name : kElementFields)
            texts << field(name)->text();
        return texts;
    }
    static void commit(QLineEdit* field, const QString& text) {
        field->setText(text);
        field->setModified(true);
        emit field->editingFinished();
    }
    OrbitalElements probeElements() const {
        return orbitalElements(session.world(), *probe, *star);
    }

    Session session{[] { return false; }};
    RecordingShell shell;
    BodyWindowController bodyPalette{session, shell};
    Body* star = nullptr;
    Body* probe = nullptr;
};

TEST_F(OrbitPanelTest, ShowsTheElementsAndAWordForEachThatDoesNotExist) {
    const double s = std::sqrt(6.0); // v² = 6 at r = 1: e = 0.5 at periapsis
    const struct {
        const char* name;
        Vector r, v;
        QStringList expected; // a, e, i, node, argument, anomaly, period, periapsis, apoapsis
    } cases[] = {
        // v² = mu / r; anticlockwise about z, a quarter turn past the x axis. P = 2 pi sqrt(a³/mu).
        {"circular", {0, 4, 0}, {-1, 0, 0}, {"4", "0", "0", "0", "0", "90", "25.1327", "4", "4"}},
        // a = 1 / (2/r - v²/mu) = 2, periapsis along +y; P = 2 pi sqrt(8/4).
        {"e = 0.5", {0, 1, 0}, {-s, 0, 0}, {"2", "0.5", "0", "0", "90", "0", "8.88577", "1", "3"}},
        // Tilted a right angle about x: the ascending node on +x, the body at its highest.
        {"polar circular",
         {0, 0, 4},
         {-1, 0, 0},
         {"4", "0", "90", "0", "0", "90", "25.1327", "4", "4"}},
        // 1/a = 2 - 16/4: a = -0.5, e = 1 + rp/|a| = 3.
        {"hyperbolic",
         {1, 0, 0},
         {0, 4, 0},
         {"-0.5", "3", "0", "0", "0", "0", "unbound", "1", "unbound"}},
        // v² = 2 mu / r exactly: no semi-major axis.
        {"parabolic",
         {2, 0, 0},
         {0, 2, 0},
         {"unbound", "1", "0", "0", "0", "0", "unbound", "2", "unbound"}},
        // Falling straight in, bound: 1/a = 2 - 1/4.
        {"radial",
         {1, 0, 0},
         {-1, 0, 0},
         {"0.571429", "1", "radial", "radial", "radial", "radial", "1.35704", "0", "1.14286"}},
        {"radial escape",
         {1, 0, 0},
         {4, 0, 0},
         {"-0.5", "1", "radial", "radial", "radial", "radial", "unbound", "0", "unbound"}},
        {"on the star", {0, 0, 0}, {0, 1, 0}, QStringList(9, "undefined")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.r, c.v);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_TRUE(field("semimajoraxis")->isEnabled());
    }
}

// No units: bare names; a unit system: its symbols, the angles in degrees always.
TEST_F(OrbitPanelTest, LabelsCarryTheDocumentsUnits) {
    const auto label = [this](const char* name) {
        for (const QLabel* l : bodyPalette.findChildren<QLabel*>())
            if (l->buddy() == field(name))
                return l->text();
        return QString();
    };
    EXPECT_EQ(label("semimajoraxis"), "Semi-major axis");
    EXPECT_EQ(label("eccentricity"), "Eccentricity");
    EXPECT_EQ(label("inclination"), "Inclination (°)");
    session.world().units = UnitSystem::of(UnitSystemKind::Astronomical);
    bodyPalette.getValues();
    EXPECT_EQ(label("semimajoraxis"), "Semi-major axis (au)");
    EXPECT_EQ(label("period"), "Period (d)");
    EXPECT_EQ(label("apoapsis"), "Apoapsis (au)");
}

// An edit puts the probe on the orbit of the six elements with the one typed, as one undo step
// that gives back its position and velocity bit for bit.
TEST_F(OrbitPanelTest, AnEditMovesTheBodyAsOneStepThatUndoRestores) {
    const double degree = std::numbers::pi / 180.0;
    const struct {
        const char* field;
        const char* typed;
        const char* step;
        double a, e, i, node, argument, anomaly; // expected after the edit (angles in degrees)
    } cases[] = {
        {"semimajoraxis", "9", "Change Semi-major Axis of Probe", 9, 0, 0, 0, 0, 90},
        {"eccentricity", "0.5", "Change Eccentricity of Probe", 4, 0.5, 0, 0, 0, 90},
        {"inclination", "30", "Change Inclination of Probe", 4, 0, 30, 0, 0, 90},
        {"ascendingnode", "45", "Change Longitude of Ascending Node of Probe", 4, 0, 0, 0, 0,
         135}, // an equatorial orbit has its node on x: the turn moves the body on
        {"periapsisargument", "60", "Change Argument of Periapsis of Probe", 4, 0, 0, 0, 60, 90},
        {"trueanomaly", "200", "Change True Anomaly of Probe", 4, 0, 0, 0, 0, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        place({0, 4, 0}, {-1, 0, 0});
        const Vector position = probe->position, velocity = probe->velocity;
        const int steps = session.undoStack().index();
        commit(field(c.field), c.typed);
        ASSERT_TRUE(shell.alerts.isEmpty());
        ASSERT_EQ(session.undoStack().index(), steps + 1);
        EXPECT_EQ(session.undoStack().undoText(), c.step);
        const OrbitalElements e = probeElements();
        EXPECT_NEAR(*e.semiMajorAxis, c.a, 1e-12 * c.a);
        EXPECT_NEAR(*e.eccentricity, c.e, 1e-12);
        EXPECT_NEAR(*e.inclination, c.i * degree, 1e-12);
        // Where the three angles of a circle or an equatorial orbit part is a convention: their
        // sum, the body's longitude, is what the edit sets.
        const double longitude = *e.ascendingNode + *e.argumentOfPeriapsis + *e.trueAnomaly;
        EXPECT_NEAR(std::remainder(longitude - (c.node + c.argument + c.anomaly) * degree,
                                   2.0 * std::numbers::pi),
                    0.0, 1e-12);
        // The palette shows where the probe went.
        EXPECT_EQ(field("px")->text().toDouble(), std::stod(formatG(probe->position.x)));
        const Vector movedPosition = probe->position, movedVelocity = probe->velocity;

        session.undoStack().undo();
        EXPECT_TRUE(sameBits(probe->position, position));
        EXPECT_TRUE(sameBits(probe->velocity, velocity));
        session.undoStack().redo();
        EXPECT_TRUE(sameBits(probe->position, movedPosition));
        EXPECT_TRUE(sameBits(probe->velocity, movedVelocity));
        session.undoStack().undo();
    }
}

// The eccentricity of a hyperbola typed on an ellipse keeps the periapsis, and back again.
TEST_F(OrbitPanelTest, AnEccentricityAcrossOneKeepsThePeriapsis) {
    place({0, 4, 0}, {-1, 0, 0});
    commit(field("eccentricity"), "3");
    EXPECT_EQ(field("semimajoraxis")->text(), "-2");
    EXPECT_EQ(field("periapsis")->text(), "4");
    EXPECT_EQ(field("period")->text(), "unbound");
    commit(field("eccentricity"), "0.5");
    EXPECT_EQ(field("semimajoraxis")->text(), "8");
    EXPECT_EQ(field("periapsis")->text(), "4");
    EXPECT_TRUE(shell.alerts.isEmpty());
}

// What describes no orbit is refused with an alert, the probe left as it was and no step made.
TEST_F(OrbitPanelTest, ElementsOfNoOrbitAreRefused) {
    const struct {
        const char* name;
        Vector r, v;
        const char* field;
        const char* typed;
    } cases[] = {
        {"eccentricity 1", {0, 4, 0}, {-1, 0, 0}, "eccentricity", "1"},
        {"negative eccentricity", {0, 4, 0}, {-1, 0, 0}, "eccentricity", "-0.5"},
        {"an ellipse's negative axis", {0, 4, 0}, {-1, 0, 0}, "semimajoraxis", "-3"},
        {"not a number", {0, 4, 0}, {-1, 0, 0}, "inclination", "nan"},
        {"an infinite axis", {0, 4, 0}, {-1, 0, 0}, "semimajoraxis", "inf"},
        // e = 3: the asymptotes are at ±109.47°.
        {"beyond the asymptote", {1, 0, 0}, {0, 4, 0}, "trueanomaly", "150"},
        {"a parabola's eccentricity kept", {2, 0, 0}, {0, 2, 0}, "trueanomaly", "10"},
        {"no other axis to keep", {0, 0, 0}, {0, 1, 0}, "eccentricity", "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.r, c.v);
        const Vector position = probe->position, velocity = probe->velocity;
        const int steps = session.undoStack().count();
        shell.alerts.clear();
        commit(field(c.field), c.typed);
        EXPECT_EQ(shell.alerts, QStringList{"Orbit Not Changed"});
        EXPECT_EQ(session.undoStack().count(), steps);
        EXPECT_TRUE(sameBits(probe->position, position));
        EXPECT_TRUE(sameBits(probe->velocity, velocity));
    }
    // Without attraction there is no orbit to move onto.
    session.world().gravitationalConstant = 0.0;
    place({0, 4, 0}, {-1, 0, 0});
    shell.alerts.clear();
    commit(field("semimajoraxis"), "2");
    EXPECT_EQ(shell.alerts, QStringList{"Orbit Not Changed"});
}

// A body on its primary has no orbit; typing an axis puts it on the circle of that radius.
TEST_F(OrbitPanelTest, AnAxisTypedForNoOrbitGivesACircle) {
    place({0, 0, 0}, {0, 0, 0});
    commit(field("semimajoraxis"), "4");
    EXPECT_TRUE(shell.alerts.isEmpty());
    EXPECT_EQ(shown(), (QStringList{"4", "0", "0", "0", "0", "0", "25.1327", "4", "4"}));
}

TEST_F(OrbitPanelTest, ThePrimaryIsTheHeaviestOtherBodyOrTheOneChosen) {
    Body* moon = session.world().createBody();
    session.renameBody(*moon, "Moon");
    moon->mass = 0.5;
    moon->position = star->position + Vector(1, 0, 0);
    moon->velocity = star->velocity + Vector(0, 2, 0); // about the star: v² = 2 mu / r (mu 3.5)
    place({0, 4, 0}, {-1, 0, 0});
    select(*moon);
    EXPECT_EQ(chooser()->currentText(), "Star");
    EXPECT_EQ(chooser()->count(), 2); // the star and the probe, not the moon itself
    EXPECT_EQ(field("semimajoraxis")->text(), "1.16667"); // 1 / (2 - 4/3.5)

    // About the probe: r = (1, -4, 0), v = (1, 2, 0), mu = 1.5, a hyperbola.
    const int probeItem = chooser()->findText("Probe");
    chooser()->setCurrentIndex(probeItem);
    emit chooser()->activated(probeItem);
    EXPECT_EQ(chooser()->currentText(), "Probe");
    const OrbitalElements aboutProbe = orbitalElements(session.world(), *moon, *probe);
    EXPECT_EQ(field("eccentricity")->text().toStdString(), formatG(*aboutProbe.eccentricity));
    // An edit is relative to the chosen primary.
    commit(field("semimajoraxis"), "-2");
    EXPECT_TRUE(shell.alerts.isEmpty());
    EXPECT_NEAR(*orbitalElements(session.world(), *moon, *probe).semiMajorAxis, -2.0, 1e-12);

    // Another body shown starts again from the heaviest; so does the moon once its choice went.
    select(*probe);
    EXPECT_EQ(chooser()->currentText(), "Star");
    select(*moon);
    EXPECT_EQ(chooser()->currentText(), "Star");
    chooser()->setCurrentIndex(probeItem);
    emit chooser()->activated(probeItem);
    session.world().deleteBody(probe->bodyId);
    bodyPalette.getValues();
    EXPECT_EQ(chooser()->currentText(), "Star");
    EXPECT_EQ(chooser()->count(), 1);
}

// Text typed for the probe goes to it when the selection moves on before it is committed.
TEST_F(OrbitPanelTest, TextTypedForABodyGoesToItWhenTheSelectionMovesOn) {
    place({0, 4, 0}, {-1, 0, 0});
    QLineEdit* axis = field("semimajoraxis");
    axis->setText("9");
    axis->setModified(true);
    emit axis->textEdited("9");
    select(*star);
    EXPECT_NEAR(*probeElements().semiMajorAxis, 9.0, 1e-12);
    EXPECT_EQ(session.undoStack().undoText(), "Change Semi-major Axis of Probe");
    // The star about the probe: the same orbit, the body on its other side.
    EXPECT_EQ(axis->text(), "9");
    EXPECT_EQ(field("trueanomaly")->text(), "270");
}

// Without another body there is no primary: the group is empty and disabled.
TEST_F(OrbitPanelTest, ALoneBodyHasNoOrbit) {
    session.world().deleteBody(star->bodyId);
    bodyPalette.getValues();
    for (const char* name : kElementFields) {
        EXPECT_FALSE(field(name)->isEnabled()) << name;
        EXPECT_EQ(field(name)->text(), "") << name;
    }
    EXPECT_FALSE(chooser()->isEnabled());
    EXPECT_EQ(chooser()->count(), 0);
}

// The Earth of the Solar System example, in astronomical units, as a textbook gives it.
TEST(OrbitPanelExample, TheEarthOfTheSolarSystem) {
    Session session{[] { return false; }};
    RecordingShell shell;
    BodyWindowController bodyPalette{session, shell};
    session.views().setMainId(session.addView());
    ASSERT_TRUE(succeeded(
        loadDocumentFile(GRAVITAS_EXAMPLES "/Solar System.nbs", session.world(), {}).outcome));
    session.selectBodyNamed("Earth");
    bodyPalette.getValues();
    const auto number = [&](const char* name) {
        return bodyPalette.findChild<QLineEdit*>(name)->text().toDouble();
    };
    EXPECT_EQ(bodyPalette.findChild<QComboBox*>("primary")->currentText(), "Sun");
    EXPECT_NEAR(number("semimajoraxis"), 1.0, 1e-3);
    EXPECT_NEAR(number("eccentricity"), 0.0167, 1e-4);
    EXPECT_NEAR(number("period"), 365.25, 0.01);
    EXPECT_NEAR(number("periapsis"), 0.983, 1e-3);
    EXPECT_NEAR(number("apoapsis"), 1.017, 1e-3);
}

} // namespace
