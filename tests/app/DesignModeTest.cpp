/*
 * Checks that going from design mode to the live simulation and back restores the design, and that
 * menus, windows and palettes follow. A test builds a world through the fixture while design mode
 * is on, changes or runs the live state, then returns through the controller and compares. The two
 * snapshot helpers copy plain values out of the world and the view windows, because the live
 * objects go on changing after the snapshot. Window sizes and running steps take effect only with
 * time, so the tests poll for them before they compare.
 */
#include "AppFixture.h"

#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "View.h"

#include <QAction>
#include <QDockWidget>

using namespace gravitas;

namespace {
// The defaulted comparison is exact, with no tolerance for the doubles: a restored body must carry
// the very same values, not nearly the same.
struct BodyState {
    int id;
    std::string name;
    double x, vy, mass;
    bool operator==(const BodyState&) const = default;
};

std::vector<BodyState> bodies(const World& world) {
    std::vector<BodyState> out;
    // Follows the world's own list order, so two snapshots are equal only if the bodies also come
    // back in the same order.
    for (ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body* b = bodyAt(n);
        out.push_back({b->bodyId, b->name, b->position.x, b->velocity.y, b->mass});
    }
    return out;
}

struct ViewState {
    std::string name;
    double cameraZ, focusX;
    int selected;
    int width, height;
    bool operator==(const ViewState&) const = default;
};

std::vector<ViewState> views(const Controller& c) {
    std::vector<ViewState> out;
    for (const GravitasGLWindowController* w : c.viewWindows().all()) {
        const View* v = w->AGLview()->view();
        out.push_back({v->name, v->cameraPosition.z, v->cameraFocus.x, v->selectedBodyId,
                       w->AGLview()->width(), w->AGLview()->height()});
    }
    return out;
}
} // namespace

TEST_F(AppTest, DesignModeRoundTripRestoresBodiesParametersAndWindows) {
    ASSERT_TRUE(controller->session().editing());
    EXPECT_TRUE(menus().menuSimEdit->isChecked());
    for (QAction* item : {menus().menuSimRun, menus().menuSimStep, menus().menuSimEditCurrent,
                          menus().menuSimRevert})
        EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();

    Body& sun = addBody("Sun", {0, 0, 0}, 1000.0);
    Body& planet = addBody("Planet", {50, 0, 0});
    planet.velocity.y = 4.0;
    // Deleting the first body leaves a gap in the ids, which the restore has to keep rather than
    // number the bodies afresh.
    world().deleteBody(sun.bodyId);
    addBody("Moon", {55, 0, 0}, 0.1);
    world().timeStep = 0.25;
    world().gravitationalConstant = 2.0;
    mainView().cameraPosition.z = 250.0;
    mainView().selectedBodyId = planet.bodyId;
    mainWindow()->setContentSize({400, 300});
    controller->newView();
    mainView().cameraFocus.x = 7.0;
    // mainWindow() now means the window newView() opened: the 400 by 300 set earlier belongs to
    // the first view, this size to the second.
    mainWindow()->setContentSize({320, 480});
    // The snapshot below must not be taken before both windows report their requested sizes, or
    // later comparisons would be made against a passing size.
    ASSERT_TRUE(waitFor([&] {
        const auto shown = views(*controller);
        return shown.size() == 2 && shown[0].width == 400 && shown[0].height == 300 &&
               shown[1].width == 320 && shown[1].height == 480;
    }));
    const auto designBodies = bodies(world());
    const auto designViews = views(*controller);
    ASSERT_EQ(designViews.size(), 2u);
    EXPECT_EQ(designViews[0].width, 400);
    EXPECT_EQ(designViews[1].height, 480);

    leaveDesignMode();
    for (QAction* item : {menus().menuSimRun, menus().menuSimStep, menus().menuSimEditCurrent,
                          menus().menuSimRevert})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    controller->session().run();
    // With a time step of 0.25 this needs at least five steps, enough for the planet to move away
    // from its designed state.
    ASSERT_TRUE(waitFor([&] { return world().elapsedTime > 1.0; }));

    controller->edit();
    EXPECT_TRUE(waitFor([&] { return views(*controller) == designViews; }));
    EXPECT_TRUE(controller->session().editing());
    EXPECT_FALSE(controller->session().running());
    EXPECT_EQ(world().elapsedTime, 0.0);
    EXPECT_EQ(world().timeStep, 0.25);
    EXPECT_EQ(world().gravitationalConstant, 2.0);
    EXPECT_EQ(bodies(world()), designBodies);
    EXPECT_EQ(views(*controller), designViews);
    // Three bodies were added and one deleted, yet the counter stands at 103: it counts the
    // deleted body too, so its id is not handed out again.
    EXPECT_EQ(world().nextBodyId, 103);
}

TEST_F(AppTest, EditCurrentStoresTheLiveStateAndRevertReturnsToIt) {
    addBody("Edited");
    controller->editCurrent();
    EXPECT_TRUE(controller->session().editing());
    leaveDesignMode();
    addBody("Extra");
    // Changed after editCurrent(), so neither this value nor the extra body is part of the stored
    // state that revertSim() brings back.
    world().timeStep = 3.0;
    controller->revertSim();
    EXPECT_FALSE(controller->session().editing());
    EXPECT_EQ(bodyListTitles(), (QStringList{"Edited"}));
    EXPECT_NE(world().timeStep, 3.0);
    EXPECT_EQ(controller->viewWindows().all().size(), 1);
}

TEST_F(AppTest, ResetLeavesNoWindowAndNewProgramOne) {
    addBody("Gone");
    palettes.text.logging = true;
    // Only growth over this count is checked, so a reset may clear the text more than once.
    const int cleared = palettes.text.cleared;
    controller->resetSimFromMenu();
    EXPECT_TRUE(controller->viewWindows().all().isEmpty());
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(world().bodies->getCount(), 0);
    EXPECT_TRUE(bodyListTitles().isEmpty());
    EXPECT_GT(palettes.text.cleared, cleared);
    EXPECT_FALSE(palettes.text.logging);
    // The empty design stays the design.
    controller->edit();
    controller->edit();
    EXPECT_TRUE(controller->viewWindows().all().isEmpty());

    controller->newProgram();
    EXPECT_EQ(controller->viewWindows().all().size(), 1);
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(mainWindow()->windowTitle(), "View 0");
}

TEST_F(AppTest, NewBodyWithoutAWindowOpensOneAndSelectsTheBody) {
    controller->viewWindows().closeAll();
    menus().menuBodyInfoPalette->trigger();
    // Makes sure the trigger really hid the palette; otherwise finding it visible after newBody()
    // would prove nothing.
    ASSERT_FALSE(controller->paletteWindows().visible(PaletteWindows::Palette::Body));
    controller->newBody();
    ASSERT_EQ(controller->viewWindows().all().size(), 1);
    // Stops the test here if the list is empty, since the next line reads the first node.
    ASSERT_EQ(world().bodies->getCount(), 1);
    const Body* body = bodyAt(world().bodies->getFirst());
    EXPECT_EQ(mainView().selectedBodyId, body->bodyId);
    EXPECT_TRUE(controller->paletteWindows().visible(PaletteWindows::Palette::Body));
    EXPECT_TRUE(controller->paletteWindows().dock(PaletteWindows::Palette::Body)->isVisible());
    EXPECT_EQ(bodyListTitles(), (QStringList{"Body 0"}));
    // Still in design mode, where stepping stays disabled.
    EXPECT_TRUE(controller->session().editing());
    EXPECT_FALSE(menus().menuSimStep->isEnabled());
}
