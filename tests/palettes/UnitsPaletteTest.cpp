// The unit system in the palettes: the chooser, the offer to set G, and Convert to… from the
// Simulation menu.
#include "PaletteFixture.h"

#include "Examples.h"
#include "GravitasGL.h"
#include "ImageDifference.h"
#include "MainWindow.h"
#include "Session.h"
#include "ViewWindows.h"
#include "World.h"

#include <QAction>
#include <QLabel>
#include <QUndoStack>

#include <cmath>

using namespace gravitas;

namespace {

class UnitsPaletteTest : public PaletteTest {
protected:
    QComboBox* chooser() { return control<QComboBox>(sim, "units"); }
    const MenuItems& menus() { return controller->menus(); }
    QUndoStack& undoStack() { return controller->session().undoStack(); }
    void undo() { menus().menuUndo->trigger(); }
    void redo() { menus().menuRedo->trigger(); }
    void openExample(const char* title) {
        for (const Example& example : listExamples())
            if (example.title == title)
                return controller->openExample(example.path);
        FAIL() << "no example " << title;
    }
    struct Snapshot {
        std::vector<std::array<double, 8>> bodies; // position, velocity, mass, radius
        double g, timeStep;
        UnitSystem units;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        Snapshot s{{}, world().gravitationalConstant, world().timeStep, world().units};
        for (const ListNode* n = world().bodies->getFirst(); n; n = n->next) {
            const Body& b = *bodyAt(n);
            s.bodies.push_back({b.position.x, b.position.y, b.position.z, b.velocity.x,
                                b.velocity.y, b.velocity.z, b.mass, b.radius});
        }
        return s;
    }
    QImage shown() { return controller->viewWindows().mainViewport()->captureView(); }
};

int litPixels(const QImage& image) {
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            lit += qGray(image.pixel(x, y)) > 40;
    return lit;
}

TEST_F(UnitsPaletteTest, ChoosingASystemNamesTheNumbersAsOneStepThatUndoes) {
    world().gravitationalConstant = kAstronomicalG;
    addBody("Earth", {1, 0, 0});
    const Snapshot before = snapshot();
    const int steps = undoStack().count();
    choose(chooser(), "unitsastronomical");
    EXPECT_EQ(world().units.kind, UnitSystemKind::Astronomical);
    EXPECT_EQ(undoStack().count(), steps + 1);
    // Nothing rescaled; G agrees, so nothing is offered.
    Snapshot after = snapshot();
    after.units = before.units;
    EXPECT_EQ(after, before);
    EXPECT_FALSE(control<QLabel>(sim, "gmismatch")->isVisible());
    EXPECT_TRUE(
        waitFor([&] { return control<QLabel>(bodyPalette, "pLabel")->text() == "Position (au)"; }));
    // The custom rows show only for a custom system, which starts from SI's units.
    EXPECT_FALSE(field(sim, "lengthsymbol")->isVisible());
    choose(chooser(), "unitscustom");
    EXPECT_TRUE(field(sim, "lengthsymbol")->isVisible());
    EXPECT_EQ(field(sim, "lengthsymbol")->text(), "m");
    typeAndReturn(field(sim, "lengthsymbol"), "1000 km");
    typeAndReturn(field(sim, "lengthsize"), "1e6");
    EXPECT_EQ(world().units.customLength, (Unit{"1000 km", 1e6}));
    EXPECT_EQ(control<QLabel>(sim, "softeningLabel")->text(), "Softening ε (1000 km)");
    // A size that is no positive number is refused and changes nothing.
    dialogs.alertAnswers = {0};
    typeAndReturn(field(sim, "lengthsize"), "-3");
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Invalid Unit");
    EXPECT_EQ(world().units.customLength.inSI, 1e6);

    // The pop-up's consecutive choices are one step, each custom unit's edit another.
    EXPECT_EQ(undoStack().count(), steps + 3);
    for (int i = 0; i < 3; ++i)
        undo();
    EXPECT_EQ(world().units, before.units);
    EXPECT_TRUE(waitFor([&] { return chosen(chooser()) == "unitsmodel"; }));
    redo();
    EXPECT_EQ(world().units.kind, UnitSystemKind::Custom);
}

TEST_F(UnitsPaletteTest, AGThatDiffersIsOfferedToBeSetOrKept) {
    world().gravitationalConstant = 1.0;
    auto* mismatch = control<QLabel>(sim, "gmismatch");
    auto* setG = control<QPushButton>(sim, "setgButton");
    auto* keepG = control<QPushButton>(sim, "keepgButton");
    choose(chooser(), "unitssi");
    ASSERT_TRUE(mismatch->isVisible());
    EXPECT_TRUE(keepG->isVisible());
    EXPECT_TRUE(mismatch->text().contains("6.6743e-11")) << mismatch->text().toStdString();
    // Kept: the difference stays shown, without the question.
    QTest::mouseClick(keepG, Qt::LeftButton);
    EXPECT_FALSE(keepG->isVisible());
    waitForRefreshes(sim);
    EXPECT_TRUE(mismatch->isVisible());
    EXPECT_EQ(world().gravitationalConstant, 1.0);
    // Set: one step that undoes to the G kept.
    const int steps = undoStack().count();
    QTest::mouseClick(setG, Qt::LeftButton);
    EXPECT_EQ(world().gravitationalConstant, kGravitationalConstantSI);
    EXPECT_EQ(undoStack().count(), steps + 1);
    EXPECT_FALSE(mismatch->isVisible());
    undo();
    EXPECT_EQ(world().gravitationalConstant, 1.0);
    EXPECT_EQ(world().units.kind, UnitSystemKind::SI);
    waitForRefreshes(sim);
    EXPECT_TRUE(mismatch->isVisible());
}

// The Solar System in metres is drawn as in au: Neptune at 4.5e12 m lies far beyond the fixed
// far plane of 1e10 units.
TEST_F(UnitsPaletteTest, ConvertRescalesTheSolarSystemIntoSIAsOneStepThatUndoesExactly) {
    openExample("Solar System");
    ASSERT_EQ(world().units.kind, UnitSystemKind::Astronomical);
    const Snapshot inAu = snapshot();
    const QImage drawnInAu = shown();
    ASSERT_GT(litPixels(drawnInAu), 20);
    const int steps = undoStack().count();

    dialogs.choiceAnswers = {0}; // SI
    menus().menuSimConvert->trigger();
    ASSERT_EQ(dialogs.choices.size(), 1u);
    EXPECT_EQ(dialogs.choices[0].items[0], "SI (m, s, kg)");
    EXPECT_EQ(dialogs.choices[0].current, 1); // Astronomical, the document's
    EXPECT_TRUE(dialogs.alerts.empty());
    EXPECT_EQ(world().units.kind, UnitSystemKind::SI);
    EXPECT_EQ(world().gravitationalConstant, kGravitationalConstantSI);
    EXPECT_EQ(undoStack().count(), steps + 1);
    const Body* neptune = world().bodies->getCount() ? bodyAt(world().bodies->getFirst()) : nullptr;
    for (const ListNode* n = world().bodies->getFirst(); n; n = n->next)
        if (std::string_view(bodyAt(n)->name) == "Neptune")
            neptune = bodyAt(n);
    ASSERT_NE(neptune, nullptr);
    EXPECT_GT(neptune->position.magnitude(), 4.4e12);
    EXPECT_TRUE(waitFor(
        [&] { return control<QLabel>(bodyPalette, "vLabel")->text() == "Velocity (m/s)"; }));
    const QImage drawnInSI = shown();
    EXPECT_GT(litPixels(drawnInSI), litPixels(drawnInAu) / 2);
    // The same picture but for the axis marker, which keeps its size in the scene's scale.
    EXPECT_LE(imageDifference(drawnInSI, drawnInAu).pixels,
              drawnInAu.width() * drawnInAu.height() / 50);

    undo();
    EXPECT_EQ(snapshot(), inAu);
    redo();
    EXPECT_EQ(world().units.kind, UnitSystemKind::SI);

    // Back into au: every number within an ulp of where it started.
    dialogs.choiceAnswers = {1};
    menus().menuSimConvert->trigger();
    const Snapshot back = snapshot();
    ASSERT_EQ(back.bodies.size(), inAu.bodies.size());
    EXPECT_EQ(back.units, inAu.units);
    EXPECT_EQ(back.g, inAu.g);
    for (std::size_t i = 0; i < back.bodies.size(); ++i)
        for (std::size_t k = 0; k < 8; ++k) {
            const double a = back.bodies[i][k], b = inAu.bodies[i][k];
            EXPECT_LE(std::abs(a - b), std::abs(b) * 2.3e-16) << i << " " << k;
        }
}

TEST_F(UnitsPaletteTest, ConvertRefusesNamingTheQuantityAndChangesNothing) {
    openExample("Solar System");
    const Snapshot inAu = snapshot();
    const int steps = undoStack().count();
    dialogs.choiceAnswers = {2}; // Galactic
    dialogs.alertAnswers = {0};
    menus().menuSimConvert->trigger();
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    const QString message = dialogs.alerts[0].message;
    EXPECT_TRUE(message.contains("Galactic")) << message.toStdString();
    EXPECT_TRUE(message.contains("the mass of")) << message.toStdString();
    EXPECT_EQ(snapshot(), inAu);
    EXPECT_EQ(undoStack().count(), steps);

    // A document in model units has nothing to convert from: said before any question.
    world().units = UnitSystem();
    dialogs.alertAnswers = {0};
    menus().menuSimConvert->trigger();
    ASSERT_EQ(dialogs.alerts.size(), 2u);
    EXPECT_TRUE(dialogs.alerts[1].message.contains("model units"));
    EXPECT_EQ(dialogs.choices.size(), 1u);
}

TEST_F(UnitsPaletteTest, TheStatusBarShowsTheElapsedTimeInTheDocumentsUnits) {
    openExample("Solar System");
    world().elapsedTime = 400.0;
    auto* status = controller->mainWindow()->findChild<QLabel*>("elapsedTime");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(waitFor([&] { return status->text() == "t = 400 d (1.095 yr)"; }))
        << status->text().toStdString();
}

} // namespace
