#include "PositionPoint.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace gravitas;

namespace {
// Everything a step may change, bit for bit.
struct State {
    double elapsedTime, timeStep;
    std::vector<const Body*> bodies;
    std::vector<double> numbers;
    std::vector<float> colours;
    int tracePoints;

    explicit State(const World& w)
        : elapsedTime(w.elapsedTime), timeStep(w.timeStep), tracePoints(w.tracePoints->getCount()) {
        for (const ListNode* n = w.bodies->getFirst(); n; n = n->next) {
            const Body& b = *bodyAt(n);
            bodies.push_back(&b);
            for (const Vector& v : {b.position, b.velocity, b.acceleration})
                numbers.insert(numbers.end(), {v.x, v.y, v.z});
            numbers.insert(numbers.end(), {b.mass, b.radius, double(b.alive)});
            colours.insert(colours.end(), b.color, b.color + 3);
        }
    }
    bool operator==(const State&) const = default;
};

// Two bodies that touch (they merge in the first trial step), one far off with a trace.
void fill(World& w, bool adaptive, double timeStep) {
    w.adaptiveTimeStepping = adaptive;
    w.timeStep = timeStep;
    w.gravitationalConstant = 1.0;
    addBody(w, {0, 0, 0}, {0.1, 0, 0}, 2.0)->color[0] = 1.0f;
    addBody(w, {1.5, 0, 0}, {-0.1, 0, 0}, 1.0);
    Body* far = addBody(w, {50, 0, 0}, {0, 0.2, 0}, 1.0);
    far->traceEnabled = true;
    w.recordTraces();
}
} // namespace

// A step abandoned before its first gravity pass leaves the world as it was, traces and merged
// bodies included, and the step taken after it is the step a world without a flag takes.
TEST(AbandonedStep, LeavesTheWorldAsItWasAndTheNextStepIsUnchanged) {
    const struct {
        const char* name;
        bool adaptive;
    } cases[] = {{"fixed", false}, {"adaptive", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World plain, cancelled;
        fill(plain, c.adaptive, 0.5);
        fill(cancelled, c.adaptive, 0.5);
        std::atomic<bool> cancel{true};
        cancelled.setCancelFlag(&cancel);
        const State before(cancelled);
        {
            RecordingListener notices;
            EXPECT_FALSE(cancelled.step());
            EXPECT_TRUE(notices.deleted.empty());
        }
        EXPECT_TRUE(State(cancelled) == before);

        cancel = false;
        EXPECT_TRUE(cancelled.step());
        EXPECT_TRUE(plain.step());
        EXPECT_EQ(cancelled.bodies->getCount(), 2); // the touching pair merged
        State a(plain), b(cancelled);
        a.bodies = b.bodies = {};
        EXPECT_TRUE(a == b);
    }
}

// An adaptive step of an absurd time step takes its substeps for a long while; a flag set from
// another thread ends it, and the world is as it was. Should the step have ended first, it is
// the step of a world without a flag.
TEST(AbandonedStep, FlagSetFromAnotherThreadDuringAnAdaptiveStep) {
    World plain, cancelled;
    fill(plain, true, 1e40);
    fill(cancelled, true, 1e40);
    for (World* w : {&plain, &cancelled})
        for (int i = 0; i < 20; ++i)
            addBody(*w, {100.0 + 10 * i, 30.0 * std::sin(i), 0}, {0, 0.1 * i, 0});
    std::atomic<bool> cancel{false};
    cancelled.setCancelFlag(&cancel);
    const State before(cancelled);
    bool stepped = true;
    std::thread stepper([&] { stepped = cancelled.step(); });
    // Most likely in the middle of the substeps by then; either outcome is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel = true;
    stepper.join();
    if (stepped) {
        plain.step();
        State a(plain), b(cancelled);
        a.bodies = b.bodies = {};
        EXPECT_TRUE(a == b);
    } else {
        EXPECT_TRUE(State(cancelled) == before);
    }
}

// A flag set while a long gravity pass is under way ends it at its next row (one thread) or tile
// (shared), or the tree's next group, and the world is as it was; should the step have ended
// first, it is the step of a world without a flag.
TEST(AbandonedStep, FlagSetDuringALongGravityPass) {
    const struct {
        const char* name;
        int threads;
        GravityMethod method;
        int bodies;
    } cases[] = {{"one thread", 1, GravityMethod::Exact, 6000},
                 {"shared", 4, GravityMethod::Exact, 6000},
                 {"tree, one thread", 1, GravityMethod::Tree, 60000},
                 {"tree, shared", 4, GravityMethod::Tree, 60000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World plain, cancelled;
        for (World* w : {&plain, &cancelled}) {
            w->setThreadCount(c.threads);
            w->parallelMinBodies = 0;
            w->gravitationalConstant = 1.0;
            w->gravityMethod = c.method;
            for (int i = 0; i < c.bodies; ++i)
                addBody(*w, {std::fmod(i * 7.31, 1000.0), std::fmod(i * 3.17, 900.0), 0.01 * i},
                        {0, 0, 0}, 1.0)
                    ->radius = 0.01;
        }
        std::atomic<bool> cancel{false};
        cancelled.setCancelFlag(&cancel);
        const State before(cancelled);
        bool stepped = true;
        std::thread stepper([&] { stepped = cancelled.step(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cancel = true;
        stepper.join();
        if (stepped) {
            plain.step();
            State a(plain), b(cancelled);
            a.bodies = b.bodies = {};
            EXPECT_TRUE(a == b);
        } else {
            EXPECT_TRUE(State(cancelled) == before);
        }
        // The measure and the accelerations give up as well, and change nothing.
        const State after(cancelled);
        EXPECT_FALSE(cancelled.measure());
        EXPECT_FALSE(cancelled.computeAccelerations());
        EXPECT_TRUE(State(cancelled) == after);
    }
}
