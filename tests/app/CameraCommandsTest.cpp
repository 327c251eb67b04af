// The camera commands of the View and Body menus: standard views, Reset Camera, keeping every
// body framed, following a body, full screen, and the keys they have.
#include "AppFixture.h"

#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "View.h"
#include "ViewFraming.h"
#include "WaitFor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUndoStack>

#include <map>

using namespace gravitas;

namespace {

// Walks submenus to any depth. An action that opens a submenu is listed too, just before the items
// of that submenu.
QList<QAction*> allItems(const QMenu& menu) {
    QList<QAction*> items;
    for (QAction* action : menu.actions()) {
        items << action;
        if (const QMenu* sub = action->menu())
            items << allItems(*sub);
    }
    return items;
}

// A body counts with its whole radius, not just its centre. For a world without bodies the answer
// is true.
bool everyBodyInView(const World& world, const View& view) {
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (!insideView(view, bodyAt(n)->position, bodyAt(n)->radius))
            return false;
    return true;
}

// Where the view shows a world point, in logical pixels with y down.
QPoint pixelOf(const View& view, const Vector& p) {
    // Dividing by depth and slope gives -1 to 1 across the view, which is then scaled to pixels:
    // in a view 800 wide, a ratio of 0.5 lands at 400 * 1.5 = 600. The y term is subtracted
    // because rows count downwards. The depth e.z must not be 0.
    const Vector e = eyeCoordinates(view, p);
    const FrustumSlopes k = frustumSlopes(view);
    const double w = view.trackball->width, h = view.trackball->height;
    return QPointF(w / 2 * (1 + e.x / (e.z * k.x)), h / 2 * (1 - e.y / (e.z * k.y))).toPoint();
}

class CameraCommandsTest : public AppTest {
protected:
    // Asked for anew at each call: design mode and the state outside it have separate stacks, so a
    // kept reference could name the one not in force.
    QUndoStack& stack() { return controller->session().undoStack(); }
    GravitasGL* viewport() { return mainWindow()->AGLview(); }
};

TEST_F(CameraCommandsTest, NoTwoMenuItemsShareAKey) {
    std::map<QString, QString> owner;
    for (const QAction* menu : controller->mainWindow()->menuBar()->actions())
        for (const QAction* item : allItems(*menu->menu()))
            for (const QKeySequence& key : item->shortcuts()) {
                const QString name = key.toString();
                // emplace keeps the first owner of a key and sets fresh to false for a second one,
                // so the failure can name both items.
                const auto [at, fresh] = owner.emplace(name, item->text());
                EXPECT_TRUE(fresh)
                    << name.toStdString() << " is the key of " << at->second.toStdString()
                    << " and of " << item->text().toStdString();
            }
    // Without this list the check above would also pass if these keys were missing from the menus.
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_1), QKeySequence(Qt::CTRL | Qt::Key_2),
          QKeySequence(Qt::CTRL | Qt::Key_3), QKeySequence(Qt::CTRL | Qt::Key_Home),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_F),
          QKeySequence(Qt::Key_F11)})
        EXPECT_TRUE(owner.count(key.toString())) << key.toString().toStdString();
}

TEST_F(CameraCommandsTest, StandardViewsAndResetAreCameraStepsThatUndo) {
    struct Case {
        const char* name;
        QAction* item;
        Vector looking;
    } cases[] = {
        {"top", menus().menuViewTop, {0, 0, -1}},
        {"front", menus().menuViewFront, {0, 1, 0}},
        {"side", menus().menuViewSide, {-1, 0, 0}},
        {"reset", menus().menuResetCamera, {0, 0, -1}},
    };
    View& view = mainView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an oblique camera that tracks the centre of mass, so the command
        // has something to change and Undo something to bring back.
        view.cameraPosition = Vector(300, 200, 100);
        view.cameraFocus = Vector(10, 20, 30);
        view.trackball->rotation.set(0.6, 0.0, 0.8, 0.0);
        view.trackCenterOfMass = true;
        // The index is compared, not the count, because an undone step stays in the stack until
        // the next one replaces it. From an empty stack, the first case ends with index 0 and
        // count 1; the second case then raises the index to 1 while the count stays at 1.
        const int steps = stack().index();
        ASSERT_TRUE(c.item->isEnabled());
        c.item->trigger();
        EXPECT_FALSE(view.trackCenterOfMass);
        const Vector d = viewingDirection(view);
        EXPECT_NEAR(d.x, c.looking.x, 1e-12);
        EXPECT_NEAR(d.y, c.looking.y, 1e-12);
        EXPECT_NEAR(d.z, c.looking.z, 1e-12);
        EXPECT_EQ(stack().index(), steps + 1);
        controller->menus().menuUndo->trigger();
        EXPECT_EQ(view.cameraPosition.x, 300.0);
        EXPECT_TRUE(view.trackCenterOfMass);
    }
    menus().menuResetCamera->trigger();
    EXPECT_EQ(view.cameraPosition.z, 400.0);
    EXPECT_EQ(view.cameraFocus.x, 0.0);
    EXPECT_EQ(view.trackball->rotation.w, 1.0);
}

// Two bodies fly apart while the mode is on: every frame drawn frames them both, and only the
// switch itself is an undo step.
TEST_F(CameraCommandsTest, KeepAllFramedFramesEveryFrameWhileRunningWithoutUndoSteps) {
    // At speed 400 in opposite directions the bodies are some 1620 apart after 2 units of time,
    // from 20 at the start, leaving out their attraction. The camera has to draw back to keep both
    // in view.
    addBody("Left", {-10, 0, 0}).velocity = Vector(-400, 30, 0);
    addBody("Right", {10, 0, 0}).velocity = Vector(400, 0, -20);
    leaveDesignMode();
    View& view = mainView();
    EXPECT_FALSE(view.keepAllFramed);
    // Taken after design mode is left, since leaving it puts another stack in force.
    const int steps = stack().count();
    menus().menuKeepAllFramed->trigger();
    EXPECT_TRUE(view.keepAllFramed);
    EXPECT_TRUE(menus().menuKeepAllFramed->isChecked());
    EXPECT_EQ(stack().count(), steps + 1);

    const double firstDepth = (view.cameraPosition - view.cameraFocus).magnitude();
    controller->toggleSim();
    ASSERT_TRUE(waitFor([&] { return world().elapsedTime > 2.0; }));
    controller->toggleSim();
    // The camera is fitted as a frame is drawn. One more frame after the stop matches it to the
    // final positions, which an older frame could miss.
    const std::uint64_t frames = viewport()->frameCount();
    ASSERT_TRUE(waitFor([&] { return viewport()->frameCount() > frames; }));
    EXPECT_TRUE(everyBodyInView(world(), view));
    EXPECT_GT((view.cameraPosition - view.cameraFocus).magnitude(), 2.0 * firstDepth);
    EXPECT_EQ(stack().count(), steps + 1);

    // Saved with the view, and undone as one step.
    controller->menus().menuUndo->trigger();
    EXPECT_FALSE(view.keepAllFramed);
}

TEST_F(CameraCommandsTest, DoubleClickFollowsABodyFramedWithItsTwoNearestNeighbours) {
    // From the Moon, Mars is 90 away, Earth 120 and Far 5000: the first two have to be framed, and
    // Far has to stay out.
    const int moon = addBody("Moon", {0, 0, 0}).bodyId;
    world().findBody(moon)->radius = 8.0;
    addBody("Earth", {120, 0, 0}).radius = 4.0;
    addBody("Mars", {0, 0, -90});
    addBody("Far", {5000, 0, 0});
    world().findBody(moon)->velocity = Vector(0, 1, 0);
    menus().menuFrameAll->trigger();
    // Draws the view first, so that pixelOf below works from the camera as the framing left it.
    ASSERT_FALSE(viewport()->captureView().isNull());
    const int steps = stack().count();
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                       pixelOf(mainView(), Vector(0, 0, 0)));
    View& view = mainView();
    EXPECT_TRUE(view.trackBody);
    EXPECT_EQ(view.trackBodyId, moon);
    EXPECT_EQ(stack().count(), steps + 1);
    ASSERT_FALSE(viewport()->captureView().isNull());
    EXPECT_TRUE(insideView(view, Vector(120, 0, 0), 4.0, 0.05));
    EXPECT_TRUE(insideView(view, Vector(0, 0, -90), 1.0, 0.05));
    EXPECT_FALSE(insideView(view, Vector(5000, 0, 0), 1.0));
    controller->menus().menuUndo->trigger();
    EXPECT_FALSE(view.trackBody);

    // The Body menu follows the selected body as well.
    view.selectedBodyId = moon;
    menus().menuFollowBody->trigger();
    EXPECT_EQ(view.trackBodyId, moon);
}

TEST_F(CameraCommandsTest, F11ShowsTheMainViewAloneOnTheScreenAndBack) {
    GravitasGLWindowController* window = mainWindow();
    GravitasGL* gl = viewport();
    const QRect frame = window->geometry();
    QTest::keyClick(gl, Qt::Key_F11);
    // Full screen puts the same viewport into another window, so gl stays usable throughout and
    // its window() tells which state holds.
    ASSERT_TRUE(waitFor([&] { return gl->window() != controller->mainWindow(); }));
    EXPECT_TRUE(gl->window()->isFullScreen());
    EXPECT_TRUE(waitFor([&] { return !gl->captureView().isNull(); }));
    // The view window keeps its place, and stays the main one.
    EXPECT_EQ(window->geometry(), frame);
    EXPECT_EQ(mainWindow(), window);

    QTest::keyClick(gl, Qt::Key_F11);
    ASSERT_TRUE(waitFor([&] { return gl->window() == controller->mainWindow(); }));
    EXPECT_EQ(window->widget(), gl);
    EXPECT_EQ(window->geometry(), frame);

    // Escape leaves as well.
    menus().menuFullScreen->trigger();
    ASSERT_TRUE(waitFor([&] { return gl->window() != controller->mainWindow(); }));
    QTest::keyClick(gl, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return gl->window() == controller->mainWindow(); }));
    // The viewport must still be able to draw after moving out and back twice.
    EXPECT_TRUE(waitFor([&] { return !gl->captureView().isNull(); }));
}

} // namespace
