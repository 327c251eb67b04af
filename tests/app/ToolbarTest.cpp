/*
 * Drives the main window's toolbar and the viewports with synthetic mouse and key events, then
 * checks the session, the world and the main view behind them. The fixture looks up the button
 * that the toolbar made for a menu action, so a click takes the user's path through the widget to
 * the action. Mouse events go to whichever viewport is the main one at that moment, so opening a
 * view redirects them. The tests start in design mode, which has to be left before Run and Step
 * respond.
 */
#include "AppFixture.h"

#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "View.h"
#include "ViewFraming.h"

#include <QAction>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace gravitas;

namespace {

class ToolbarTest : public AppTest {
protected:
    QToolBar* toolbar() { return controller->mainWindow()->findChild<QToolBar*>("toolbar"); }
    // The action must be on the toolbar: otherwise the result is null, and the callers use it
    // unchecked.
    QToolButton* button(QAction* item) {
        return qobject_cast<QToolButton*>(toolbar()->widgetForAction(item));
    }
    void clickButton(QAction* item) { QTest::mouseClick(button(item), Qt::LeftButton); }
    GravitasGL* viewport() { return controller->viewWindows().mainViewport(); }

    // sendEvent delivers synchronously, so the effect can be checked on the next line. The third
    // argument is the button that changed, the fourth those still held afterwards: a release
    // passes LeftButton and NoButton.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
};

TEST_F(ToolbarTest, TheToolbarRunsStepsAndSwitchesDesignModeWithTheMenuItems) {
    ASSERT_NE(toolbar(), nullptr);
    QList<QAction*> items;
    // Separators are actions too; the comparison below covers the order of the rest as well.
    for (QAction* item : toolbar()->actions())
        if (!item->isSeparator())
            items << item;
    const MenuItems& m = menus();
    EXPECT_EQ(items, (QList<QAction*>{m.menuSimRun, m.menuSimStep, m.menuSimEdit, m.menuPlaceBody,
                                      m.menuFrameAll, m.menuRecordMovie}));
    EXPECT_EQ(button(m.menuRecordMovie)->text(), "Record Movie…");

    addBody("Moving", Vector(), 1.0).velocity = Vector(1, 0, 0);
    // Design mode greys Run and Step there as in the menu.
    EXPECT_FALSE(button(m.menuSimRun)->isEnabled());
    clickButton(m.menuSimEdit);
    EXPECT_FALSE(controller->session().editing());
    clickButton(m.menuSimStep);
    EXPECT_GT(world().elapsedTime, 0.0);

    // Run and Stop are one action whose text and check mark follow the session.
    EXPECT_EQ(button(m.menuSimRun)->text(), "Run");
    clickButton(m.menuSimRun);
    EXPECT_TRUE(controller->session().running());
    EXPECT_EQ(button(m.menuSimRun)->text(), "Stop");
    EXPECT_TRUE(button(m.menuSimRun)->isChecked());
    clickButton(m.menuSimRun);
    EXPECT_FALSE(controller->session().running());
    EXPECT_EQ(button(m.menuSimRun)->text(), "Run");

    clickButton(m.menuSimEdit);
    EXPECT_TRUE(controller->session().editing());
}

// Every view window, one opened later too, places bodies until Esc in any of them.
TEST_F(ToolbarTest, PlaceBodyThrowsBodiesInEveryViewUntilEscape) {
    const MenuItems& m = menus();
    clickButton(m.menuPlaceBody);
    ASSERT_TRUE(m.menuPlaceBody->isChecked());
    EXPECT_TRUE(viewport()->placingBodies());
    // Kept because viewport() returns the new view's once that is open.
    GravitasGL* first = viewport();
    controller->newView();
    ASSERT_NE(viewport(), first);
    EXPECT_TRUE(viewport()->placingBodies());

    viewport()->grabFramebuffer(); // the trackball takes the view's size
    const QPointF centre(viewport()->width() / 2.0, viewport()->height() / 2.0);
    // The body lands where the button goes down; the drag of (60, -20) only gives it a velocity.
    mouse(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, centre + QPointF(60, -20), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, centre + QPointF(60, -20), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(world().bodies->getCount(), 1);
    const Body& body = *bodyAt(world().bodies->getFirst());
    EXPECT_EQ(mainView().selectedBodyId, body.bodyId);
    // In the plane facing the camera, at the focus in the middle of the view.
    const View& view = mainView();
    // The tolerance grows with the camera's distance: at 100 units the body may be 1e-7 off.
    EXPECT_NEAR((body.position - view.cameraFocus).magnitude(), 0.0,
                1e-9 * (view.cameraPosition - view.cameraFocus).magnitude());
    // Without this, a body at rest would pass the perpendicularity check below.
    EXPECT_GT(body.velocity.magnitude(), 0.0);
    EXPECT_NEAR(body.velocity.dot(viewingDirection(view)), 0.0, 1e-9 * body.velocity.magnitude());

    // Press, drag and release make a single step, so one Undo removes the body.
    EXPECT_EQ(m.menuUndo->text(), "&Undo New Body");
    m.menuUndo->trigger();
    EXPECT_EQ(world().bodies->getCount(), 0);

    // The key goes to the second view only, yet the first must stop placing too.
    QTest::keyClick(viewport(), Qt::Key_Escape);
    EXPECT_FALSE(m.menuPlaceBody->isChecked());
    EXPECT_FALSE(first->placingBodies());
    EXPECT_FALSE(viewport()->placingBodies());
    QTest::keyClick(viewport(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(m.menuPlaceBody->isChecked());
    EXPECT_TRUE(first->placingBodies());
}

// Bodies made with New Body and with the mouse trace by default; the preference turns that off.
// The trace is part of the step: Undo and Redo bring the body back with it.
TEST_F(ToolbarTest, NewAndPlacedBodiesTraceAsThePreferenceSays) {
    const MenuItems& m = menus();
    // Each new body is selected in the main view.
    const auto made = [this] { return world().findBody(mainView().selectedBodyId); };
    // True has to come first: the first round's dialog still shows the default, the second what
    // the first chose.
    for (const bool trace : {true, false}) {
        SCOPED_TRACE(trace ? "tracing" : "not tracing");
        Preferences chosen;
        chosen.traceNewBodies = trace;
        // Queued before the trigger, which takes its answer from here.
        dialogs.preferencesAnswers = {chosen};
        m.menuPreferences->trigger();
        ASSERT_FALSE(dialogs.preferencesShown.empty());
        if (trace) {
            EXPECT_TRUE(dialogs.preferencesShown.back().traceNewBodies); // the default
        }
        const int count = world().bodies->getCount();
        m.menuBodyCreateBody->trigger();
        ASSERT_EQ(world().bodies->getCount(), count + 1);
        ASSERT_NE(made(), nullptr);
        EXPECT_EQ(made()->traceEnabled, trace);

        // Placing stays on from the first round, and another click would switch it off.
        if (!m.menuPlaceBody->isChecked())
            clickButton(m.menuPlaceBody);
        viewport()->grabFramebuffer();
        const QPointF at(viewport()->width() / 4.0, viewport()->height() / 4.0);
        // Press and release at one point: a body is placed without any drag.
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // One body from the menu and one from the mouse: the first round goes from 0 to 2, the
        // second from 2 to 4.
        ASSERT_EQ(world().bodies->getCount(), count + 2);
        m.menuUndo->trigger();
        m.menuRedo->trigger();
        ASSERT_EQ(world().bodies->getCount(), count + 2);
        ASSERT_NE(made(), nullptr);
        EXPECT_EQ(made()->traceEnabled, trace);
    }
}

} // namespace
