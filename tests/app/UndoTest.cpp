// The Edit menu's undo and redo of every command that changes the world, the views or the whole
// session, and the places where the history is cleared.
#include "AppFixture.h"
#include "FrameAll.h"

#include "DocumentLimits.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "PositionPoint.h"
#include "View.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <QUndoView>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace gravitas;

namespace {

class UndoTest : public AppTest {
protected:
    // A designed system outside design mode: three bodies, two views, one of them renamed and
    // moved.
    void design() {
        addBody("Sun", {0, 0, 0}, 1000);
        addBody("Earth", {100, 0, 0}, 1).velocity = {0, 3, 0};
        addBody("Moon", {110, 0, 0}, 0.01);
        world().timeStep = 0.25;
        controller->newView();
        View& side = mainView();
        setNameField(side.name, "Side");
        side.gridSpacing = 25;
        mainWindow()->setGeometry(40, 30, 300, 260);
        leaveDesignMode();
        controller->session().clearUndoStack();
    }

    // The live state as a save of all sections writes it.
    Dictionary document() {
        Dictionary dict;
        controller->saveCurrentStateToDict(dict, true, true, true);
        return dict;
    }

    // What a document does not hold but undo must give back as well: the windows with their
    // ids and places, the main one, the counters, the design and the design mode.
    struct Session {
        std::vector<int> ids;
        std::vector<QRect> places;
        int mainId = 0;
        int nextBodyId = 0;
        int nextViewId = 0;
        Dictionary design;
        bool editing = false;
        bool operator==(const Session&) const = default;
        // Undoing a creation does not give its id back: only a whole session brings back the
        // counters.
        Session withoutCounters() const {
            Session s = *this;
            s.nextBodyId = s.nextViewId = 0;
            return s;
        }
    };
    Session session() {
        Session s;
        for (const GravitasGLWindowController* window : controller->viewWindows().all()) {
            s.ids.push_back(window->viewId());
            s.places.push_back(window->geometry());
        }
        s.mainId = controller->session().views().mainId();
        s.nextBodyId = world().nextBodyId;
        s.nextViewId = world().nextViewId;
        s.design = controller->session().design();
        s.editing = controller->session().editing();
        return s;
    }

    QUndoStack& stack() { return controller->session().undoStack(); }
    int bodyId(const char* name) { return world().findBodyNamed(name)->bodyId; }
};

TEST_F(UndoTest, TheEditMenuFollowsFileWithUndoRedoAndTheHistory) {
    const QList<QAction*> bar = controller->mainWindow()->menuBar()->actions();
    ASSERT_GE(bar.size(), 2);
    EXPECT_EQ(bar[1]->text(), "&Edit");
    EXPECT_EQ(menus().menuUndo->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(menus().menuRedo->shortcut(), QKeySequence(QKeySequence::Redo));
    EXPECT_FALSE(menus().menuUndo->isEnabled());

    addBody("A & B");
    deleteBodyAsStep(controller->session(), bodyId("A & B"));
    EXPECT_TRUE(menus().menuUndo->isEnabled());
    // The name as typed: the ampersand is no mnemonic.
    EXPECT_EQ(menus().menuUndo->text(), "&Undo Delete A && B");
    stack().undo();
    EXPECT_EQ(menus().menuRedo->text(), "&Redo Delete A && B");

    menus().menuUndoHistory->trigger();
    EXPECT_TRUE(controller->paletteWindows().visible(PaletteWindows::Palette::Undo));
    EXPECT_TRUE(menus().menuUndoHistory->isChecked());
    auto* history = controller->paletteWindows()
                        .dock(PaletteWindows::Palette::Undo)
                        ->findChild<QUndoView*>("undoHistory");
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->stack(), &stack());
    // While running the list takes no clicks: Undo and Redo go between steps, a click would not.
    leaveDesignMode();
    controller->session().run();
    EXPECT_FALSE(history->isEnabled());
    controller->session().stop();
    EXPECT_TRUE(history->isEnabled());
    menus().menuUndoHistory->trigger();
    EXPECT_FALSE(controller->paletteWindows().visible(PaletteWindows::Palette::Undo));
}

// Each command applied, undone and redone, twice over: the document a save writes, and what it
// does not hold, are those from before after each undo and those from after after each redo.
TEST_F(UndoTest, EveryCommandUndoesAndRedoesTheWholeState) {
    design();
    QFile table(path("bodies.csv"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("name,mass\nComet,3\nAsteroid,0.5\n");
    table.close();

    const struct {
        const char* name;
        std::function<void()> command;
        bool wholeSession = false;
        // Selected in the main view first: selecting is no step of its own.
        const char* selected = "Sun";
    } cases[] = {
        {"new body", [this] { controller->newBody(); }},
        {"delete selected body", [this] { controller->viewWindows().mainViewport()->keyDelete(); },
         false, "Earth"},
        {"delete all bodies", [this] { controller->deleteAllBodies(); }},
        {"frame all bodies", [this] { frameAllBodies(controller->session()); }},
        {"circular orbit",
         [this] {
             dialogs.choiceAnswers.push_back(1); // Earth
             controller->menus().menuCircularOrbit->trigger();
         },
         false, "Moon"},
        {"zero total momentum", [this] { controller->menus().menuZeroMomentum->trigger(); }},
        {"centre of mass to origin", [this] { controller->menus().menuCentreToOrigin->trigger(); }},
        {"import bodies",
         [this] {
             dialogs.openFileAnswers.push_back(path("bodies.csv"));
             controller->menus().menuImportBodies->trigger();
         }},
        {"reset", [this] { controller->resetSimFromMenu(); }, true},
        {"new simulation",
         [this] {
             dialogs.alertAnswers.push_back(1); // "Don't Save"
             controller->menuNew();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto state = [this, &c] {
            const Session s = session();
            return c.wholeSession ? s : s.withoutCounters();
        };
        mainView().selectedBodyId = bodyId(c.selected);
        const Dictionary before = document();
        const Session sessionBefore = state();
        const int steps = stack().index();
        c.command();
        ASSERT_EQ(stack().index(), steps + 1);
        const Dictionary after = document();
        const Session sessionAfter = state();
        EXPECT_NE(after, before);
        for (int round = 0; round < 2; ++round) {
            stack().undo();
            EXPECT_EQ(document(), before);
            EXPECT_EQ(state(), sessionBefore);
            stack().redo();
            EXPECT_EQ(document(), after);
            EXPECT_EQ(state(), sessionAfter);
        }
        stack().undo();
        EXPECT_TRUE(dialogs.alerts.empty() ||
                    dialogs.alerts.back().title == "Command Confirmation");
    }
}

TEST_F(UndoTest, UndoOfResetBringsBackWindowsDesignAndCounters) {
    design();
    palettes.text.logging = true;
    const Session before = session();
    const Dictionary live = document();
    controller->resetSimFromMenu();
    EXPECT_TRUE(controller->viewWindows().all().isEmpty());
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(menus().menuUndo->text(), "&Undo Reset (the text output log is not restored)");

    stack().undo();
    EXPECT_EQ(session(), before);
    EXPECT_EQ(document(), live);
    ASSERT_EQ(controller->viewWindows().all().size(), 2);
    EXPECT_EQ(controller->viewWindows().all()[1]->windowTitle(), "Side");
    EXPECT_EQ(controller->viewWindows().main(), controller->viewWindows().all()[1]);
    EXPECT_FALSE(menus().menuSimEdit->isChecked());
    // The ids go on from where they were: nothing is handed out twice.
    controller->newBody();
    EXPECT_EQ(mainView().selectedBodyId, before.nextBodyId);
    EXPECT_EQ(controller->viewWindows().main()->viewId(), before.ids[1]);
}

TEST_F(UndoTest, ADeletedBodyComesBackInItsPlaceInTheWorldAndTheBodyMenu) {
    design();
    const int earth = bodyId("Earth");
    deleteBodyAsStep(controller->session(), earth);
    deleteBodyAsStep(controller->session(), bodyId("Sun"));
    EXPECT_EQ(bodyListTitles(), (QStringList{"Moon"}));
    stack().undo();
    stack().undo();
    EXPECT_EQ(bodyListTitles(), (QStringList{"Sun", "Earth", "Moon"}));
    EXPECT_EQ(bodyId("Earth"), earth);
    EXPECT_EQ(bodyAt(world().bodies->getFirst()->next)->bodyId, earth);
    // Deleted while running, it comes back as it was when deleted. The worker may step between
    // two calls from here, so the position is read in the same edit that deletes the body.
    controller->session().run();
    controller->session().step();
    Vector moved;
    controller->session().editWorld([&](World& w) {
        moved = w.findBody(earth)->position;
        deleteBodyAsStep(controller->session(), earth);
    });
    controller->session().step();
    // As the Edit menu does: between two steps.
    menus().menuUndo->trigger();
    EXPECT_EQ(world().findBody(earth)->position.x, moved.x);
    controller->session().stop();
}

// Bodies deleted one by one and all at once, and a Reset, each undone and redone: the body list
// and the menu's first items stay in the world's order, and so do the ids.
TEST_F(UndoTest, TheBodyListKeepsItsOrderThroughMassDeletesAndTheirUndo) {
    std::vector<int> ids;
    for (int i = 0; i < 60; ++i)
        ids.push_back(addBody(("Body " + std::to_string(i)).c_str()).bodyId);
    const auto inWorld = [this] {
        std::vector<std::string> names;
        std::vector<int> order;
        for (const ListNode* n = world().bodies->getFirst(); n; n = n->next) {
            names.emplace_back(bodyAt(n)->name);
            order.push_back(bodyAt(n)->bodyId);
        }
        return std::pair(names, order);
    };
    const auto expectListedInWorldOrder = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<std::string> names = inWorld().first;
        EXPECT_EQ(controller->session().bodyList().titles(), names);
        QStringList first;
        for (std::size_t i = 0; i < std::min<std::size_t>(names.size(), 40); ++i)
            first << QString::fromStdString(names[i]);
        EXPECT_EQ(bodyListTitles(), first);
    };
    const auto start = inWorld();
    for (std::size_t i = 0; i < ids.size(); i += 3)
        deleteBodyAsStep(controller->session(), ids[i]);
    expectListedInWorldOrder("every third deleted");
    const auto thinned = inWorld();
    controller->deleteAllBodies();
    expectListedInWorldOrder("all deleted");
    stack().undo();
    expectListedInWorldOrder("Delete All undone");
    EXPECT_EQ(inWorld(), thinned);
    while (stack().canUndo())
        stack().undo();
    expectListedInWorldOrder("every delete undone");
    EXPECT_EQ(inWorld(), start);
    while (stack().canRedo())
        stack().redo();
    expectListedInWorldOrder("every delete redone");
    EXPECT_EQ(world().bodies->getCount(), 0);
    while (stack().canUndo())
        stack().undo();
    controller->resetSimFromMenu();
    expectListedInWorldOrder("reset");
    stack().undo();
    expectListedInWorldOrder("Reset undone");
    EXPECT_EQ(inWorld(), start);
}

TEST_F(UndoTest, TheHistoryIsClearedExactlyWhereTheCommandsSaySo) {
    design();
    ASSERT_EQ(save("doc.nbs", true), SaveOutcome::Saved);
    EXPECT_TRUE(stack().isClean());
    const struct {
        const char* name;
        std::function<void()> command;
        bool clears;
    } cases[] = {
        {"design mode on", [this] { controller->edit(); }, true},
        {"design mode off", [this] { controller->edit(); }, true},
        {"revert to design", [this] { controller->revertSim(); }, true},
        {"design from current state", [this] { controller->editCurrentFromMenu(); }, true},
        {"open",
         [this] {
             dialogs.alertAnswers.push_back(1); // "Don't Save"
             dialogs.openAnswers.push_back(OpenPanelAnswer{path("doc.nbs"), {}});
             controller->openDocumentFromMenu();
         },
         true},
        {"reset", [this] { controller->resetSimFromMenu(); }, false},
        {"new simulation",
         [this] {
             dialogs.alertAnswers.push_back(1); // "Don't Save"
             controller->menuNew();
         },
         false},
        {"save", [this] { ASSERT_EQ(save("doc.nbs", true), SaveOutcome::Saved); }, false},
        {"save the design in design mode",
         [this] {
             if (!controller->session().editing())
                 controller->edit();
             addBody("Planned");
             deleteBodyAsStep(controller->session(), bodyId("Planned"));
             ASSERT_EQ(save("design.nbs", false), SaveOutcome::Saved);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addBody("Extra");
        deleteBodyAsStep(controller->session(), bodyId("Extra"));
        ASSERT_GE(stack().count(), 1);
        c.command();
        EXPECT_EQ(stack().count() == 0, c.clears);
    }
    // A save marks the stack clean; an undo after it does not.
    EXPECT_TRUE(stack().isClean());
    stack().undo();
    EXPECT_FALSE(stack().isClean());
}

// Saving the design in design mode reopens the windows and reloads the bodies: the steps on the
// stack still find them, and the id of a deleted body is not handed out again.
TEST_F(UndoTest, StepsSurviveSavingTheDesign) {
    controller->newView();
    const int id = controller->session().views().mainId();
    const PendingEdit edit = beginViewEdit(controller->session(), id, "Change Grid", "gridenable");
    mainView().gridEnabled = false;
    controller->session().record(edit());
    const int last = addBody("Last").bodyId;
    deleteBodyAsStep(controller->session(), last);
    ASSERT_EQ(save("design.nbs", false), SaveOutcome::Saved);
    ASSERT_EQ(stack().count(), 2);
    controller->newBody();
    EXPECT_GT(mainView().selectedBodyId, last);
    stack().undo();
    stack().undo();
    EXPECT_EQ(bodyListTitles(), QStringList{"Last"});
    stack().undo();
    EXPECT_TRUE(controller->session().views().find(id)->gridEnabled);
    EXPECT_EQ(controller->viewWindows().all().back()->viewId(), id);
}

// A test run keeps the design's history: back in design mode, directly or after Revert to Design,
// the last design edits undo and redo. The edits made while running can be undone then and are
// dropped with the state they changed when the design is loaded again. Design from Current State
// starts a new history. The Undo History palette names the history in force.
TEST_F(UndoTest, TheDesignsHistoryOutlivesATestRun) {
    const auto* inForce = controller->paletteWindows()
                              .dock(PaletteWindows::Palette::Undo)
                              ->findChild<QLabel*>("historyInForce");
    ASSERT_NE(inForce, nullptr);
    const QString designHistory = "The design's history";
    EXPECT_EQ(inForce->text(), designHistory);
    addBody("Sun", {0, 0, 0}, 1000);
    controller->newBody();
    const int planet = mainView().selectedBodyId;
    const double timeStep = world().timeStep;
    const PendingEdit edit = beginWorldEdit(controller->session(), "Change Time Step", "timestep");
    world().timeStep = 0.5;
    controller->session().record(edit());
    ASSERT_EQ(stack().count(), 2);
    const Dictionary designed = document();

    leaveDesignMode();
    EXPECT_EQ(stack().count(), 0);
    EXPECT_NE(inForce->text(), designHistory);
    controller->session().run();
    ASSERT_TRUE(waitFor([&] { return world().elapsedTime > 1.0; }));
    controller->session().stop();
    controller->newBody();
    ASSERT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(world().bodies->getCount(), 2);
    stack().redo();
    EXPECT_EQ(world().bodies->getCount(), 3);

    controller->edit();
    EXPECT_EQ(document(), designed);
    EXPECT_EQ(inForce->text(), designHistory);
    ASSERT_EQ(stack().count(), 2);
    menus().menuUndo->trigger();
    EXPECT_EQ(world().timeStep, timeStep);
    menus().menuUndo->trigger();
    EXPECT_EQ(world().findBody(planet), nullptr);
    menus().menuRedo->trigger();
    menus().menuRedo->trigger();
    EXPECT_EQ(document(), designed);

    leaveDesignMode();
    controller->session().step();
    controller->newBody();
    controller->revertSim();
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(document(), designed);
    controller->edit();
    EXPECT_EQ(stack().count(), 2);
    stack().undo();
    EXPECT_EQ(world().timeStep, timeStep);
    stack().redo();

    leaveDesignMode();
    controller->session().step();
    controller->editCurrentFromMenu();
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(controller->modifiedState().isModified());
    leaveDesignMode();
    controller->edit();
    EXPECT_EQ(stack().count(), 0);
}

// New during a test run, undone: the run's state with its history, and back in design mode the
// design's history; redone, New again.
TEST_F(UndoTest, UndoOfNewDuringATestRunGivesBackBothHistories) {
    controller->newBody();
    leaveDesignMode();
    controller->session().step();
    controller->newBody();
    const Dictionary live = document();
    dialogs.alertAnswers.push_back(1); // "Don't Save"
    controller->menuNew();
    EXPECT_TRUE(controller->session().editing());
    EXPECT_EQ(world().bodies->getCount(), 0);
    for (int round = 0; round < 2; ++round) {
        stack().undo();
        EXPECT_FALSE(controller->session().editing());
        EXPECT_EQ(document(), live);
        EXPECT_GT(world().elapsedTime, 0.0);
        stack().redo();
        EXPECT_TRUE(controller->session().editing());
        EXPECT_EQ(world().bodies->getCount(), 0);
    }
    stack().undo();
    ASSERT_EQ(stack().count(), 2);
    stack().undo();
    EXPECT_EQ(world().bodies->getCount(), 1);
    controller->edit();
    ASSERT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(world().bodies->getCount(), 0);
}

// Reset and New take the trace history into their undo step as it is, its points not copied, so
// that the largest history a world keeps still fits the bound of an undo step.
TEST_F(UndoTest, UndoOfResetAndNewBringsBackTheTraceHistory) {
    const struct {
        const char* name;
        std::function<void()> command;
    } cases[] = {
        {"reset", [this] { controller->resetSimFromMenu(); }},
        {"new simulation",
         [this] {
             if (controller->modifiedState().isModified())
                 dialogs.alertAnswers.push_back(1); // "Don't Save"
             controller->menuNew();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addBody("Traced");
        world().traceHistoryPoints = kMaxTraceHistoryPoints;
        for (int i = 0; i < kMaxTraceHistoryPoints; ++i) {
            auto* point = new PositionPoint;
            point->x = i;
            world().tracePoints->appendObject(point);
        }
        const ListNode* first = world().tracePoints->getFirst();
        const int steps = stack().index();
        c.command();
        ASSERT_EQ(stack().index(), steps + 1);
        EXPECT_EQ(world().tracePoints->getCount(), 0);
        for (int round = 0; round < 2; ++round) {
            stack().undo();
            EXPECT_EQ(world().tracePoints->getCount(), kMaxTraceHistoryPoints);
            EXPECT_EQ(world().tracePoints->getFirst(), first);
            EXPECT_EQ(world().traceHistoryPoints, kMaxTraceHistoryPoints);
            stack().redo();
            EXPECT_EQ(world().tracePoints->getCount(), 0);
        }
    }
    EXPECT_TRUE(dialogs.alerts.empty() || dialogs.alerts.back().title == "Command Confirmation");
}

} // namespace
