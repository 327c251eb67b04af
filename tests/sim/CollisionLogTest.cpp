/*
 * Checks how a CollisionLog turns the contacts of single steps into events, with the running
 * totals of what they changed. Some tests attach a log to a World and step two or more bodies into
 * contact. Others feed hand-made contacts to addStep, so that the counting and the handover to a
 * second log are checked without any simulation. The last test runs one world with a log and one
 * without and expects the same motion. Where a world is used, setCollisionLog has to come before
 * the stepping, because the contact is recognised by the log no longer being empty.
 */
#include "ExpectVector.h"
#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

// Two bodies of radius 0.5 on the x axis, 0.2 apart at the surfaces, closing at 2 without
// gravity: they touch within the first steps of 0.01.
void addHeadOn(World& world) {
    // Without gravity the closing speed stays 2, so the gap of 0.2 closes after a time of 0.1,
    // about ten steps. A test that wants gravity has to set the constant after this call.
    world.gravitationalConstant = 0.0;
    Body* left = addBody(world, Vector(-0.6, 0, 0), Vector(1, 0, 0), 1.0, 0.5);
    Body* right = addBody(world, Vector(0.6, 0, 0), Vector(-1, 0, 0), 3.0, 0.5);
    setNameField(left->name, "Left");
    setNameField(right->name, "Right");
}

// Steps until the attached log holds an event. The cap of 1000 steps ends the loop if the bodies
// never meet; the log is then still empty, and the callers' check for exactly one event fails
// instead of the test hanging.
int stepUntilContact(World& world, const CollisionLog& log) {
    int steps = 0;
    while (log.events().empty() && steps < 1000) {
        world.step();
        ++steps;
    }
    return steps;
}

TEST(CollisionLog, HeadOnMergeIsOneEvent) {
    World world;
    CollisionLog log;
    world.setCollisionLog(&log);
    addHeadOn(world);
    stepUntilContact(world, log);
    // The clock right after the step that met the contact: the event carries the time at the end
    // of its step. The ten steps that follow must add nothing.
    const double mergedAt = world.elapsedTime;
    for (int k = 0; k < 10; ++k)
        world.step();

    ASSERT_EQ(log.events().size(), 1u);
    const CollisionEvent& e = log.events()[0];
    EXPECT_EQ(e.outcome, CollisionOutcome::Merge);
    EXPECT_EQ(e.elapsedTime, mergedAt);
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(e.first.bodyId, kFirstId);
    EXPECT_EQ(e.first.name, "Left");
    // The event keeps each body as it was before the merge: masses 1 and 3, not the sum of 4.
    EXPECT_EQ(e.first.mass, 1.0);
    EXPECT_EQ(e.first.radius, 0.5);
    EXPECT_EQ(e.second.bodyId, kFirstId + 1);
    EXPECT_EQ(e.second.name, "Right");
    EXPECT_EQ(e.second.mass, 3.0);
    EXPECT_DOUBLE_EQ(e.relativeSpeed, 2.0);
    EXPECT_EQ(world.bodies->getCount(), 1);
}

// The reference substeps and the discarded attempts meet the same contact; only the accepted
// step's is recorded. With gravity on the energies never agree, so every step is retried.
TEST(CollisionLog, AdaptiveStepRecordsTheAcceptedStepOnly) {
    for (const bool merge : {true, false}) {
        SCOPED_TRACE(merge ? "merge" : "bounce");
        World world;
        CollisionLog log;
        world.setCollisionLog(&log);
        addHeadOn(world);
        // Has to follow addHeadOn, which sets the constant to 0.
        world.gravitationalConstant = 1.0;
        world.adaptiveTimeStepping = true;
        world.mergeOnCollision = merge;
        world.restitution = 1.0;
        world.step();
        // A retried step advances the clock by less than the time step, so this shows that
        // discarded attempts really occurred before the events are counted.
        ASSERT_LT(world.elapsedTime, world.timeStep) << "the step was not retried";
        stepUntilContact(world, log);
        const int bodiesAfterContact = world.bodies->getCount();
        for (int k = 0; k < 10; ++k)
            world.step();

        ASSERT_EQ(log.events().size(), 1u);
        EXPECT_EQ(log.events()[0].count, 1);
        // With a single event of count 1 the total must equal its change; a contact booked from a
        // discarded attempt as well would make them differ.
        EXPECT_EQ(log.changes().energy, log.events()[0].energyChange);
        EXPECT_EQ(bodiesAfterContact, merge ? 1 : 2);
    }
}

TEST(CollisionLog, ElasticBounceKeepsKineticEnergy) {
    World world;
    CollisionLog log;
    world.setCollisionLog(&log);
    addHeadOn(world);
    world.mergeOnCollision = false;
    world.restitution = 1.0;
    const double before = world.measure()->kinetic;
    stepUntilContact(world, log);
    ASSERT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].outcome, CollisionOutcome::Bounce);
    // By hand: the centre of mass moves at (1 - 3) / 4 = -0.5, so the left body goes from 1 to -2
    // and the right one from -1 to 0. The kinetic energy is 0.5 + 1.5 = 2 before and 2 + 0 = 2
    // after.
    EXPECT_NEAR(world.measure()->kinetic, before, 1e-14 * before);
    // Heavier on the right: both now move apart.
    EXPECT_LT(bodyAt(world.bodies->getFirst())->velocity.x, 0.0);
}

// A pair that stays in contact bounces in step after step: one event, counted. A pair that parts
// and meets again, and a merge, are new events.
TEST(CollisionLog, BouncesInARowAreOneEvent) {
    auto contact = [](int a, int b, CollisionOutcome outcome) {
        CollisionEvent e;
        e.outcome = outcome;
        e.first.bodyId = a;
        e.second.bodyId = b;
        return e;
    };
    const CollisionEvent ab = contact(1, 2, CollisionOutcome::Bounce);
    const CollisionEvent ba = contact(2, 1, CollisionOutcome::Bounce);
    const CollisionEvent ac = contact(1, 3, CollisionOutcome::Bounce);
    const CollisionEvent merge = contact(1, 2, CollisionOutcome::Merge);

    CollisionLog log;
    // The second step names the pair as 2 and 1, which must still continue the event of 1 and 2.
    // The empty fourth step parts them, so the fifth starts a new event. The merge does not
    // continue the bounce before it, nor the second merge the first.
    const std::vector<std::vector<CollisionEvent>> steps = {{ab}, {ba, ac}, {ab},   {},
                                                            {ab}, {merge},  {merge}};
    for (std::size_t k = 0; k < steps.size(); ++k)
        log.addStep(double(k + 1), steps[k]);

    struct Expected {
        double time;
        int first, second, count;
        CollisionOutcome outcome;
    };
    // A continued event keeps the time and body order of its first contact: the bounces of steps 1
    // to 3 are one event at time 1, bodies 1 and 2, count 3.
    const std::vector<Expected> expected = {{1, 1, 2, 3, CollisionOutcome::Bounce},
                                            {2, 1, 3, 1, CollisionOutcome::Bounce},
                                            {5, 1, 2, 1, CollisionOutcome::Bounce},
                                            {6, 1, 2, 1, CollisionOutcome::Merge},
                                            {7, 1, 2, 1, CollisionOutcome::Merge}};
    ASSERT_EQ(log.events().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const CollisionEvent& e = log.events()[i];
        EXPECT_EQ(e.elapsedTime, expected[i].time);
        EXPECT_EQ(e.first.bodyId, expected[i].first);
        EXPECT_EQ(e.second.bodyId, expected[i].second);
        EXPECT_EQ(e.count, expected[i].count);
        EXPECT_EQ(e.outcome, expected[i].outcome);
    }

    // The last step held only a merge, and a merge is not a bounce that a later step could
    // continue.
    EXPECT_TRUE(log.bouncingEvents().empty());
    log.addStep(8, {ab, ac});
    log.addStep(9, {ab});
    // Step 8 adds events 5 and 6, and step 9 continues only the first, so index 5 alone is left.
    // The braces make a vector holding that index, not one of that length.
    EXPECT_EQ(log.bouncingEvents(), std::vector<std::size_t>{expected.size()});
    log.clear();
    EXPECT_TRUE(log.bouncingEvents().empty());
    // Clearing also forgets which pairs were bouncing; otherwise this contact would continue the
    // one of step 9 instead of starting at count 1.
    log.addStep(10, {ab});
    EXPECT_EQ(log.events().size(), 1u);
    EXPECT_EQ(log.events()[0].count, 1);
}

// A copy that logs elsewhere hands over its events as the run loop does: what it added and the
// counts and energies of the events that were bouncing, also twice before they are taken.
TEST(CollisionLog, ACopyHandsOverItsEventsAndWhatTheyChanged) {
    auto contact = [](int a, int b, CollisionOutcome outcome, double energy, double spin) {
        CollisionEvent e;
        e.outcome = outcome;
        e.first.bodyId = a;
        e.second.bodyId = b;
        e.energyChange = energy;
        e.angularMomentumChange = Vector(0, 0, spin);
        return e;
    };
    // The energies are sums of powers of two, so the totals below are exact and can be compared
    // with EXPECT_EQ.
    const CollisionEvent ab = contact(1, 2, CollisionOutcome::Bounce, -0.25, 0);
    const CollisionEvent cd = contact(3, 4, CollisionOutcome::Bounce, -0.5, 0);
    const CollisionEvent merge = contact(1, 3, CollisionOutcome::Merge, 0.125, -2);
    const std::vector<std::vector<CollisionEvent>> steps = {{ab}, {ab, cd}, {ab, cd}, {merge, cd},
                                                            {cd}, {},       {ab}};

    CollisionLog copy, log;
    std::vector<CollisionLog::Recount> recounted;
    std::vector<CollisionEvent> added;
    std::size_t known = 0;
    std::vector<std::size_t> bouncing;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        copy.addStep(double(k), steps[k]);
        // Uses the list from before this step, since only events that were bouncing then can have
        // been continued by it. The entries hold totals so far, not increments, so an event listed
        // twice ends at its later values.
        for (const std::size_t i : bouncing)
            recounted.push_back({i, copy.events()[i].count, copy.events()[i].energyChange});
        // New events are copied as they are now. If one bounces on before the handover, a recount
        // refers to it too: at k = 1 event 0 is in added with count 1 and in recounted with count
        // 2, while log is still empty.
        added.insert(added.end(), copy.events().begin() + std::ptrdiff_t(known),
                     copy.events().end());
        known = copy.events().size();
        bouncing = copy.bouncingEvents();
        // Taken after every second step only.
        if (k % 2 == 1 || k + 1 == steps.size()) {
            log.catchUp(recounted, added);
            recounted.clear();
            added.clear();
        }
    }
    ASSERT_EQ(log.events().size(), copy.events().size());
    for (std::size_t i = 0; i < log.events().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.events()[i].count, copy.events()[i].count);
        EXPECT_EQ(log.events()[i].energyChange, copy.events()[i].energyChange);
    }
    // The pair 3 and 4 bounces in the steps k = 1 to 4, four times -0.5 in one event.
    EXPECT_EQ(copy.events()[1].energyChange, -2.0);
    EXPECT_EQ(copy.changes().energy, 3 * -0.25 + 4 * -0.5 + 0.125 - 0.25);
    // The recounts carry whole totals, so log may book only the difference from what it had
    // already counted for an event.
    EXPECT_EQ(log.changes().energy, copy.changes().energy);
    expectVector(log.changes().angularMomentum, Vector(0, 0, -2));
    log.clear();
    EXPECT_EQ(log.changes().energy, 0.0);
}

// Listening, and booking what the collisions change, changes nothing in the step.
TEST(CollisionLog, RecordingLeavesTheStepAsItWas) {
    // The first pair names its type so that the list's element type can be deduced; the other
    // braces convert to it.
    for (const auto& [adaptive, merge] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(std::string(adaptive ? "adaptive" : "fixed") + (merge ? ", merge" : ""));
        World plain, recorded;
        CollisionLog log;
        recorded.setCollisionLog(&log);
        for (World* w : {&plain, &recorded}) {
            w->gravitationalConstant = 1.0;
            w->mergeOnCollision = merge;
            w->restitution = 0.5;
            w->adaptiveTimeStepping = adaptive;
            // Neighbours start about 1.53 apart and touch at 1.4. Each body moves left 0.2 faster
            // than the one before it, so they would meet after roughly 66 steps of 0.01 even
            // without gravity.
            for (int i = 0; i < 6; ++i)
                addBody(*w, Vector(i * 1.5, (i % 2) * 0.3, 0), Vector(-0.2 * i, 0, 0.1), 1.0, 0.7);
        }
        for (int k = 0; k < 200; ++k) {
            plain.step();
            recorded.step();
        }
        // Without a contact the comparison below would say nothing about recording one.
        ASSERT_FALSE(log.events().empty());
        // Equal counts are required first because the loop below walks both lists but tests only
        // one for its end.
        ASSERT_EQ(recorded.bodies->getCount(), plain.bodies->getCount());
        const ListNode* p = plain.bodies->getFirst();
        for (const ListNode* r = recorded.bodies->getFirst(); r; r = r->next, p = p->next) {
            expectVector(bodyAt(r)->position, bodyAt(p)->position);
            expectVector(bodyAt(r)->velocity, bodyAt(p)->velocity);
        }
        EXPECT_EQ(recorded.elapsedTime, plain.elapsedTime);
    }
}

} // namespace
