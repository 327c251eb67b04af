#include "AppFixture.h"

#include "MainWindow.h"
#include "TimerGuard.h"

#include <QAction>
#include <QDialog>
#include <QTimer>

#include <cmath>
#include <limits>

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
        controller->setWorldSpeed(c.in);
        EXPECT_EQ(world().msPerUpdate, c.stored) << "speed " << c.in;
        EXPECT_FALSE(controller->running()) << "speed " << c.in;
    }
    controller->setWorldSpeed(nan);
    EXPECT_TRUE(std::isnan(world().msPerUpdate));

    leaveDesignMode();
    controller->runSim();
    controller->setWorldSpeed(40.0f);
    EXPECT_TRUE(controller->running());
    EXPECT_EQ(activeTimers(*controller), 2); // acceleration and update timers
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
    controller->runSim();
    controller->runSim();
    EXPECT_EQ(activeTimers(*controller), 2);
    EXPECT_TRUE(menus().menuSimRun->isChecked());
    EXPECT_FALSE(menus().menuSimStep->isEnabled());

    controller->toggleSim();
    EXPECT_FALSE(controller->running());
    EXPECT_EQ(activeTimers(*controller), 1);

    // Stopping while stopped still updates the menus and the palette.
    menus().menuSimStep->setEnabled(false);
    menus().menuSimRun->setChecked(true);
    const int before = palettes.sim.controlsState;
    controller->stopSim();
    EXPECT_TRUE(menus().menuSimStep->isEnabled());
    EXPECT_FALSE(menus().menuSimRun->isChecked());
    EXPECT_EQ(palettes.sim.controlsState, before + 1);

    // A step logs a line only while the log wants text.
    world().timeStep = 0.5;
    controller->stepSim();
    EXPECT_EQ(world().elapsedTime, 0.5);
    EXPECT_EQ(palettes.text.lines, 0);
    palettes.text.logging = true;
    controller->stepSim();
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
    controller->runSim();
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
    EXPECT_TRUE(controller->running());
    const double after = world().elapsedTime;
    EXPECT_TRUE(waitFor([&] { return world().elapsedTime > after; }));
}
