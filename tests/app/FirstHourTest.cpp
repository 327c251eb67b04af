// What a newcomer meets first: the examples, frame all, the orbit helpers, the confirmations,
// the keys of a view and the help pages.
#include "AppFixture.h"

#include "Examples.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "HelpWindow.h"
#include "MainWindow.h"
#include "View.h"
#include "ViewFraming.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>
#include <QUndoStack>
#include <QUrl>

using namespace gravitas;

namespace {

// Every body of the world lies wholly in the view, between its near and far planes.
bool everyBodyInView(const World& world, const View& view) {
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (!insideView(view, bodyAt(n)->position, bodyAt(n)->radius))
            return false;
    return true;
}

// The radius of a body as the view shows it, in logical pixels.
double shownRadius(const View& view, const Body& body) {
    const double depth = eyeCoordinates(view, body.position).z;
    return body.radius / (depth * frustumHalfTangent()) * 0.5 *
           std::min(view.trackball->width, view.trackball->height);
}

QAction* item(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
}

} // namespace

TEST_F(AppTest, EveryExampleOpensFromTheMenuWithItsBodiesInView) {
    const QList<Example> examples = listExamples();
    ASSERT_EQ(examples.size(), 8);
    QMenu* menu = menus().menuOpenExample;
    ASSERT_EQ(menu->actions().size(), examples.size());
    bool edit = false;
    for (const Example& example : examples) {
        SCOPED_TRACE(example.title.toStdString());
        QAction* action = item(menu, example.title);
        ASSERT_NE(action, nullptr);
        // An example left as it opened goes without a question; an edited one asks first.
        const bool asks = edit;
        if (edit)
            addBody("Edited");
        edit = !edit;
        if (asks)
            dialogs.alertAnswers.push_back(1); // "Don't Save"
        const std::size_t alerts = dialogs.alerts.size();
        action->trigger();
        EXPECT_EQ(dialogs.alerts.size(), alerts + (asks ? 1 : 0));
        ASSERT_EQ(controller->viewWindows().all().size(), 1);
        EXPECT_TRUE(controller->session().editing());
        EXPECT_GT(world().bodies->getCount(), 1);
        EXPECT_GT(world().msPerUpdate, 0.0f); // a watchable pace, not as fast as possible
        // Checked at the size the viewport draws at.
        ASSERT_FALSE(controller->viewWindows().mainViewport()->captureView().isNull());
        const View& view = mainView();
        EXPECT_EQ(view.trackball->width, controller->viewWindows().mainViewport()->width());
        EXPECT_TRUE(everyBodyInView(world(), view));
    }
}

TEST_F(AppTest, AnExampleOpensUntitledAndSavingAsksForAName) {
    const QList<Example> examples = listExamples();
    ASSERT_FALSE(examples.isEmpty());
    controller->openExample(examples.first().path);
    ASSERT_GT(world().bodies->getCount(), 0);
    // Saving goes through the save panel; its cancel writes nothing.
    dialogs.saveAnswers.push_back(std::nullopt);
    EXPECT_EQ(controller->saveDocumentFromMenu(), SaveOutcome::Cancelled);
    EXPECT_EQ(dialogs.savePanels, 1);
}

TEST_F(AppTest, FrameAllFindsLostBodiesAndStopsTracking) {
    addBody("Near", {10, 0, 0});
    addBody("Far", {-3000, 500, 20});
    View& view = mainView();
    view.cameraPosition = Vector(1e5, 0, 400);
    view.cameraFocus = Vector(1e5, 0, 0);
    view.trackCenterOfMass = true;
    ASSERT_FALSE(everyBodyInView(world(), view));
    ASSERT_TRUE(menus().menuFrameAll->isEnabled());
    EXPECT_EQ(menus().menuFrameAll->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    menus().menuFrameAll->trigger();
    EXPECT_FALSE(view.trackCenterOfMass);
    EXPECT_TRUE(everyBodyInView(world(), view));
    // The next frame keeps them in view: tracking no longer moves the camera.
    const Vector camera = view.cameraPosition;
    EXPECT_FALSE(mainWindow()->AGLview()->captureView().isNull());
    EXPECT_EQ(view.cameraPosition.x, camera.x);
}

TEST_F(AppTest, NewBodyIsAVisibleDiscInFrontOfTheCamera) {
    controller->newBody();
    controller->newBody();
    ASSERT_EQ(world().bodies->getCount(), 2);
    const View& view = mainView();
    const Body& first = *world().findBody(100);
    const Body& second = *world().findBody(101);
    EXPECT_EQ(view.selectedBodyId, 101);
    EXPECT_TRUE(everyBodyInView(world(), view));
    EXPECT_GT(shownRadius(view, first), 5.0);
    // The second is put beside the first, not into it.
    EXPECT_GT((second.position - first.position).magnitude(), first.radius + second.radius);
}

// Both can be undone, so neither asks.
TEST_F(AppTest, ResetAndDeleteAllBodiesAskNothingAndUndoBringsTheBodiesBack) {
    addBody("Kept", {1, 2, 3});
    controller->newView();
    const struct {
        const char* name;
        std::function<void()> command;
        int windowsAfter;
    } commands[] = {
        {"reset", [this] { controller->resetSimFromMenu(); }, 0},
        {"delete all bodies", [this] { controller->deleteAllBodies(); }, 2},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        c.command();
        EXPECT_TRUE(dialogs.alerts.empty());
        EXPECT_EQ(world().bodies->getCount(), 0);
        EXPECT_EQ(controller->viewWindows().all().size(), c.windowsAfter);
        controller->session().undoStack().undo();
        EXPECT_EQ(bodyListTitles(), QStringList{"Kept"});
        EXPECT_EQ(world().bodies->getCount(), 1);
        EXPECT_EQ(controller->viewWindows().all().size(), 2);
    }
    // With no body there is nothing to delete and nothing to undo.
    controller->deleteAllBodies();
    const int steps = controller->session().undoStack().count();
    controller->deleteAllBodies();
    EXPECT_EQ(controller->session().undoStack().count(), steps);
}

TEST_F(AppTest, CircularOrbitAroundTheHeaviestBodyInTheViewsPlane) {
    world().gravitationalConstant = 1.0;
    addBody("Sun", {0, 0, 0}, 1000.0);
    addBody("Moon", {-50, 0, 0}, 1.0);
    Body& earth = addBody("Earth", {100, 0, 0}, 1.0);
    View& view = mainView();
    view.selectedBodyId = earth.bodyId;
    dialogs.choiceAnswers.push_back(0);
    controller->menus().menuCircularOrbit->trigger();
    ASSERT_EQ(dialogs.choices.size(), 1u);
    EXPECT_EQ(dialogs.choices[0].items, (QStringList{"Sun", "Moon"}));
    EXPECT_EQ(dialogs.choices[0].current, 0); // the heaviest other body
    // The default view looks down -z: anticlockwise there is +y at +x.
    EXPECT_NEAR(earth.velocity.x, 0.0, 1e-12);
    EXPECT_NEAR(earth.velocity.y, std::sqrt(1001.0 / 100.0), 1e-12);
    EXPECT_NEAR(earth.velocity.z, 0.0, 1e-12);

    // Cancelled: nothing changes. One behind the other in the view: refused with a message.
    dialogs.choiceAnswers.push_back(std::nullopt);
    earth.velocity = Vector(1, 2, 3);
    controller->menus().menuCircularOrbit->trigger();
    EXPECT_EQ(earth.velocity.x, 1.0);
    earth.position = Vector(0, 0, 40);
    dialogs.choiceAnswers.push_back(0);
    dialogs.alertAnswers.push_back(0);
    controller->menus().menuCircularOrbit->trigger();
    ASSERT_FALSE(dialogs.alerts.empty());
    EXPECT_EQ(dialogs.alerts.back().title, "Circular Orbit");
    EXPECT_EQ(earth.velocity.x, 1.0);

    // Without a selection it says what to do.
    view.selectedBodyId = 0;
    dialogs.alertAnswers.push_back(0);
    controller->menus().menuCircularOrbit->trigger();
    EXPECT_EQ(dialogs.alerts.back().message, "Select the body that is to orbit first.");

    menus().menuZeroMomentum->trigger();
    EXPECT_LT(world().getMomentum().magnitude(), 1e-12);
    menus().menuCentreToOrigin->trigger();
    EXPECT_LT(world().getCenterOfMass().magnitude(), 1e-12);
}

TEST_F(AppTest, SpaceRunsAndStopsAndDeleteDeletesInAView) {
    GravitasGL* viewport = controller->viewWindows().mainViewport();
    Body& body = addBody("Doomed");
    mainView().selectedBodyId = body.bodyId;
    ASSERT_TRUE(controller->session().editing());
    // In design mode Space leaves it and runs.
    QTest::keyClick(viewport, Qt::Key_Space);
    EXPECT_FALSE(controller->session().editing());
    EXPECT_TRUE(controller->session().running());
    QTest::keyClick(viewport, Qt::Key_Space);
    EXPECT_FALSE(controller->session().running());
    QTest::keyClick(viewport, Qt::Key_Delete);
    EXPECT_EQ(world().bodies->getCount(), 0);
}

TEST_F(AppTest, HelpPagesAndGettingStartedOpensAnExample) {
    const struct {
        QAction* item;
        HelpPage page;
        const char* says;
    } pages[] = {
        {menus().menuHelpKeys, HelpPage::KeyboardAndMouse, "Frame all bodies"},
        {menus().menuHelpAbout, HelpPage::About, "GPL-3.0-or-later"},
        {menus().menuHelpStart, HelpPage::GettingStarted, "Solar System"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.says);
        p.item->trigger();
        HelpWindow* help = controller->helpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->page(), p.page);
        EXPECT_TRUE(help->browser()->toPlainText().contains(p.says));
    }
    // Getting Started is open: its first link opens the first example.
    emit controller->helpWindow()->browser()->anchorClicked(QUrl("example:0"));
    EXPECT_GT(world().bodies->getCount(), 0);
    EXPECT_STRNE(world().name, "Default world");
}

TEST_F(AppTest, TheSplashOffersTheExamples) {
    QWidget* splash = controller->splashWindow();
    ASSERT_NE(splash, nullptr);
    auto* line = splash->findChild<QLabel*>("splashExamples");
    ASSERT_NE(line, nullptr);
    for (const Example& example : listExamples())
        EXPECT_TRUE(line->text().contains(example.title.toHtmlEscaped()));
    QPointer<QWidget> alive = splash;
    emit line->linkActivated("0");
    EXPECT_STREQ(world().name, "Binary star with a circumbinary planet (AU, years, solar masses)");
    ASSERT_TRUE(waitFor([&] { return !alive || !alive->isVisible(); }));
}
