/*
 * Tests the simulation palette in the running application: what typed text becomes in the world,
 * what the palette shows afterwards, and when its controls are enabled. An edit goes from a key or
 * mouse event through the palette into the world, and the test then compares the stored value with
 * the text shown. Changes made behind the palette's back, by a document, a reset or a direct
 * write, appear with a refresh, so those tests wait for the timer or call getValues. Tests that
 * step or start from a stopped state leave design mode first.
 */
#include "PaletteFixture.h"

#include "View.h"
#include "World.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

using namespace gravitas;

namespace {

class SimPaletteTest : public PaletteTest {};

// Each row types over the result of the row before. Leading blanks and trailing letters are
// ignored, so "  -2.5e-3xyz" gives -0.0025, and text without a number gives 0. The step keeps its
// full value while the field shows six significant digits. The trace history is cut towards zero,
// -7.9 to -7, and has an upper limit but no lower one: 1e20 ends at 1000000, -1e20 at the smallest
// int.
TEST_F(SimPaletteTest, TypedNumbersAreReadByTheGrammarAndShownInGForm) {
    leaveDesignMode();
    const struct {
        const char* field;
        const char* typed;
        double stored;
        const char* shown;
    } cases[] = {
        {"g", "1e2", 100.0, "100"},
        {"g", "  -2.5e-3xyz", -0.0025, "-0.0025"},
        {"g", "abc", 0.0, "0"},
        {"g", "1e999", std::numeric_limits<double>::infinity(), "inf"},
        {"timestep", "0.1234567", 0.1234567, "0.123457"},
        {"tracehistory", "3.9", 3.0, "3"},
        {"tracehistory", "-7.9", -7.0, "-7"},
        {"tracehistory", "1000000", 1000000.0, "1000000"},
        {"tracehistory", "1e20", 1000000.0, "1000000"},
        {"tracehistory", "-1e20", INT_MIN, "-2147483648"},
        {"tracehistory", "nan", 0.0, "0"},
    };
    dialogs.alertAnswers = {0}; // the trace history above its limit
    for (const auto& c : cases) {
        typeAndReturn(field(sim, c.field), c.typed);
        const World& w = world();
        // Any field name other than the first two is read as the trace history, so a row for
        // another field needs a branch of its own here.
        const double stored = std::string_view(c.field) == "g"          ? w.gravitationalConstant
                              : std::string_view(c.field) == "timestep" ? w.timeStep
                                                                        : w.traceHistoryPoints;
        EXPECT_EQ(stored, c.stored) << c.field << " typed " << c.typed;
        EXPECT_EQ(field(sim, c.field)->text(), c.shown) << c.field << " typed " << c.typed;
    }
    // Only the trace history above its limit was said.
    ASSERT_EQ(dialogs.alerts.size(), 1u);
    EXPECT_EQ(dialogs.alerts[0].title, "Trace History");
    // The message gives the number after its conversion to int, where 1e20 has become 2147483647,
    // and not the text typed.
    EXPECT_TRUE(dialogs.alerts[0].message.contains("2147483647"))
        << dialogs.alerts[0].message.toStdString();
}

TEST_F(SimPaletteTest, LeavingAFieldCommitsWhatWasTypedButNothingElse) {
    leaveDesignMode();
    typeAndLeave(field(sim, "g"), "1e2");
    EXPECT_EQ(world().gravitationalConstant, 100.0);
    EXPECT_EQ(field(sim, "g")->text(), "100");

    // A value "%g" rounds survives the user passing through its field without typing.
    world().timeStep = 0.123456789;
    // Shows the new step at once instead of waiting for the timer.
    sim->getValues();
    QLineEdit* timestep = field(sim, "timestep");
    EXPECT_EQ(timestep->text(), "0.123457");
    timestep->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(timestep->window(), kGenerousTimeoutMs));
    timestep->setFocus(Qt::MouseFocusReason);
    // Both keys commit a field that was typed in; here nothing was typed. Writing the shown text
    // back would turn 0.123456789 into 0.123457.
    QTest::keyClick(timestep, Qt::Key_Return);
    QTest::keyClick(timestep, Qt::Key_Tab);
    EXPECT_EQ(world().timeStep, 0.123456789);
}

TEST_F(SimPaletteTest, WorldName) {
    leaveDesignMode();
    typeAndReturn(field(sim, "name"), QString::fromUtf8("Système solaire"));
    EXPECT_STREQ(world().name, "Système solaire");
    // The name field holds 254 bytes; a longer name is cut on a character boundary.
    typeAndReturn(field(sim, "name"), QString(200, QChar(0x00e9)));
    // The letter takes two bytes in UTF-8, so 200 of them need 400 bytes; the 254 bytes kept are
    // 127 whole letters.
    EXPECT_EQ(std::strlen(world().name), 254u);
    EXPECT_EQ(field(sim, "name")->text(), QString(127, QChar(0x00e9)));
}

TEST_F(SimPaletteTest, TheEditedFieldKeepsItsTextWhileTheOthersRefreshDuringARun) {
    leaveDesignMode();
    // B stays off A's path: no merge ends the run.
    Body& a = addBody("A", {0, 0, 0});
    a.velocity = {1, 0, 0};
    addBody("B", {0, 50, 0});
    controller->toggleSim();
    ASSERT_TRUE(controller->session().running());

    QLineEdit* g = field(sim, "g");
    const double storedG = world().gravitationalConstant;
    // No Return follows, so the field stays in the middle of an edit while the timer goes on
    // refreshing the palette.
    type(g, "12");
    EXPECT_EQ(sim->selectedControl(), g);
    QLineEdit* elapsed = field(sim, "elapsedtime");
    QLineEdit* energy = field(sim, "energy");
    QLineEdit* mx = field(sim, "mx");
    const QString elapsedBefore = elapsed->text();
    // A has mass 1 and speed 1: kinetic energy 0.5 and momentum 1. At speed 3 they become 4.5 and
    // 3.
    EXPECT_TRUE(waitFor([&] { return energy->text() == "0.5" && mx->text() == "1"; }));
    // Energy and momentum show a visible change only when A speeds up; the run changes the time.
    const int id = a.bodyId;
    // The change is made through the session while the simulation runs, and A is looked up by its
    // id inside the edit.
    controller->session().editWorld([id](World& w) { w.findBody(id)->velocity = {3, 0, 0}; });
    EXPECT_TRUE(waitFor([&] {
        return energy->text() == "4.5" && mx->text() == "3" && elapsed->text() != elapsedBefore;
    }));
    // The wait above has proved that a refresh came after the edit, so the unchanged text means
    // the field was skipped and not that nothing was refreshed yet.
    EXPECT_EQ(g->text(), "12");
    EXPECT_EQ(world().gravitationalConstant, storedG);

    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(world().gravitationalConstant, 12.0);
    EXPECT_EQ(sim->selectedControl(), nullptr);
    controller->toggleSim();
}

// The pop-up and the coefficient field describe one collision model from two sides: an item sets
// the coefficient and the merging, and a typed coefficient picks the item. The steps build on each
// other, so their order matters.
TEST_F(SimPaletteTest, CollisionPopUpRule) {
    leaveDesignMode();
    QComboBox* type = control<QComboBox>(sim, "collisiontype");
    QLineEdit* e = field(sim, "e");
    // The world's defaults merge.
    EXPECT_EQ(chosen(type), "collisioninelasticmerge");

    choose(type, "collisionelastic");
    EXPECT_EQ(world().restitution, 1.0);
    EXPECT_FALSE(world().mergeOnCollision);
    EXPECT_EQ(e->text(), "1");
    EXPECT_TRUE(e->isEnabled());

    choose(type, "collisioninelasticmerge");
    EXPECT_EQ(world().restitution, 0.0);
    EXPECT_TRUE(world().mergeOnCollision);
    EXPECT_FALSE(e->isEnabled());

    // Typing a coefficient selects the matching item, with merging off.
    choose(type, "collisioninelasticnomerge");
    // Choosing the merging item disabled the field; it must be open again before the rows below
    // type into it.
    EXPECT_TRUE(e->isEnabled());
    const struct {
        const char* typed;
        const char* item;
    } typedCases[] = {{"1", "collisionelastic"},
                      {"0", "collisioninelasticnomerge"},
                      {"0.5", "collisionother"},
                      {"1.0", "collisionelastic"}};
    // The item follows from the number and not from its spelling, as "1" and "1.0" show. The last
    // row leaves the coefficient at 1, which the check after choosing "Other" relies on.
    for (const auto& c : typedCases) {
        typeAndReturn(e, c.typed);
        EXPECT_EQ(chosen(type), c.item) << "typed " << c.typed;
    }

    // "Other" stays chosen for 0 and 1 too, on every refresh, until another type is chosen.
    choose(type, "collisionother");
    EXPECT_TRUE(sim->userSelectedOtherE());
    EXPECT_EQ(world().restitution, 1.0);
    EXPECT_FALSE(world().mergeOnCollision);
    for (const char* typed : {"0", "1"}) {
        typeAndReturn(e, typed);
        // A refresh sets the pop-up again from the world, so the choice has to survive the timer
        // as well as the typing.
        waitForRefreshes(sim);
        EXPECT_EQ(chosen(type), "collisionother") << "typed " << typed;
    }
    choose(type, "collisionelastic");
    EXPECT_FALSE(sim->userSelectedOtherE());
    // With "Other" given up, 0 selects its own item again.
    typeAndReturn(e, "0");
    EXPECT_EQ(chosen(type), "collisioninelasticnomerge");
}

// The coefficient field is editable exactly while bodies do not merge, also when a document or a
// reset changes the collision model without the pop-up.
TEST_F(SimPaletteTest, CoefficientFieldFollowsTheCollisionModelOfADocumentAndAReset) {
    QLineEdit* e = field(sim, "e");
    QComboBox* type = control<QComboBox>(sim, "collisiontype");
    // Merging is the start-up model, so the field starts closed and the document has something to
    // change.
    ASSERT_FALSE(e->isEnabled());
    QTemporaryDir dir;
    const QString path = dir.filePath("bounce.nbs");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>Collision model</key><false/>
<key>Coefficient of restitution</key><real>0.8</real>
</dict></plist>
)");
    // Closing writes out the buffered text before the application reads the file.
    file.close();
    ASSERT_TRUE(controller->openFile(path));
    ASSERT_FALSE(world().mergeOnCollision);
    // The world has changed already, but the field opens only with a later refresh. A coefficient
    // of 0.8 is neither 0 nor 1, hence the "Other" item.
    EXPECT_TRUE(waitFor([e] { return e->isEnabled(); }));
    EXPECT_EQ(chosen(type), "collisionother");
    typeAndReturn(e, "0.5");
    EXPECT_EQ(world().restitution, 0.5);

    controller->resetSim();
    ASSERT_TRUE(world().mergeOnCollision);
    EXPECT_TRUE(waitFor([e] { return !e->isEnabled(); }));
    EXPECT_EQ(chosen(type), "collisioninelasticmerge");
}

// Neither check waits for a refresh: the choice itself writes the switch.
TEST_F(SimPaletteTest, AdaptivePopUp) {
    leaveDesignMode();
    QComboBox* adaptive = control<QComboBox>(sim, "adaptive");
    EXPECT_EQ(chosen(adaptive), "adaptivefalse");
    choose(adaptive, "adaptivetrue");
    EXPECT_TRUE(world().adaptiveTimeStepping);
    choose(adaptive, "adaptivefalse");
    EXPECT_FALSE(world().adaptiveTimeStepping);
}

// Values below 0.01, negative ones included, are raised to 0.01, yet exactly 0 is kept. The field
// shows the value stored after clamping, not the one typed.
TEST_F(SimPaletteTest, SpeedIsClampedByTheController) {
    leaveDesignMode();
    const struct {
        const char* typed;
        float stored;
        const char* shown;
    } cases[] = {
        {"0.005", 0.01f, "0.01"},
        {"-3", 0.01f, "0.01"},
        {"0", 0.0f, "0"},
        {"0.02", 0.02f, "0.02"},
        {"250", 250.0f, "250"},
        // Beyond float's range: infinite, not undefined.
        {"1e300", std::numeric_limits<float>::infinity(), "inf"},
    };
    QLineEdit* speed = field(sim, "speed");
    for (const auto& c : cases) {
        typeAndReturn(speed, c.typed);
        EXPECT_EQ(world().msPerUpdate, c.stored) << "typed " << c.typed;
        EXPECT_EQ(speed->text(), c.shown) << "typed " << c.typed;
        // Setting a speed must not start a stopped simulation.
        EXPECT_FALSE(controller->session().running()) << "typed " << c.typed;
    }
    // While running, a new speed keeps it running.
    controller->toggleSim();
    typeAndReturn(speed, "5");
    EXPECT_TRUE(controller->session().running());
    EXPECT_EQ(world().msPerUpdate, 5.0f);
    controller->toggleSim();
}

// Labels and states are checked straight after each click, without a wait, so they must change
// with the click and not with the next refresh. Step is open only when the simulation is stopped
// outside design mode.
TEST_F(SimPaletteTest, ButtonStatesFollowDesignModeAndTheRunState) {
    QPushButton* run = sim->runButton();
    QPushButton* step = sim->stepButton();
    QPushButton* edit = sim->editButton();
    // Start-up leaves the program in design mode, where Run leaves it and runs, as Space does.
    EXPECT_TRUE(run->isEnabled());
    EXPECT_EQ(run->text(), "Run simulation");
    EXPECT_FALSE(step->isEnabled());
    EXPECT_EQ(edit->text(), "Leave design mode");

    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_FALSE(controller->session().editing());
    EXPECT_TRUE(run->isEnabled());
    EXPECT_EQ(run->text(), "Run simulation");
    EXPECT_TRUE(step->isEnabled());
    EXPECT_EQ(edit->text(), "Enter design mode");

    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_TRUE(controller->session().running());
    EXPECT_EQ(run->text(), "Stop simulation");
    EXPECT_FALSE(step->isEnabled());
    EXPECT_TRUE(edit->isEnabled());

    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_FALSE(controller->session().running());
    EXPECT_EQ(run->text(), "Run simulation");
    EXPECT_TRUE(step->isEnabled());

    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(edit->text(), "Leave design mode");
    EXPECT_FALSE(step->isEnabled());

    // From design mode: out of it, and running.
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_FALSE(controller->session().editing());
    EXPECT_TRUE(controller->session().running());
    // The menu's check marks must agree with the buttons, though the change came from the palette.
    EXPECT_TRUE(controller->menus().menuSimRun->isChecked());
    EXPECT_FALSE(controller->menus().menuSimEdit->isChecked());
    EXPECT_EQ(run->text(), "Stop simulation");
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_FALSE(controller->session().running());
}

// Step is disabled in design mode, so the test leaves it first. The time goes from 0 to 0.25, a
// value a double holds exactly, and the field shows it without a wait.
TEST_F(SimPaletteTest, StepButtonStepsAndRefreshesAtOnce) {
    leaveDesignMode();
    world().timeStep = 0.25;
    QTest::mouseClick(sim->stepButton(), Qt::LeftButton);
    EXPECT_EQ(world().elapsedTime, 0.25);
    EXPECT_EQ(field(sim, "elapsedtime")->text(), "0.25");
}

// Works in design mode, where start-up leaves the program. The world starts empty, so the one body
// found is the new one.
TEST_F(SimPaletteTest, CreateButtonMakesASelectedBody) {
    QPushButton* create = sim->findChild<QPushButton*>("createButton");
    ASSERT_NE(create, nullptr);
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_EQ(world().bodies->getCount(), 1);
    EXPECT_EQ(mainView().selectedBodyId, bodyAt(world().bodies->getFirst())->bodyId);
}

TEST_F(SimPaletteTest, RefreshRunsOnlyWhileShownWithOneTimer) {
    EXPECT_TRUE(sim->timerExists());
    // Showing the palette twice and hiding it once must stop the refresh: repeated calls neither
    // add timers nor need matching.
    sim->becomeVisible();
    sim->becomeVisible();
    EXPECT_TRUE(sim->timerExists());
    sim->becomeInvisible();
    EXPECT_FALSE(sim->timerExists());
    sim->becomeVisible();

    // Closing the palette with its close box stops the refresh and removes the check mark.
    controller->paletteWindows().dock(PaletteWindows::Palette::Simulation)->close();
    EXPECT_FALSE(sim->timerExists());
    EXPECT_FALSE(controller->paletteWindows().visible(PaletteWindows::Palette::Simulation));
    EXPECT_FALSE(controller->menus().menuSimPalette->isChecked());
    const QString shownG = field(sim, "g")->text();
    // Written directly while the palette is closed, so a refresh that was still running would give
    // itself away by changing the text.
    world().gravitationalConstant = 3.0;
    // The view palette's timer fires at the same interval as the closed one's would.
    waitForRefreshes(viewPalette);
    EXPECT_EQ(field(sim, "g")->text(), shownG);

    // Showing the palette again restarts the timer and reads the world at once, so the new value
    // is there without a wait.
    controller->paletteWindows().toggle(PaletteWindows::Palette::Simulation);
    EXPECT_TRUE(sim->timerExists());
    EXPECT_EQ(field(sim, "g")->text(), "3");
}

} // namespace
