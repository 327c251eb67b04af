#include "AppFixture.h"
#include "FrameAll.h"

#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "RunLoop.h"
#include "View.h"
#include "World.h"

#include <QAction>
#include <QApplication>

#include <functional>

using namespace gravitas;

namespace {
// The controller's commands note their changes, so that the views draw them; an idle view
// draws nothing.
class SceneChangeTest : public AppTest {
protected:
    GravitasGL& viewport() { return *controller->viewWindows().mainViewport(); }

    // Draws what is pending; afterwards the redraw timer's action asks for nothing.
    std::uint64_t settle() {
        // A change's accelerations are taken on a later pass of the event loop (a loaded machine
        // may run it after this): take them now, as they are part of the picture.
        controller->session().runLoop().refreshAccelerations();
        viewport().redrawWindow();
        // The asked-for frame may take more than one pass of the event loop.
        EXPECT_TRUE(waitFor([this] { return viewport().pictureIsCurrent(); }));
        QApplication::processEvents();
        return viewport().frameCount();
    }

    bool redrawsAfter(const std::function<void()>& change) {
        const std::uint64_t frames = settle();
        change();
        viewport().redrawWindow();
        return waitFor([&] { return viewport().frameCount() > frames; });
    }
};

TEST_F(SceneChangeTest, CommandsRedrawTheViewAndIdleDoesNot) {
    leaveDesignMode();
    addBody("A", {-50, 0, 0});
    addBody("B", {50, 0, 0});
    const std::uint64_t frames = settle();
    viewport().redrawWindow();
    QApplication::processEvents();
    EXPECT_EQ(viewport().frameCount(), frames);

    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a step", [this] { controller->session().step(); }},
        {"a selection from the body menu",
         [this] { controller->bodyListItems().last()->trigger(); }},
        {"a new body", [this] { controller->newBody(); }},
        {"frame all bodies", [this] { frameAllBodies(controller->session()); }},
        {"zero total momentum", [this] { controller->menus().menuZeroMomentum->trigger(); }},
        {"centre of mass to the origin",
         [this] { controller->menus().menuCentreToOrigin->trigger(); }},
        {"deleting all bodies", [this] { controller->deleteAllBodies(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(redrawsAfter(c.change));
    }
}

// While nothing changes the stopped world's accelerations are not computed again; a change
// has them recomputed.
TEST_F(SceneChangeTest, AccelerationsAreRecomputedOnlyAfterAChange) {
    leaveDesignMode();
    Body& a = addBody("A", {-10, 0, 0}, 1000.0);
    addBody("B", {10, 0, 0}, 1000.0);
    const int id = a.bodyId;
    ASSERT_TRUE(waitFor([&] { return world().findBody(id)->acceleration.x > 0.0; }));
    world().findBody(id)->acceleration.x = -1.0; // a stale value no pass would give
    controller->session().runLoop().refreshAccelerations();
    EXPECT_EQ(world().findBody(id)->acceleration.x, -1.0);
    controller->session().noteChange();
    controller->session().runLoop().refreshAccelerations();
    EXPECT_GT(world().findBody(id)->acceleration.x, 0.0);
}
} // namespace
