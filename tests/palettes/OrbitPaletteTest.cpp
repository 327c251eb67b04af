// The body palette's orbit group in the running application: live while the simulation runs, and
// an element typed then moves the body between two steps as one undo step.

#include "PaletteFixture.h"

#include "Session.h"
#include "World.h"

#include <QUndoStack>

namespace {

using namespace gravitas;

class OrbitPaletteTest : public PaletteTest {};

TEST_F(OrbitPaletteTest, FollowsTheRunAndAnEditMovesTheBodyBetweenSteps) {
    leaveDesignMode();
    world().gravitationalConstant = 1.0;
    world().timeStep = 0.01;
    Body& star = addBody("Star");
    star.mass = 0.999;
    star.radius = 0.01;
    // At the periapsis of an orbit about the star with e = 0.44: mu = 1, a = 1 / (2 - 1.2²).
    Body& planet = addBody("Planet", {1, 0, 0});
    planet.mass = 0.001;
    planet.radius = 0.01;
    planet.velocity = {0, 1.2, 0};
    QLineEdit* anomaly = field(bodyPalette, "trueanomaly");
    ASSERT_TRUE(waitFor([anomaly] { return anomaly->text() == "0"; }));
    EXPECT_EQ(field(bodyPalette, "eccentricity")->text(), "0.44");
    EXPECT_EQ(field(bodyPalette, "period")->text(), "14.9933");
    EXPECT_EQ(control<QComboBox>(bodyPalette, "primary")->currentText(), "Star");

    Session& session = controller->session();
    session.run();
    ASSERT_TRUE(waitFor([anomaly] { return anomaly->text().toDouble() > 10.0; }));
    typeAndReturn(field(bodyPalette, "semimajoraxis"), "2");
    ASSERT_TRUE(waitFor([this] { return field(bodyPalette, "periapsis")->text() == "1.12"; }));
    session.stop();
    ASSERT_TRUE(waitFor([&session] { return !session.running(); }));
    EXPECT_EQ(field(bodyPalette, "semimajoraxis")->text(), "2");
    EXPECT_EQ(field(bodyPalette, "apoapsis")->text(), "2.88");
    EXPECT_EQ(session.undoStack().undoText(), "Change Semi-major Axis of Planet");
}

} // namespace
