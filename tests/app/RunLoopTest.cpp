#include "AppFixture.h"

#include "BodyListener.h"
#include "ExpectVector.h"
#include "GravitasGL.h"
#include "MainWindow.h"
#include "RunLoop.h"
#include "StateMeasures.h"
#include "TimerGuard.h"
#include "View.h"
#include "WorldMirror.h"

#include <QAction>
#include <QDialog>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace gravitas;

namespace {
int activeTimers(const QObject& owner) {
    int n = 0;
    for (const QTimer* timer : owner.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        n += timer->isActive();
    return n;
}
} // namespace

TEST_F(AppTest, SpeedIsClampedAndARunningTimerRestarts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float in, stored;
    } cases[] = {{0.0f, 0.0f}, {0.005f, 0.01f}, {-3.0f, 0.01f}, {0.01f, 0.01f}, {0.02f, 0.02f}};
    for (const auto& c : cases) {
        controller->session().runLoop().setWorldSpeed(c.in);
        EXPECT_EQ(world().msPerUpdate, c.stored) << "speed " << c.in;
        EXPECT_FALSE(controller->session().running()) << "speed " << c.in;
    }
    controller->session().runLoop().setWorldSpeed(nan);
    EXPECT_TRUE(std::isnan(world().msPerUpdate));

    leaveDesignMode();
    controller->session().run();
    controller->session().runLoop().setWorldSpeed(40.0f);
    EXPECT_TRUE(controller->session().running());
    EXPECT_EQ(activeTimers(*&controller->session().runLoop()),
              2); // accelerations, and taking the steps
    const double t0 = world().elapsedTime;
    EXPECT_TRUE(waitFor([&] { return world().elapsedTime > t0; }));
}

TEST_F(AppTest, TimerIntervalsThePlatformCannotTakeAreBounded) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float ms;
        int interval;
    } cases[] = {{std::nanf(""), 0}, {inf, 0},    {-inf, 0},          {-5.0f, 0},
                 {0.0f, 0},          {16.6f, 17}, {1e12f, 86'400'000}};
    for (const auto& c : cases)
        EXPECT_EQ(timerIntervalMs(c.ms), c.interval) << "ms " << c.ms;
}

TEST_F(AppTest, RunStopAndStepKeepMenusAndPaletteInStep) {
    leaveDesignMode();
    controller->session().run();
    controller->session().run();
    EXPECT_EQ(activeTimers(*&controller->session().runLoop()), 2);
    EXPECT_TRUE(menus().menuSimRun->isChecked());
    EXPECT_FALSE(menus().menuSimStep->isEnabled());

    controller->toggleSim();
    EXPECT_FALSE(controller->session().running());
    EXPECT_EQ(activeTimers(*&controller->session().runLoop()), 1);

    // Stopping while stopped still updates the menus and the palette.
    menus().menuSimStep->setEnabled(false);
    menus().menuSimRun->setChecked(true);
    const int before = palettes.sim.controlsState;
    controller->session().stop();
    EXPECT_TRUE(menus().menuSimStep->isEnabled());
    EXPECT_FALSE(menus().menuSimRun->isChecked());
    EXPECT_EQ(palettes.sim.controlsState, before + 1);

    // A step logs a line only while the log wants text.
    world().timeStep = 0.5;
    const double stoppedAt = world().elapsedTime;
    controller->session().step();
    EXPECT_EQ(world().elapsedTime, stoppedAt + 0.5);
    EXPECT_EQ(palettes.text.lines, 0);
    palettes.text.logging = true;
    controller->session().step();
    EXPECT_EQ(palettes.text.lines, 1);
}

TEST_F(AppTest, AccelerationsAreRecomputedWhileStopped) {
    Body& a = addBody("A", {-10, 0, 0}, 1000.0);
    addBody("B", {10, 0, 0}, 1000.0);
    const int id = a.bodyId;
    EXPECT_TRUE(waitFor([&] { return world().findBody(id)->acceleration.x > 0.0; }));
}

TEST_F(AppTest, TimersDoNotActWhileAModalDialogIsUp) {
    leaveDesignMode();
    addBody("A");
    controller->session().run();
    ASSERT_TRUE(waitFor([&] { return world().elapsedTime > 0.0; }));

    QDialog dialog(controller->mainWindow());
    double atOpen = -1.0, atClose = -2.0;
    QTimer::singleShot(50, &dialog, [&] {
        atOpen = world().elapsedTime;
        QTimer::singleShot(300, &dialog, [&] {
            atClose = world().elapsedTime;
            dialog.accept();
        });
    });
    dialog.exec();
    EXPECT_EQ(atOpen, atClose);
    EXPECT_TRUE(controller->session().running());
    const double after = world().elapsedTime;
    EXPECT_TRUE(waitFor([&] { return world().elapsedTime > after; }));
}

// --- The steps taken on the run loop's worker

namespace {
// Keeps the calling thread's body notices away from the application while a test works on a
// world of its own.
struct QuietBodies {
    BodyListener* saved = bodyListener();
    QuietBodies() { setBodyListener(nullptr); }
    ~QuietBodies() { setBodyListener(saved); }
};

void expectSameBodies(const WorldSnapshot& a, const WorldSnapshot& b) {
    ASSERT_EQ(a.bodies.size(), b.bodies.size());
    for (std::size_t i = 0; i < a.bodies.size(); ++i) {
        SCOPED_TRACE("body " + std::to_string(i));
        const auto& x = a.bodies[i];
        const auto& y = b.bodies[i];
        EXPECT_EQ(x.bodyId, y.bodyId);
        expectVector(x.motion.position, y.motion.position);
        expectVector(x.motion.velocity, y.motion.velocity);
        expectVector(x.motion.acceleration, y.motion.acceleration);
        EXPECT_EQ(x.motion.mass, y.motion.mass);
        EXPECT_EQ(x.motion.radius, y.motion.radius);
    }
}
} // namespace

// The log and the state saved after the run equal the batch runner's for as many steps: merges
// (head-on) and a view (figure eight) included.
TEST_F(AppTest, RunLoopLogAndSavedStateEqualTheBatchRunners) {
    for (const char* scenario : {"head_on_merge", "figure_eight"}) {
        SCOPED_TRACE(scenario);
        const QString document = QString(GRAVITAS_TEST_DATA "/scenarios/") + scenario + ".nbs";
        ASSERT_TRUE(controller->openFile(document));
        leaveDesignMode();
        palettes.text.text.clear();
        palettes.text.lines = 0;
        palettes.text.logging = true;
        controller->session().run();
        ASSERT_TRUE(waitFor([&] { return palettes.text.lines >= 300; }));
        controller->session().stop();
        const int steps = palettes.text.lines;
        ASSERT_EQ(save("app.nbs", true), SaveOutcome::Saved);

        const std::string command =
            std::string("'" GRAVITAS_RUN "' --steps ") + std::to_string(steps) + " --log '" +
            path("runner.log").toStdString() + "' --save '" + path("runner.nbs").toStdString() +
            "' '" + document.toStdString() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        // The runner writes the collisions to a file of their own.
        EXPECT_TRUE(fileContent("runner.log").toStdString() ==
                    withoutEventLines(palettes.text.text))
            << steps << " steps";
        // The world part; a view's trackball angles come back from a view window rounded in
        // their last digit, run or not.
        const auto world = [](const std::string& document) {
            return document.substr(0, document.find("<key>Views</key>"));
        };
        EXPECT_EQ(world(fileContent("runner.nbs").toStdString()),
                  world(fileContent("app.nbs").toStdString()));
        dialogs.alertAnswers.push_back(0); // the next open discards the run
        palettes.text.logging = false;
    }
}

// The worker follows the run for the monitor as steps by hand do: the same collisions (a pair
// kept in contact by gravity, counted again step after step across many hand-overs, and an
// elastic bounce elsewhere) with their log lines, and the same energies at the steps it sampled.
TEST_F(AppTest, RunLoopMonitorsTheRunAsStepsByHand) {
    world().timeStep = 0.001;
    world().mergeOnCollision = false;
    world().restitution = 0.5;
    // A step a millisecond: the run lasts long enough in wall time for several samples.
    world().msPerUpdate = 1.0f;
    addBody("A", {0, 0, 0}).radius = 0.5;
    addBody("B", {0.9, 0, 0}).radius = 0.5;
    for (const auto& [name, x, v] : {std::tuple{"C", 100.0, 1.0}, {"D", 101.5, -1.0}}) {
        Body& b = addBody(name, {x, 0, 0}, 0.001);
        b.radius = 0.5;
        b.velocity = {v, 0, 0};
    }
    leaveDesignMode();
    palettes.text.logging = true;
    controller->session().run();
    ASSERT_TRUE(waitFor([&] { return palettes.text.lines >= 400; }));
    // While running, the count comes over with the steps' lines.
    ASSERT_FALSE(controller->session().runMonitor().collisions().events().empty());
    EXPECT_EQ(controller->session().runMonitor().collisions().events()[0].count,
              palettes.text.lines);
    // And so does the energy each bounce changed, in the event and in all.
    {
        const CollisionLog& live = controller->session().runMonitor().collisions();
        double sum = 0.0;
        for (const CollisionEvent& e : live.events())
            sum += e.energyChange;
        EXPECT_LT(live.events()[0].energyChange, 0.0);
        EXPECT_NEAR(live.changes().energy, sum, 1e-12 * std::abs(sum));
    }
    controller->session().stop();
    const int steps = palettes.text.lines;
    const std::string log = palettes.text.text;
    const std::vector<CollisionEvent> events =
        controller->session().runMonitor().collisions().events();
    const std::vector<DiagnosticsSample> samples =
        controller->session().runMonitor().history().samples();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].count, steps);
    EXPECT_EQ(palettes.text.events, 2);
    ASSERT_GE(samples.size(), 2u);

    controller->revertSim();
    // Reverting ends the logging.
    palettes.text.text.clear();
    palettes.text.logging = true;
    std::size_t sample = 0;
    for (int k = 0; k < steps; ++k) {
        controller->session().step();
        if (sample < samples.size() && samples[sample].elapsedTime == world().elapsedTime) {
            SCOPED_TRACE("sample " + std::to_string(sample));
            const WorldMeasure m = *world().measure();
            EXPECT_EQ(samples[sample].kinetic, m.kinetic);
            EXPECT_EQ(samples[sample].potential, m.potential);
            EXPECT_EQ(samples[sample].total, m.total);
            EXPECT_EQ(samples[sample].collisionEnergy,
                      controller->session().runMonitor().collisions().changes().energy);
            ++sample;
        }
    }
    EXPECT_EQ(sample, samples.size());
    EXPECT_TRUE(palettes.text.text == log);
    const std::vector<CollisionEvent>& byHand =
        controller->session().runMonitor().collisions().events();
    ASSERT_EQ(byHand.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(byHand[i].elapsedTime, events[i].elapsedTime);
        EXPECT_EQ(byHand[i].outcome, events[i].outcome);
        EXPECT_EQ(byHand[i].first.bodyId, events[i].first.bodyId);
        EXPECT_EQ(byHand[i].second.bodyId, events[i].second.bodyId);
        EXPECT_EQ(byHand[i].relativeSpeed, events[i].relativeSpeed);
        EXPECT_EQ(byHand[i].count, events[i].count);
        EXPECT_EQ(byHand[i].energyChange, events[i].energyChange);
    }
}

// Edits made while running wait for the step in progress and apply in order: the run equals a
// world stepped on this thread with the same edits at the same times.
TEST_F(AppTest, EditsWhileRunningApplyBetweenStepsInOrder) {
    leaveDesignMode();
    world().timeStep = 0.5; // elapsed times count the steps exactly
    world().gravitationalConstant = 1e-5;
    // A step a millisecond: a few hundred steps, and no merge, before the test is done.
    controller->session().runLoop().setWorldSpeed(1.0f);
    Body& a = addBody("A", {-10, 0, 0}, 10.0);
    Body& b = addBody("B", {10, 0, 0}, 10.0);
    const int idA = a.bodyId, idB = b.bodyId;
    const QuietBodies quiet;
    World plain;
    copyWorld(world(), plain);
    setBodyListener(quiet.saved);

    // Each edit sees and changes the state between two steps; the last two do not commute.
    const std::vector<std::function<void(World&)>> edits = {
        [idA](World& w) {
            w.findBody(idA)->velocity = {0.0, 0.25, 0.0};
        },
        [idA](World& w) { w.findBody(idA)->velocity.y *= 3.0; },
        [idB](World& w) { w.findBody(idB)->mass += 5.0; },
        [idA](World& w) { w.findBody(idA)->velocity.y += 1.0; },
    };
    std::vector<double> editedAt;
    controller->session().run();
    for (const auto& change : edits) {
        const double last = editedAt.empty() ? 0.0 : editedAt.back();
        ASSERT_TRUE(waitFor([&] { return world().elapsedTime >= last + 2.0; }));
        controller->session().editWorld([&](World& w) {
            editedAt.push_back(w.elapsedTime);
            change(w);
        });
        EXPECT_TRUE(controller->session().running());
    }
    const double beforeStop = world().elapsedTime;
    ASSERT_TRUE(waitFor([&] { return world().elapsedTime >= beforeStop + 2.0; }));
    controller->session().stop();

    setBodyListener(nullptr);
    for (std::size_t i = 0; i < edits.size(); ++i) {
        while (plain.elapsedTime < editedAt[i])
            plain.step();
        edits[i](plain);
    }
    while (plain.elapsedTime < world().elapsedTime)
        plain.step();
    EXPECT_EQ(plain.elapsedTime, world().elapsedTime);
    WorldSnapshot expected, got;
    takeSnapshot(plain, expected);
    takeSnapshot(world(), got);
    expectSameBodies(expected, got);
}

// The bodies a step merges away and those an edit deletes leave the body list once each, with
// their notices on the UI thread.
TEST_F(AppTest, BodyNoticesOfARunComeOnTheUIThreadOnceEach) {
    leaveDesignMode();
    world().gravitationalConstant = 0.0;
    Body& left = addBody("Left", {-5, 0, 0});
    left.velocity = {10, 0, 0};
    Body& right = addBody("Right", {5, 0, 0});
    right.velocity = {-10, 0, 0};
    const int farId = addBody("Far", {0, 1000, 0}).bodyId;

    struct Recorder : BodyListener {
        BodyListener* next = bodyListener();
        std::vector<std::string> created, deleted;
        std::vector<std::thread::id> threads;
        void worldCreateBody(Body& body) override {
            created.emplace_back(body.name);
            threads.push_back(std::this_thread::get_id());
            next->worldCreateBody(body);
        }
        void worldDeleteBody(Body& body) override {
            deleted.emplace_back(body.name);
            threads.push_back(std::this_thread::get_id());
            next->worldDeleteBody(body);
        }
    } recorder;
    setBodyListener(&recorder);

    controller->session().run();
    EXPECT_TRUE(waitFor([&] { return world().bodies->getCount() == 2; }));
    mainView().selectedBodyId = farId;
    controller->viewWindows().mainViewport()->keyDelete();
    EXPECT_EQ(world().bodies->getCount(), 1);
    controller->session().stop();
    setBodyListener(recorder.next);

    EXPECT_TRUE(recorder.created.empty());
    ASSERT_EQ(recorder.deleted.size(), 2u);
    EXPECT_EQ(recorder.deleted[1], "Far");
    EXPECT_TRUE(recorder.deleted[0] == "Left" || recorder.deleted[0] == "Right");
    for (const std::thread::id thread : recorder.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(bodyListTitles(), QStringList{recorder.deleted[0] == "Left" ? "Right" : "Left"});
}

// An adaptive step of an absurd time step runs to its substep cap for seconds: the status bar
// says so, and Stop abandons it and leaves the world as it was before it.
TEST_F(AppTest, StopDuringALongStepPutsTheWorldBack) {
    leaveDesignMode();
    world().adaptiveTimeStepping = true;
    world().timeStep = 1e40;
    for (int i = 0; i < 40; ++i) {
        const double angle = i * 0.157;
        Body& body = addBody(("Ring " + std::to_string(i)).c_str(),
                             {100 * std::cos(angle), 100 * std::sin(angle), 0}, 1e9);
        body.velocity = {-std::sin(angle), std::cos(angle), 0};
        body.traceEnabled = i == 0;
    }
    WorldSnapshot before;
    takeSnapshot(world(), before);

    controller->session().run();
    ASSERT_TRUE(waitFor(
        [&] { return controller->mainWindow()->statusText().contains("a step in progress"); }));
    controller->session().stop();
    EXPECT_EQ(controller->mainWindow()->statusText(), "Stopped");
    EXPECT_EQ(world().elapsedTime, 0.0);
    EXPECT_EQ(world().tracePoints->getCount(), 0);
    EXPECT_EQ(world().timeStep, 1e40);
    WorldSnapshot after;
    takeSnapshot(world(), after);
    expectSameBodies(before, after);
}

// A large world's step by hand is taken on the run loop's worker: Step returns before the world
// moves, a second press follows the first, and the states shown are those of steps taken here.
// It counts as running meanwhile, so an edit goes between the steps and is kept. Run carries on
// from a step under way; Stop abandons one and leaves the world as it was.
TEST_F(AppTest, AStepByHandOfALargeWorldIsTakenOffTheUIThread) {
    leaveDesignMode();
    world().timeStep = 0.01;
    for (int i = 0; i < StateMeasures::kOffThreadBodies; ++i)
        world().createBody()->position = {std::fmod(i * 7.31, 1000.0), std::fmod(i * 3.17, 900.0),
                                          0.01 * i};
    World plain;
    {
        const NoBodyNotices quiet;
        copyWorld(world(), plain);
    }
    int shown = 0;
    QObject::connect(&controller->session(), &Session::stepped,
                     [&](const std::string&, int steps) { shown += steps; });
    Session& session = controller->session();
    std::vector<bool> running;
    QObject::connect(&session, &Session::runningChanged,
                     [&](bool isRunning) { running.push_back(isRunning); });
    session.step();
    session.step();
    EXPECT_EQ(world().elapsedTime, 0.0);
    EXPECT_TRUE(session.running());
    ASSERT_TRUE(waitFor([&] { return shown == 2; }));
    EXPECT_FALSE(session.running());
    EXPECT_EQ(running, (std::vector<bool>{true, false}));
    plain.step();
    plain.step();
    WorldSnapshot expected, got;
    takeSnapshot(plain, expected);
    takeSnapshot(world(), got);
    expectSameBodies(expected, got);

    session.step();
    int bodyId = 0;
    session.editWorld([&](World& w) {
        Body* body = w.createBody();
        body->position = {5000, 0, 0}; // clear of the others, which it would merge with
        bodyId = body->bodyId;
    });
    ASSERT_TRUE(waitFor([&] { return shown == 3; }));
    EXPECT_TRUE(world().findBody(bodyId));
    EXPECT_EQ(world().bodies->getCount(), StateMeasures::kOffThreadBodies + 1);

    session.step();
    session.run();
    ASSERT_TRUE(waitFor([&] { return shown >= 6; }));
    session.stop();

    // Steps that take seconds each: Stop finds the first under way.
    world().adaptiveTimeStepping = true;
    world().timeStep = 1e40;
    WorldSnapshot before, after;
    takeSnapshot(world(), before);
    const int shownBefore = shown;
    session.step();
    session.stop();
    EXPECT_EQ(shown, shownBefore);
    takeSnapshot(world(), after);
    expectSameBodies(before, after);
    EXPECT_EQ(world().elapsedTime, before.elapsedTime);
    EXPECT_FALSE(session.running());
}
