#include "ExpectVector.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

// The figure-eight three-body orbit: an interacting system whose energies never agree to 1e-12,
// so the adaptive step retries until its substeps fall below 1e-8.
void addFigureEight(World& world) {
    world.gravitationalConstant = 1.0;
    addBody(world, Vector(0.97000436, -0.24308753, 0), Vector(0.466203685, 0.43236573, 0), 1, 0.01);
    addBody(world, Vector(-0.97000436, 0.24308753, 0), Vector(0.466203685, 0.43236573, 0), 1, 0.01);
    addBody(world, Vector(0, 0, 0), Vector(-0.93240737, -0.86473146, 0), 1, 0.01);
}

void expectSameBodies(const World& actual, const World& expected) {
    ASSERT_EQ(actual.bodies->getCount(), expected.bodies->getCount());
    const ListNode* e = expected.bodies->getFirst();
    for (const ListNode* a = actual.bodies->getFirst(); a; a = a->next, e = e->next) {
        SCOPED_TRACE(bodyAt(e)->name);
        expectVector(bodyAt(a)->position, bodyAt(e)->position);
        expectVector(bodyAt(a)->velocity, bodyAt(e)->velocity);
        expectVector(bodyAt(a)->acceleration, bodyAt(e)->acceleration);
    }
}

// Where both ways of stepping agree (or the substep is already below 1e-8), the first attempt is
// accepted, and the result is exactly one fixed step.
TEST(AdaptiveStep, AcceptedFirstAttemptEqualsOneFixedStep) {
    struct Case {
        std::string name;
        double timeStep;
        void (*fill)(World&);
    };
    const std::vector<Case> cases = {
        {"empty world", 0.01, [](World&) {}},
        {"single moving body", 0.25,
         [](World& w) {
             w.gravitationalConstant = 1.0;
             addBody(w, Vector(1, 2, 3), Vector(-0.5, 0.25, 4));
         }},
        {"interacting, substep below 1e-8", 1.5e-8, addFigureEight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fixed;
        fixed.timeStep = c.timeStep;
        c.fill(fixed);
        fixed.step();

        RecordingListener listener;
        World adaptive;
        adaptive.timeStep = c.timeStep;
        adaptive.adaptiveTimeStepping = true;
        c.fill(adaptive);
        const std::size_t bodies = listener.created.size();
        adaptive.step();

        // The attempts start again from saved state: no body is made or destroyed.
        EXPECT_EQ(listener.created.size(), bodies);
        EXPECT_TRUE(listener.deleted.empty());
        EXPECT_EQ(adaptive.timeStep, c.timeStep);
        EXPECT_EQ(adaptive.elapsedTime, c.timeStep);
        expectSameBodies(adaptive, fixed);
    }
}

TEST(AdaptiveStep, BodiesKeepTheirObjectsIdentifiersNamesAndState) {
    World world;
    world.adaptiveTimeStepping = true;
    addFigureEight(world);
    setNameField(world.findBody(101)->name, "Second \xC3\xA9toile");
    world.findBody(102)->traceEnabled = true;
    world.findBody(102)->color[1] = 0.125f;
    world.findBody(100)->showVectors = false;
    const Body* before = bodyAt(world.bodies->getFirst());

    for (int k = 0; k < 3; ++k)
        world.step();

    ASSERT_EQ(world.bodies->getCount(), 3);
    EXPECT_EQ(bodyAt(world.bodies->getFirst()), before);
    const int ids[] = {100, 101, 102};
    const char* names[] = {"Body 0", "Second \xC3\xA9toile", "Body 2"};
    const ListNode* n = world.bodies->getFirst();
    for (int i = 0; i < 3; ++i, n = n->next) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(bodyAt(n)->bodyId, ids[i]);
        EXPECT_STREQ(bodyAt(n)->name, names[i]);
        EXPECT_EQ(world.findBody(ids[i]), bodyAt(n));
        EXPECT_EQ(bodyAt(n)->mass, 1.0);
        EXPECT_EQ(bodyAt(n)->radius, 0.01);
    }
    EXPECT_FALSE(world.findBody(100)->showVectors);
    EXPECT_TRUE(world.findBody(102)->traceEnabled);
    EXPECT_EQ(world.findBody(102)->color[1], 0.125f);
    EXPECT_EQ(world.tracePoints->getCount(), 3);
}

// A retry covers the divided time step; the clock must advance by what the accepted single step
// covered, and the state must be exactly one fixed step of that length.
TEST(AdaptiveStep, ClockAdvancesByTheIntervalTheStateCovers) {
    RecordingListener listener;
    World adaptive;
    adaptive.timeStep = 0.1;
    adaptive.adaptiveTimeStepping = true;
    addFigureEight(adaptive);
    adaptive.step();

    EXPECT_EQ(adaptive.timeStep, 0.1);
    // Attempts with 2, 4, 8 and 16 substeps, each retry starting from the divided time step of
    // the one before: the fourth covers 0.1 / (2 * 4 * 8), and its energies agree.
    EXPECT_EQ(adaptive.elapsedTime, std::ldexp(0.1, -6));
    EXPECT_EQ(listener.created.size(), 3u);
    EXPECT_TRUE(listener.deleted.empty());

    World fixed;
    addFigureEight(fixed);
    fixed.timeStep = adaptive.elapsedTime;
    fixed.step();
    expectSameBodies(adaptive, fixed);
}

TEST(AdaptiveStep, EndsOnEnergiesThatAreNotNumbers) {
    struct Case {
        std::string name;
        Vector position;
        double mass;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {"position not a number", Vector(nan, 0, 0), 1.0},
        {"mass not a number", Vector(3, 0, 0), nan},
        {"infinite mass", Vector(3, 0, 0), inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.gravitationalConstant = 1.0;
        world.adaptiveTimeStepping = true;
        addBody(world, Vector(), Vector(0, 1, 0), 1.0, 0.1);
        addBody(world, c.position, Vector(), c.mass, 0.1);
        for (int k = 0; k < 5; ++k)
            world.step();
        EXPECT_EQ(world.timeStep, 0.009999999776482582);
        EXPECT_EQ(world.bodies->getCount(), 2);
        // A relative difference that is not a number is accepted: each step covers the whole
        // time step.
        double elapsed = 0.0;
        for (int k = 0; k < 5; ++k)
            elapsed += world.timeStep;
        EXPECT_EQ(world.elapsedTime, elapsed);
    }
}

// Retries end at the latest after 16 attempts (2 to 65536 substeps), whatever the time step.
TEST(AdaptiveStep, EndsOnAbsurdTimeSteps) {
    struct Case {
        std::string name;
        double timeStep;
        std::size_t attempts;
    };
    const std::vector<Case> cases = {
        // The state overflows, the energies are not numbers: the first attempt is accepted.
        {"infinite", std::numeric_limits<double>::infinity(), 1},
        {"1e300", 1e300, 1},
        // Finite energies that keep disagreeing while the substeps stay above 1e-8: the cap of
        // 65536 substeps ends the retries (two more attempts would be tried without it).
        {"1e40", 1e40, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.gravitationalConstant = 1.0;
        world.mergeOnCollision = false;
        world.adaptiveTimeStepping = true;
        world.timeStep = c.timeStep;
        addBody(world, Vector(-1, 0, 0), Vector(0, -0.5, 0), 1.0, 0.1);
        addBody(world, Vector(1, 0, 0), Vector(0, 0.5, 0), 1.0, 0.1);
        world.step();
        EXPECT_EQ(world.timeStep, c.timeStep);
        EXPECT_EQ(world.bodies->getCount(), 2);
        // Attempt k covers the time step divided by 2 * 4 * ... * 2^(k-1).
        const int halvings = static_cast<int>(c.attempts * (c.attempts - 1) / 2);
        EXPECT_EQ(world.elapsedTime, std::ldexp(c.timeStep, -halvings));
    }
}

// A merge within an attempt that is retried must not lose the merged body for the next attempt;
// the one that the accepted attempt merges away is destroyed once, with one notice.
TEST(AdaptiveStep, MergedBodyIsDestroyedOnceWhateverTheAttempts) {
    RecordingListener listener;
    World world;
    world.gravitationalConstant = 1.0;
    world.adaptiveTimeStepping = true;
    world.timeStep = 0.1;
    // Touching already: every attempt merges them, and the energies of the attempts disagree.
    Body* left = addBody(world, Vector(-0.07, 0, 0), Vector(2, 0, 0), 1.0, 0.1);
    Body* right = addBody(world, Vector(0.07, 0, 0), Vector(-2, 0, 0), 1.0, 0.1);
    addBody(world, Vector(0, 5, 0), Vector(0.3, 0, 0), 1.0, 0.1);
    const int rightId = right->bodyId;

    world.step();

    EXPECT_LT(world.elapsedTime, world.timeStep); // retried
    ASSERT_EQ(world.bodies->getCount(), 2);
    EXPECT_EQ(bodyAt(world.bodies->getFirst()), left);
    EXPECT_EQ(left->mass, 2.0);
    EXPECT_EQ(world.findBody(rightId), nullptr);
    ASSERT_EQ(listener.deleted.size(), 1u);
    EXPECT_EQ(listener.deleted[0].bodyId, rightId);
}

} // namespace
