#include "RunMonitor.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gravitas;

namespace {

TEST(DiagnosticsHistory, StaysBoundedAndSpansTheWholeRun) {
    DiagnosticsHistory history(1000);
    constexpr int kOffered = 1000000;
    for (int i = 0; i < kOffered; ++i) {
        DiagnosticsSample s;
        s.elapsedTime = i;
        s.rebased = i == 654321;
        history.add(s);
        ASSERT_LE(history.samples().size(), 1000u);
    }
    const auto& samples = history.samples();
    ASSERT_GE(samples.size(), 500u);
    EXPECT_EQ(samples.front().elapsedTime, 0.0);
    EXPECT_GT(samples.back().elapsedTime, kOffered * 0.99);
    // Evenly spaced, and the one mark kept, on the first sample at or after it.
    const double spacing = samples[1].elapsedTime - samples[0].elapsedTime;
    int marks = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Exact comparison works because the times are whole numbers. With a spacing of 1024, for
        // instance, 977 samples would remain and the mark would sit at 654336, the first multiple
        // of 1024 from 654321 on.
        EXPECT_EQ(samples[i].elapsedTime - samples[i - 1].elapsedTime, spacing) << i;
        if (samples[i].rebased) {
            ++marks;
            EXPECT_GE(samples[i].elapsedTime, 654321.0);
            EXPECT_LT(samples[i].elapsedTime, 654321.0 + spacing);
        }
    }
    EXPECT_EQ(marks, 1);

    history.clear();
    // The first sample after clearing is kept at once, so no thinning carries over from the long
    // run.
    history.add({});
    EXPECT_EQ(history.samples().size(), 1u);
}

// Two bodies in a circular orbit, with G = 1.
void addOrbit(World& world) {
    // At distance 2 the pull is 1 / 4 = 0.25, just what speed 0.5 on a circle of radius 1 needs.
    world.gravitationalConstant = 1.0;
    addBody(world, Vector(-1, 0, 0), Vector(0, -0.5, 0), 1.0, 0.01);
    addBody(world, Vector(1, 0, 0), Vector(0, 0.5, 0), 1.0, 0.01);
}

// A clock read before and after each measure: every measure takes 5 µs, whatever the host's speed.
double measuresOfFiveMicroseconds() {
    static double now = 0.0;
    return now += 5e-6;
}

TEST(RunMonitor, SamplesAtMostTwentyFourTimesASecond) {
    World world;
    addOrbit(world);
    RunMonitor monitor;
    monitor.measureClock = measuresOfFiveMicroseconds;
    monitor.startRun(world);
    // A thousand steps in one second of wall time, each taking a whole millisecond.
    int samples = 0;
    for (int k = 1; k <= 1000; ++k) {
        world.step();
        samples += monitor.afterStep(world, 100.0 + k * 0.001, 0.001);
    }
    EXPECT_GE(samples, 23);
    EXPECT_LE(samples, 25);
    EXPECT_EQ(monitor.history().samples().size(), std::size_t(samples));
    EXPECT_NEAR(monitor.history().samples().back().stepsPerSecond, 1000.0, 50.0);
}

// Steps that take no time leave no time for measuring after the first sample.
TEST(RunMonitor, MeasuringStaysWithinATenthOfTheStepping) {
    World world;
    addOrbit(world);
    RunMonitor monitor;
    monitor.measureClock = measuresOfFiveMicroseconds;
    monitor.startRun(world);
    int samples = 0;
    for (int k = 1; k <= 100; ++k) {
        world.step();
        samples += monitor.afterStep(world, 100.0 + k, 0.0);
    }
    EXPECT_EQ(samples, 1);
}

TEST(RunMonitor, AnEditRebasesTheDrifts) {
    World world;
    addOrbit(world);
    world.timeStep = 0.5; // coarse enough to drift visibly
    RunMonitor monitor;
    double now = 100.0;
    for (int k = 0; k < 20; ++k) {
        world.step();
        monitor.afterStep(world, now += 1.0, 1.0);
    }
    ASSERT_TRUE(monitor.hasBase());
    EXPECT_EQ(monitor.history().samples().front().energyDrift, 0.0);
    EXPECT_GT(monitor.drifts().energy, 1e-8);

    bodyAt(world.bodies->getFirst())->velocity.x += 0.1;
    monitor.rebase(world);
    world.step();
    ASSERT_TRUE(monitor.afterStep(world, now += 1.0, 1.0));
    const DiagnosticsSample& last = monitor.history().samples().back();
    EXPECT_TRUE(last.rebased);
    // Index 19 is the last sample before the edit. The new one is measured against the edited
    // state, so its drift covers a single step instead of twenty.
    EXPECT_LT(last.energyDrift, monitor.history().samples()[19].energyDrift);
    EXPECT_FALSE(monitor.history().samples()[19].rebased);

    monitor.startRun(world);
    EXPECT_TRUE(monitor.history().samples().empty());
    EXPECT_EQ(monitor.drifts().energy, 0.0);
}

} // namespace
