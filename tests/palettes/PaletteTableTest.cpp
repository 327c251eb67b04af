#include "BodyWindowController.h"
#include "ColorWell.h"
#include "DocumentLimits.h"
#include "RecordingShell.h"
#include "Session.h"
#include "SimulationWindowController.h"
#include "View.h"
#include "ViewWindowController.h"
#include "World.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using namespace gravitas;

namespace {

// The three palettes on a session of their own, a body selected in its main view. Edits are made as
// the controls report them (a field's editing finished, a pop-up's item activated, a colour
// picked), without typing.
class PaletteTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.views().setMainId(session.addView());
        body = session.world().createBody();
        session.mainView()->selectedBodyId = body->bodyId;
        for (PaletteController* palette : palettes())
            palette->getValues();
    }

    std::vector<PaletteController*> palettes() { return {&sim, &viewPalette, &bodyPalette}; }

    template <class T = QLineEdit> static T* control(QWidget* palette, const char* name) {
        T* found = palette->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The text as the user leaves it in the field.
    static void commit(QLineEdit* field, const QString& text) {
        // setText clears the modified flag and emits no textEdited. The flag therefore has to be
        // set after it, and before the signal on which the palette decides whether there is
        // something to store.
        field->setText(text);
        field->setModified(true);
        emit field->editingFinished();
    }
    static void choose(QComboBox* popUp, const char* outlet) {
        const int index = popUp->findData(QString::fromLatin1(outlet));
        ASSERT_GE(index, 0) << outlet;
        // Changing the index from code does not emit activated, which Qt keeps for a user's
        // choice, so the signal is sent by hand.
        popUp->setCurrentIndex(index);
        emit popUp->activated(index);
    }

    // The undo steps recorded.
    std::size_t recordedSteps() const { return std::size_t(session.undoStack().count()); }

    Session session{[] { return false; }};
    RecordingShell shell;
    SimulationWindowController sim{session, shell};
    ViewWindowController viewPalette{session, shell};
    BodyWindowController bodyPalette{session, shell};
    Body* body = nullptr;
};

// One row of the number table. The function returns a reference, so the same row can both set the
// model value and read it back. Each lambda has to spell out its double& return type: without it
// the lambda would return a copy, not the model's own number.
struct NumberCase {
    const char* name;
    QWidget* palette;
    const char* field;
    std::function<double&()> value;
    // The accelerations are recomputed from the bodies: editing one is no undo step.
    bool undoStep = true;
};

TEST_F(PaletteTableTest, EveryNumberFieldShowsAndWritesItsOwnField) {
    View& v = *session.mainView();
    World& w = session.world();
    const NumberCase cases[] = {
        {"G", &sim, "g", [&]() -> double& { return w.gravitationalConstant; }},
        {"restitution", &sim, "e", [&]() -> double& { return w.restitution; }},
        {"time step", &sim, "timestep", [&]() -> double& { return w.timeStep; }},
        {"opening angle", &sim, "theta", [&]() -> double& { return w.openingAngle; }},
        {"softening", &sim, "softening", [&]() -> double& { return w.softening; }},
        {"grid spacing", &viewPalette, "gridspacing", [&]() -> double& { return v.gridSpacing; }},
        {"camera x", &viewPalette, "cx", [&]() -> double& { return v.cameraPosition.x; }},
        {"camera y", &viewPalette, "cy", [&]() -> double& { return v.cameraPosition.y; }},
        {"camera z", &viewPalette, "cz", [&]() -> double& { return v.cameraPosition.z; }},
        {"focus x", &viewPalette, "fx", [&]() -> double& { return v.cameraFocus.x; }},
        {"focus y", &viewPalette, "fy", [&]() -> double& { return v.cameraFocus.y; }},
        {"focus z", &viewPalette, "fz", [&]() -> double& { return v.cameraFocus.z; }},
        {"auto distance", &viewPalette, "autodistance",
         [&]() -> double& { return v.autoDistance; }},
        {"position x", &bodyPalette, "px", [&]() -> double& { return body->position.x; }},
        {"position y", &bodyPalette, "py", [&]() -> double& { return body->position.y; }},
        {"position z", &bodyPalette, "pz", [&]() -> double& { return body->position.z; }},
        {"velocity x", &bodyPalette, "vx", [&]() -> double& { return body->velocity.x; }},
        {"velocity y", &bodyPalette, "vy", [&]() -> double& { return body->velocity.y; }},
        {"velocity z", &bodyPalette, "vz", [&]() -> double& { return body->velocity.z; }},
        {"acceleration x", &bodyPalette, "ax", [&]() -> double& { return body->acceleration.x; },
         false},
        {"acceleration y", &bodyPalette, "ay", [&]() -> double& { return body->acceleration.y; },
         false},
        {"acceleration z", &bodyPalette, "az", [&]() -> double& { return body->acceleration.z; },
         false},
        {"mass", &bodyPalette, "mass", [&]() -> double& { return body->mass; }},
        {"radius", &bodyPalette, "radius", [&]() -> double& { return body->radius; }},
    };
    double shown = 0.125;
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A value no other field holds: a row reading or writing the wrong field shows.
        shown += 1.0;
        c.value() = shown;
        for (PaletteController* palette : palettes())
            palette->getValues();
        QLineEdit* field = control(c.palette, c.field);
        EXPECT_EQ(field->text(), QString::number(shown));

        const std::uint64_t changes = session.changeCount();
        const std::size_t steps = recordedSteps();
        commit(field, "-2.5e3");
        EXPECT_EQ(c.value(), -2500.0);
        EXPECT_EQ(session.changeCount(), changes + 1);
        EXPECT_EQ(recordedSteps(), steps + (c.undoStep ? 1 : 0));
        EXPECT_EQ(field->text(), "-2500");
    }
}

// One row of the yes/no table. The outlets are the data strings of the pop-up's items, not their
// labels. A pop-up's name is unique only within its palette, as "traceenable" occurs in both the
// view and the body palette, so a row names the palette too.
struct SwitchCase {
    const char* name;
    QWidget* palette;
    const char* popUp;
    std::function<bool&()> value;
    const char* trueOutlet;
    const char* falseOutlet;
};

TEST_F(PaletteTableTest, EveryYesNoPopUpShowsAndWritesItsOwnSwitch) {
    View& v = *session.mainView();
    const SwitchCase cases[] = {
        {"adaptive stepping", &sim, "adaptive",
         [&]() -> bool& { return session.world().adaptiveTimeStepping; }, "adaptivetrue",
         "adaptivefalse"},
        {"trackball", &viewPalette, "trackball", [&]() -> bool& { return v.trackballEnabled; },
         "trackballtrue", "trackballfalse"},
        {"grid", &viewPalette, "gridenable", [&]() -> bool& { return v.gridEnabled; }, "gridtrue",
         "gridfalse"},
        {"view traces", &viewPalette, "traceenable", [&]() -> bool& { return v.showTraces; },
         "tracetrue", "tracefalse"},
        {"view vectors", &viewPalette, "vectors", [&]() -> bool& { return v.showVectors; }, "vtrue",
         "vfalse"},
        {"body trace", &bodyPalette, "traceenable", [&]() -> bool& { return body->traceEnabled; },
         "tracetrue", "tracefalse"},
        {"body vectors", &bodyPalette, "vectorenable", [&]() -> bool& { return body->showVectors; },
         "vectortrue", "vectorfalse"},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popUp = control<QComboBox>(c.palette, c.popUp);
        for (const bool on : {true, false}) {
            c.value() = on;
            for (PaletteController* palette : palettes())
                palette->getValues();
            EXPECT_EQ(popUp->currentData().toString(), on ? c.trueOutlet : c.falseOutlet);
        }
        const std::size_t steps = recordedSteps();
        choose(popUp, c.trueOutlet);
        EXPECT_TRUE(c.value());
        EXPECT_EQ(recordedSteps(), steps + 1);
        // The second edit of the field merges into the first: back where it was, no step is left.
        choose(popUp, c.falseOutlet);
        EXPECT_FALSE(c.value());
        EXPECT_EQ(recordedSteps(), steps);
    }
}

TEST_F(PaletteTableTest, ColourWellsShowAndWriteTheirColours) {
    const struct {
        const char* name;
        QWidget* palette;
        const char* well;
        float* rgb;
    } cases[] = {
        {"grid colour", &viewPalette, "gridcolor", session.mainView()->gridColor},
        {"body colour", &bodyPalette, "color", body->color},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.rgb[0] = 0.25f, c.rgb[1] = 0.5f, c.rgb[2] = 0.75f;
        for (PaletteController* palette : palettes())
            palette->getValues();
        auto* well = control<ColorWell>(c.palette, c.well);
        EXPECT_EQ(well->color(), (std::array<float, 3>{0.25f, 0.5f, 0.75f}));
        well->setColor({1.0f, 0.0f, 0.5f});
        emit well->colorPicked();
        EXPECT_EQ(c.rgb[0], 1.0f);
        EXPECT_EQ(c.rgb[1], 0.0f);
        EXPECT_EQ(c.rgb[2], 0.5f);
    }
}

// The Gravity pop-up chooses the method as an undo step; the angle and the softening are open
// only with the tree, the adaptive step only with the exact pass, whose tooltip says why.
TEST_F(PaletteTableTest, TheGravityPopUpChoosesTheMethod) {
    auto* gravity = control<QComboBox>(&sim, "gravity");
    auto* adaptive = control<QComboBox>(&sim, "adaptive");
    const QString adaptiveTip = adaptive->toolTip();
    EXPECT_FALSE(control(&sim, "theta")->isEnabled());
    EXPECT_TRUE(adaptive->isEnabled());
    const std::size_t steps = recordedSteps();
    choose(gravity, "gravitytree");
    EXPECT_EQ(session.world().gravityMethod, GravityMethod::Tree);
    EXPECT_EQ(recordedSteps(), steps + 1);
    EXPECT_EQ(session.undoStack().undoText(), "Change Gravity");
    EXPECT_TRUE(control(&sim, "theta")->isEnabled());
    EXPECT_TRUE(control(&sim, "softening")->isEnabled());
    EXPECT_FALSE(adaptive->isEnabled());
    EXPECT_NE(adaptive->toolTip(), adaptiveTip);
    EXPECT_TRUE(control<QLabel>(&sim, "treeerror")->text().contains("while running"));
    session.undoStack().undo();
    sim.getValues();
    EXPECT_EQ(session.world().gravityMethod, GravityMethod::Exact);
    EXPECT_EQ(gravity->currentData().toString(), "gravityexact");
    EXPECT_EQ(adaptive->toolTip(), adaptiveTip);
}

// World and view names are stored in their fields; a body's goes through the session, which
// keeps the body list, and an empty one is not taken. Control characters are refused with an alert.
TEST_F(PaletteTableTest, NamesAreStoredOrRefused) {
    commit(control(&sim, "name"), "Orrery");
    EXPECT_STREQ(session.world().name, "Orrery");
    commit(control(&viewPalette, "name"), "Top");
    EXPECT_STREQ(session.mainView()->name, "Top");
    commit(control(&bodyPalette, "name"), "Sun");
    EXPECT_STREQ(body->name, "Sun");
    EXPECT_EQ(session.bodyList().titles(), std::vector<std::string>{"Sun"});
    commit(control(&bodyPalette, "name"), "");
    EXPECT_STREQ(body->name, "Sun");
    EXPECT_TRUE(shell.alerts.isEmpty());

    commit(control(&sim, "name"), "a\nb");
    commit(control(&viewPalette, "name"), "a\x01");
    commit(control(&bodyPalette, "name"), "a\rb");
    EXPECT_STREQ(session.world().name, "Orrery");
    EXPECT_STREQ(session.mainView()->name, "Top");
    EXPECT_STREQ(body->name, "Sun");
    EXPECT_EQ(shell.alerts, QStringList(3, "Invalid Name"));
}

// The speed goes to the session, which clamps it; the trace history is clamped here, with an alert.
TEST_F(PaletteTableTest, SpeedAndTraceHistoryHaveRulesOfTheirOwn) {
    commit(control(&sim, "speed"), "12.5");
    EXPECT_EQ(session.world().msPerUpdate, 12.5f);
    commit(control(&sim, "tracehistory"), "40");
    EXPECT_EQ(session.world().traceHistoryPoints, 40);
    EXPECT_TRUE(shell.alerts.isEmpty());
    commit(control(&sim, "tracehistory"), "1e9");
    EXPECT_EQ(session.world().traceHistoryPoints, kMaxTraceHistoryPoints);
    EXPECT_EQ(shell.alerts, QStringList{"Trace History"});
}

// A refresh leaves the field being typed in alone and shows the others; leaving it commits the
// typed text to the field it was typed for.
TEST_F(PaletteTableTest, TheFieldBeingEditedIsLeftAlone) {
    QLineEdit* g = control(&sim, "g");
    g->setText("42");
    emit g->textEdited("42");
    session.world().gravitationalConstant = 7.0;
    session.world().timeStep = 0.5;
    sim.getValues();
    EXPECT_EQ(g->text(), "42");
    EXPECT_EQ(control(&sim, "timestep")->text(), "0.5");
    EXPECT_EQ(sim.selectedControl(), g);

    g->setModified(true);
    emit g->editingFinished();
    EXPECT_EQ(session.world().gravitationalConstant, 42.0);
    EXPECT_EQ(sim.selectedControl(), nullptr);
    session.world().gravitationalConstant = 8.0;
    sim.getValues();
    EXPECT_EQ(g->text(), "8");
}

// The body palette's controls follow the selection, the view palette's the main view: without
// one every data control is empty and disabled, and an edit then reaches nothing.
TEST_F(PaletteTableTest, ControlsAreEmptiedAndDisabledWithoutATarget) {
    const auto expectAll = [](QWidget* palette, bool enabled) {
        for (QLineEdit* field : palette->findChildren<QLineEdit*>()) {
            if (field->objectName() == "bodyListFilter")
                continue;
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_EQ(field->isEnabled(), enabled);
            EXPECT_TRUE(enabled || field->text().isEmpty());
        }
        for (QComboBox* popUp : palette->findChildren<QComboBox*>()) {
            SCOPED_TRACE(popUp->objectName().toStdString());
            EXPECT_EQ(popUp->isEnabled(), enabled);
            EXPECT_TRUE(enabled || popUp->currentIndex() == -1);
        }
        for (ColorWell* well : palette->findChildren<ColorWell*>()) {
            EXPECT_EQ(well->isEnabled(), enabled);
            EXPECT_TRUE(enabled || !well->color().has_value());
        }
    };
    {
        SCOPED_TRACE("a body selected");
        session.world().createBody(); // the primary of its orbit
        bodyPalette.getValues();
        expectAll(&bodyPalette, true);
    }
    {
        SCOPED_TRACE("no body selected");
        session.mainView()->selectedBodyId = 0;
        bodyPalette.getValues();
        expectAll(&bodyPalette, false);
    }
    {
        SCOPED_TRACE("no main view");
        viewPalette.setCEnabled(false);
        expectAll(&viewPalette, false);
        session.views().setMainId(0);
        commit(control(&viewPalette, "cx"), "5");
        commit(control(&bodyPalette, "px"), "5");
        EXPECT_EQ(body->position.x, 0.0);
    }
    {
        SCOPED_TRACE("a main view again");
        session.views().setMainId(session.addView());
        // Tracking a body: the distance and the body to track are in use.
        session.mainView()->trackBody = true;
        viewPalette.setCEnabled(true);
        viewPalette.getValues();
        expectAll(&viewPalette, true);
    }
}

} // namespace
