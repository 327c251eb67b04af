/*
 * Checks the view palette in both directions: what is typed or chosen in it must reach the main
 * view, and what changes in the view must show in the palette. Edits go through typeAndReturn and
 * choose, after which the tests read the View directly. When a test changes the View behind the
 * palette's back, it either calls getValues to refresh at once or polls with waitFor until a
 * refresh has run. The later tests cover the colour dialogue, refused input with undo, and the
 * palette while no main view exists.
 */
#include "PaletteFixture.h"

#include "Angles.h"
#include "ColorWell.h"
#include "GravitasGLWindowController.h"
#include "MenuItems.h"
#include "View.h"
#include "World.h"

#include <QColorDialog>
#include <QMdiArea>
#include <QTest>
#include <QUndoStack>

#include <cmath>

using namespace gravitas;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ViewPaletteTest : public PaletteTest {};

TEST_F(ViewPaletteTest, CameraFieldsWriteTheMainView) {
    leaveDesignMode();
    // Typed and shown text are kept apart because a field rewrites its number after the commit:
    // "1e2" comes back as "100".
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"cx", "1e2", "100"}, {"cy", "-3.5", "-3.5"}, {"cz", "250", "250"},        {"fx", "7", "7"},
        {"fy", "8", "8"},     {"fz", "9", "9"},       {"gridspacing", "50", "50"},
    };
    // All fields are filled before any value is checked, so a field that overwrote another one's
    // component would be noticed.
    for (const auto& c : cases)
        typeAndReturn(field(viewPalette, c.field), c.typed);
    const View& v = mainView();
    EXPECT_EQ(v.cameraPosition.x, 100.0);
    EXPECT_EQ(v.cameraPosition.y, -3.5);
    EXPECT_EQ(v.cameraPosition.z, 250.0);
    EXPECT_EQ(v.cameraFocus.x, 7.0);
    EXPECT_EQ(v.cameraFocus.y, 8.0);
    EXPECT_EQ(v.cameraFocus.z, 9.0);
    EXPECT_EQ(v.gridSpacing, 50.0);
    for (const auto& c : cases)
        EXPECT_EQ(field(viewPalette, c.field)->text(), c.shown) << c.field;

    // The tracking distance is enabled only while tracking.
    mainView().trackCenterOfMass = true;
    // The flag was set on the view and not through the pop-up, so the palette has to reread it
    // before the distance field accepts typing.
    viewPalette->getValues();
    typeAndReturn(field(viewPalette, "autodistance"), "75");
    EXPECT_EQ(mainView().autoDistance, 75.0);
}

TEST_F(ViewPaletteTest, TrackballAnglesInDegrees) {
    leaveDesignMode();
    // The other two angles are set to zero first, so that the rotation checked below comes from
    // "ty" alone.
    typeAndReturn(field(viewPalette, "tr"), "0");
    typeAndReturn(field(viewPalette, "tp"), "0");
    typeAndReturn(field(viewPalette, "ty"), "90");
    // A quarter turn about z.
    const Quaternion& q = mainView().trackball->rotation;
    // A quaternion holds the cosine and sine of half the angle: for 90 degrees both are those of
    // 45 degrees, √0.5 or about 0.7071. The sign of z is left open by the fabs below, so either
    // sense of turning passes.
    EXPECT_NEAR(q.w, std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(q.v.x, 0.0, 1e-9);
    EXPECT_NEAR(q.v.y, 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(q.v.z), std::sqrt(0.5), 1e-9);
    EXPECT_EQ(field(viewPalette, "ty")->text(), "90");
    // "%g" shows a negative zero as "-0".
    for (const char* name : {"tr", "tp"})
        EXPECT_EQ(field(viewPalette, name)->text().toDouble(), 0.0) << name;
}

TEST_F(ViewPaletteTest, PopUpsSetTheViewsSwitches) {
    leaveDesignMode();
    View& v = mainView();
    const struct {
        const char* popUp;
        const char* off;
        const char* on;
        // A pointer to member lets one loop serve every switch. In v.*c.flag the dot binds first,
        // so it reads as v.*(c.flag).
        bool View::*flag;
    } cases[] = {{"trackball", "trackballfalse", "trackballtrue", &View::trackballEnabled},
                 {"gridenable", "gridfalse", "gridtrue", &View::gridEnabled},
                 {"traceenable", "tracefalse", "tracetrue", &View::showTraces},
                 {"vectors", "vfalse", "vtrue", &View::showVectors},
                 {"scalebar", "scalebarfalse", "scalebartrue", &View::showScaleBar},
                 {"labels", "labelsfalse", "labelstrue", &View::showLabels},
                 {"elapsedtime", "timefalse", "timetrue", &View::showTime},
                 {"axes", "axesfalse", "axestrue", &View::showAxes}};
    for (const auto& c : cases) {
        QComboBox* popUp = control<QComboBox>(viewPalette, c.popUp);
        // Off and then on means that at least one of the two choices is a real change, whatever
        // the switch was at the start.
        choose(popUp, c.off);
        EXPECT_FALSE(v.*c.flag) << c.popUp;
        choose(popUp, c.on);
        EXPECT_TRUE(v.*c.flag) << c.popUp;
        // Now the other direction: the pop-up still says on, the flag is cleared in the view, and
        // the refresh must move the pop-up to off.
        v.*c.flag = false;
        viewPalette->getValues();
        EXPECT_EQ(chosen(popUp), c.off) << c.popUp;
    }
}

TEST_F(ViewPaletteTest, ViewTypeAndTrackedBody) {
    leaveDesignMode();
    // The bodies lie on either side of x = 0, so a camera focus at x = 10 can only mean the Sun,
    // not the Moon or a centre of mass between them.
    addBody("Sun", {10, 20, 30});
    addBody("Moon", {-5, 0, 0});
    QComboBox* type = control<QComboBox>(viewPalette, "type");
    QLineEdit* bodytotrack = field(viewPalette, "bodytotrack");
    QLineEdit* autodistance = field(viewPalette, "autodistance");
    EXPECT_EQ(chosen(type), "viewuserdefined");
    EXPECT_FALSE(autodistance->isEnabled());
    EXPECT_FALSE(bodytotrack->isEnabled());

    // Either kind of tracking enables the distance field, but only tracking a body enables the
    // name field.
    choose(type, "viewtrackcom");
    EXPECT_TRUE(mainView().trackCenterOfMass);
    EXPECT_TRUE(autodistance->isEnabled());
    EXPECT_FALSE(bodytotrack->isEnabled());

    choose(type, "viewtrackbody");
    EXPECT_TRUE(mainView().trackBody);
    EXPECT_FALSE(mainView().trackCenterOfMass);
    ASSERT_TRUE(bodytotrack->isEnabled());
    typeAndReturn(bodytotrack, "Sun");
    // The view keeps the body's id while the field shows its name, so the two are checked
    // separately.
    const int sunId = world().findBodyNamed("Sun")->bodyId;
    EXPECT_EQ(mainView().trackBodyId, sunId);
    EXPECT_EQ(bodytotrack->text(), "Sun");
    // The camera follows the body at the tracking distance once the view draws.
    EXPECT_TRUE(waitFor([this] { return mainView().cameraFocus.x == 10.0; }));

    // A name that matches no body changes nothing; the field shows the tracked body again.
    typeAndReturn(bodytotrack, "Pluto");
    // The refused name must leave the id as it was, and the text typed must not stay in the field.
    EXPECT_EQ(mainView().trackBodyId, sunId);
    EXPECT_EQ(bodytotrack->text(), "Sun");

    choose(type, "viewuserdefined");
    EXPECT_FALSE(mainView().trackBody);
    EXPECT_FALSE(autodistance->isEnabled());
    EXPECT_FALSE(bodytotrack->isEnabled());

    // Once the tracked body is gone the field is empty.
    world().deleteBody(sunId);
    EXPECT_TRUE(waitFor([bodytotrack] { return bodytotrack->text().isEmpty(); }));
}

TEST_F(ViewPaletteTest, NameBecomesTheWindowTitle) {
    leaveDesignMode();
    typeAndReturn(field(viewPalette, "name"), "Top & side");
    // The ampersand matters because Qt reads it as a shortcut mark in menu and button texts. Name
    // and window title must both carry it as typed.
    EXPECT_STREQ(mainView().name, "Top & side");
    EXPECT_EQ(controller->viewWindows().main()->windowTitle(), "Top & side");
}

TEST_F(ViewPaletteTest, GridColourWellWritesEveryPickAtOnceWithoutAModalDialogue) {
    leaveDesignMode();
    auto* well = control<ColorWell>(viewPalette, "gridcolor");
    // The colour is optional: it is empty when there is no main view, so it is tested before being
    // dereferenced.
    ASSERT_TRUE(well->color());
    EXPECT_FLOAT_EQ((*well->color())[0], 0.1f);
    QTest::mouseClick(well, Qt::LeftButton);
    QColorDialog* dialog = well->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Compared as 8-bit channels, since QColor stores integers and would not give back exactly
    // 0.1.
    EXPECT_EQ(dialog->currentColor().rgb(), QColor::fromRgbF(0.1f, 0.1f, 0.1f).rgb());
    // Opening the dialogue wrote nothing back.
    EXPECT_EQ(mainView().gridColor[0], 0.1f);

    // Setting the current colour stands for a pick that is not confirmed with OK; the view must
    // change immediately. The second pick also has to take red from 1 back to 0.
    dialog->setCurrentColor(QColor(255, 0, 0));
    EXPECT_EQ(mainView().gridColor[0], 1.0f);
    EXPECT_EQ(mainView().gridColor[1], 0.0f);
    dialog->setCurrentColor(QColor(0, 0, 255));
    EXPECT_EQ(mainView().gridColor[0], 0.0f);
    EXPECT_EQ(mainView().gridColor[2], 1.0f);
    // The refresh timers keep running while it is open.
    mainView().gridSpacing = 42;
    // The spacing was changed in the view alone, so the field can show 42 only if a refresh runs
    // while the dialogue is open.
    QLineEdit* spacing = field(viewPalette, "gridspacing");
    EXPECT_TRUE(waitFor([spacing] { return spacing->text() == "42"; }));
    dialog->close();
}

// A vector scale is a positive time: any other is refused with an alert and makes no step; a
// good one is one step that Undo takes back.
TEST_F(ViewPaletteTest, TheVectorScaleIsAPositiveNumberAndOneStep) {
    leaveDesignMode();
    QUndoStack& stack = controller->session().undoStack();
    QLineEdit* scale = field(viewPalette, "vectorscale");
    EXPECT_EQ(scale->text(), "1");
    const int steps = stack.count();
    typeAndReturn(scale, "2.5");
    EXPECT_EQ(mainView().vectorScale, 2.5);
    EXPECT_EQ(stack.count(), steps + 1);

    // Zero and -2 are numbers but not positive, and "days" is no number. "inf" and "nan" need
    // their own cases, because a test such as x <= 0 is false for both and would let them through.
    for (const char* typed : {"0", "-2", "inf", "nan", "days"}) {
        SCOPED_TRACE(typed);
        // Cleared on each pass, so that a size of 1 below counts this input's alert alone.
        dialogs.alerts.clear();
        dialogs.alertAnswers = {0};
        typeAndReturn(scale, typed);
        ASSERT_EQ(dialogs.alerts.size(), 1u);
        EXPECT_EQ(dialogs.alerts[0].title, "Invalid Vector Scale");
        EXPECT_TRUE(dialogs.alerts[0].message.contains(typed))
            << dialogs.alerts[0].message.toStdString();
        // The view, the field and the step count all stay where the accepted 2.5 left them.
        EXPECT_EQ(mainView().vectorScale, 2.5);
        EXPECT_EQ(scale->text(), "2.5");
        EXPECT_EQ(stack.count(), steps + 1);
    }

    EXPECT_EQ(stack.text(stack.count() - 1).toStdString(),
              "Change Vector Scale of " + std::string(mainView().name));
    controller->menus().menuUndo->trigger();
    // The view has its old value as soon as Undo returns, whereas the field is polled because it
    // follows with a refresh.
    EXPECT_EQ(mainView().vectorScale, 1.0);
    EXPECT_TRUE(waitFor([&] { return scale->text() == "1"; }));
    controller->menus().menuRedo->trigger();
    EXPECT_EQ(mainView().vectorScale, 2.5);
}

TEST_F(ViewPaletteTest, NoMainViewWindowDisablesAndEmptiesTheControls) {
    leaveDesignMode();
    controller->viewWindows().closeAll();
    ASSERT_EQ(controller->viewWindows().main(), nullptr);
    for (QWidget* w : viewPalette->findChildren<QWidget*>()) {
        // Only fields, pop-ups and colour wells are checked; the search also returns labels and
        // other child widgets, which are skipped.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<ColorWell*>(w)) {
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
    }
    for (QLineEdit* f : viewPalette->findChildren<QLineEdit*>())
        EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
    // An index of -1 is how a QComboBox says that nothing is selected.
    for (QComboBox* p : viewPalette->findChildren<QComboBox*>())
        EXPECT_EQ(p->currentIndex(), -1) << p->objectName().toStdString();
    EXPECT_FALSE(control<ColorWell>(viewPalette, "gridcolor")->color());
    // Refreshes and edits change nothing while there is none.
    waitForRefreshes(viewPalette);
    for (QLineEdit* f : viewPalette->findChildren<QLineEdit*>())
        EXPECT_EQ(f->text(), "") << f->objectName().toStdString();

    // A new view window that becomes main enables and fills the palette again.
    controller->newView();
    // The fields were empty just before, so the 400 awaited below must come from the new view's
    // camera.
    ASSERT_NE(controller->viewWindows().main(), nullptr);
    EXPECT_TRUE(waitFor([this] { return field(viewPalette, "cz")->text() == "400"; }));
    EXPECT_TRUE(field(viewPalette, "cz")->isEnabled());
}

} // namespace
