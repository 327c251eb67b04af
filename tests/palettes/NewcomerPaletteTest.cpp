// The palettes as a newcomer meets them: units, names, colours and the orbit helpers.
#include "PaletteFixture.h"

#include "ColorWell.h"
#include "World.h"

#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace gravitas;

namespace {

// The empty text is committed as a user would commit it, then checked in three places: the body's
// own name, the field, and the body list, which must still hold one item with the old name.
TEST_F(PaletteTest, AnEmptyBodyNameIsRefused) {
    leaveDesignMode();
    Body& body = addBody("Keeper");
    QLineEdit* name = field(bodyPalette, "name");
    typeAndReturn(name, "");
    EXPECT_STREQ(body.name, "Keeper");
    // The field may get the old name back only once events have run, so this is polled, while the
    // body's name must be right at once.
    EXPECT_TRUE(waitFor([name] { return name->text() == "Keeper"; }));
    EXPECT_EQ(controller->bodyListItems().size(), 1);
    EXPECT_EQ(controller->bodyListItems().first()->text(), "Keeper");
}

TEST_F(PaletteTest, CancellingTheColourDialogueRestoresTheColour) {
    leaveDesignMode();
    Body& body = addBody("Chameleon");
    // Blue shares no lit channel with the red picked below, so a restored colour cannot be
    // mistaken for a kept one.
    body.color[0] = 0.0f;
    body.color[1] = 0.0f;
    body.color[2] = 1.0f;
    auto* well = control<ColorWell>(bodyPalette, "color");
    ASSERT_TRUE(waitFor([well] { return well->color() == std::array{0.0f, 0.0f, 1.0f}; }));
    const struct {
        const char* name;
        std::function<void(QColorDialog*)> close;
        // The colour the body must hold once the dialogue is gone.
        std::array<float, 3> kept;
    } ways[] = {
        {"Cancel", [](QColorDialog* d) { d->reject(); }, {0.0f, 0.0f, 1.0f}},
        {"Escape", [](QColorDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, {0.0f, 0.0f, 1.0f}},
        {"OK", [](QColorDialog* d) { d->accept(); }, {1.0f, 0.0f, 0.0f}},
    };
    // The rows share one body and nothing resets it between them. Cancel and Escape each leave it
    // blue for the next row; OK must stay last, since it leaves red, and a later Cancel would then
    // restore red, not blue.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        QTest::mouseClick(well, Qt::LeftButton);
        QColorDialog* dialog = well->dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->testOption(QColorDialog::NoButtons));
        dialog->setCurrentColor(QColor(255, 0, 0));
        EXPECT_EQ(body.color[0], 1.0f); // taken at once while the dialogue is open
        way.close(dialog);
        // Asks the well, not the old dialogue pointer, which may dangle by now. The next row's
        // click must not find this dialogue still open.
        ASSERT_TRUE(waitFor([well] { return !well->dialog(); }));
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::array{body.color[0], body.color[1], body.color[2]}), way.kept);
    }
}

TEST_F(PaletteTest, FieldsShowTheSymbolsOfTheDocumentsUnitSystem) {
    leaveDesignMode();
    addBody("Measured");
    auto* mass = control<QLabel>(bodyPalette, "massLabel");
    auto* velocity = control<QLabel>(bodyPalette, "vLabel");
    auto* timeStep = control<QLabel>(sim, "timestepLabel");
    auto* energy = control<QLabel>(sim, "energyLabel");
    // A document without a unit system is in model units, whatever its G.
    EXPECT_EQ(world().units.kind, UnitSystemKind::Model);
    EXPECT_TRUE(waitFor([&] { return mass->text() == "Mass (model units)"; }));
    EXPECT_EQ(timeStep->text(), "Time step (model units)");
    EXPECT_EQ(control<QLabel>(sim, "speedUnit")->text(), "ms (0 = as fast as possible)");
    // The units are written straight into the world with no call to announce it, so the new texts
    // are polled for.
    world().units = UnitSystem::of(UnitSystemKind::Astronomical);
    EXPECT_TRUE(waitFor([&] { return mass->text() == "Mass (M\u2609)"; }));
    EXPECT_TRUE(waitFor([&] { return velocity->text() == "Velocity (au/d)"; }));
    EXPECT_TRUE(waitFor([&] { return timeStep->text() == "Time step (d)"; }));
    // Energy is mass times velocity squared, here M☉ times (au/d)².
    EXPECT_EQ(energy->text(), "Total energy (M\u2609 au\u00b2/d\u00b2)");
    world().units = UnitSystem::of(UnitSystemKind::SI);
    EXPECT_TRUE(waitFor([&] { return energy->text() == "Total energy (J)"; }));
    EXPECT_TRUE(waitFor([&] { return velocity->text() == "Velocity (m/s)"; }));
    // The view palette's lengths.
    const auto viewLabel = [&](const char* name) {
        return control<QLabel>(viewPalette, name)->text();
    };
    EXPECT_TRUE(waitFor([&] { return viewLabel("cLabel") == "Camera (m)"; }));
    EXPECT_EQ(viewLabel("fLabel"), "Focus (m)");
    EXPECT_EQ(viewLabel("autodistanceLabel"), "Distance (m)");
    EXPECT_EQ(viewLabel("gridspacingLabel"), "Grid spacing (m)");
    // A time, not a length: m divided by m/s leaves s.
    EXPECT_EQ(viewLabel("vectorscaleLabel"), "Vector scale (s)");
    // A default UnitSystem means model units again, so the labels must also change back from SI.
    world().units = UnitSystem();
    EXPECT_TRUE(
        waitFor([&] { return viewLabel("gridspacingLabel") == "Grid spacing (model units)"; }));
}

// Both quantities start away from zero: only A is given a velocity, and the centre of mass lies
// between the bodies, at (2, 1, 0) if their masses are equal.
TEST_F(PaletteTest, BodyPaletteOffersTheMomentumAndCentreHelpers) {
    leaveDesignMode();
    Body& a = addBody("A", {4, 0, 0});
    a.velocity = Vector(1, 0, 0);
    addBody("B", {0, 2, 0});
    auto* momentum = control<QPushButton>(bodyPalette, "momentumButton");
    auto* origin = control<QPushButton>(bodyPalette, "originButton");
    // Qt drops mouse clicks on a disabled button, so clicking earlier would do nothing.
    ASSERT_TRUE(waitFor([&] { return momentum->isEnabled(); }));
    QTest::mouseClick(momentum, Qt::LeftButton);
    // Read straight after the click, without waiting; the tolerance allows for rounding in the
    // sums.
    EXPECT_LT(world().getMomentum().magnitude(), 1e-12);
    QTest::mouseClick(origin, Qt::LeftButton);
    EXPECT_LT(world().getCenterOfMass().magnitude(), 1e-12);
    EXPECT_TRUE(control<QPushButton>(bodyPalette, "orbitButton")->isEnabled());
}

} // namespace
