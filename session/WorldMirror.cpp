/*
 * Carries world state between two worlds that hold the same bodies. copyWorld makes the full copy;
 * after the copy has been stepped, takeSnapshot reads the changed state out of it into plain
 * values, and applySnapshot writes those into the first world. The bodies are paired by walking
 * both lists once, so the copy has to keep the list order of its source.
 */
#include "WorldMirror.h"

#include "PositionPoint.h"
#include "World.h"

#include <cstring>

using namespace gravitas;

// The two worlds must be different objects, because the target is reset before the source is read.
void copyWorld(const World& from, World& to) {
    to.reset();
    to.elapsedTime = from.elapsedTime;
    to.traceHistoryPoints = from.traceHistoryPoints;
    to.timeStep = from.timeStep;
    to.gravitationalConstant = from.gravitationalConstant;
    to.restitution = from.restitution;
    to.adaptiveTimeStepping = from.adaptiveTimeStepping;
    to.mergeOnCollision = from.mergeOnCollision;
    to.nextBodyId = from.nextBodyId;
    to.nextViewId = from.nextViewId;
    std::memcpy(to.name, from.name, sizeof to.name);
    to.msPerUpdate = from.msPerUpdate;
    to.units = from.units;
    to.parallelMinBodies = from.parallelMinBodies;
    to.gravityMethod = from.gravityMethod;
    to.openingAngle = from.openingAngle;
    to.softening = from.softening;
    to.setThreadCount(from.threadCount());
    to.setThreadShortfallHandler(from.threadShortfallHandler());
    for (const ListNode* n = from.bodies->getFirst(); n; n = n->next) {
        auto* body = new Body(*bodyAt(n));
        // Body's copy constructor starts acceleration at zero, so it is carried over separately.
        body->acceleration = bodyAt(n)->acceleration;
        to.bodies->appendObject(body);
    }
    for (const ListNode* n = from.tracePoints->getFirst(); n; n = n->next)
        to.tracePoints->appendObject(
            new PositionPoint(*static_cast<const PositionPoint*>(n->getData())));
}

// Old entries are cleared first, so one snapshot can be filled again and again. The totals and
// hasTotals are left as they were.
void takeSnapshot(const World& world, WorldSnapshot& snapshot) {
    snapshot.elapsedTime = world.elapsedTime;
    snapshot.bodies.clear();
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        snapshot.bodies.push_back({b.bodyId, BodyMotion::of(b)});
    }
    snapshot.tracePoints.clear();
    for (const ListNode* n = world.tracePoints->getFirst(); n; n = n->next) {
        const auto& p = *static_cast<const PositionPoint*>(n->getData());
        snapshot.tracePoints.push_back({p.x, p.y, p.z, {p.color[0], p.color[1], p.color[2]}});
    }
}

namespace {
void removeFrom(LinkedList& list, ListNode* n) {
    while (n) {
        // The next node is read before the removal, after which n can no longer be followed.
        ListNode* const next = n->next;
        list.remove(n);
        n = next;
    }
}
} // namespace

void applySnapshot(const WorldSnapshot& snapshot, World& world) {
    world.elapsedTime = snapshot.elapsedTime;
    ListNode* n = world.bodies->getFirst();
    for (const WorldSnapshot::BodyState& s : snapshot.bodies) {
        // With bodies 1, 2, 3, 4 and a snapshot of 1, 3, body 1 is updated, 2 is removed on the
        // way to 3, and 4 is left for removeFrom. An id that is not ahead in the list would remove
        // all the remaining bodies, so the order must match.
        while (n && bodyAt(n)->bodyId != s.bodyId) {
            ListNode* const next = n->next;
            world.bodies->remove(n);
            n = next;
        }
        if (!n)
            break;
        s.motion.applyTo(*bodyAt(n));
        n = n->next;
    }
    removeFrom(*world.bodies, n);

    ListNode* t = world.tracePoints->getFirst();
    for (const WorldSnapshot::TracePoint& s : snapshot.tracePoints) {
        // Points beyond the present list are appended and then filled like the others: 3 points
        // against a snapshot of 5 gives 3 overwritten and 2 new. With 5 against 3, the last 2 are
        // removed below.
        if (!t) {
            world.tracePoints->appendObject(new PositionPoint);
            t = world.tracePoints->tail;
        }
        auto& p = *static_cast<PositionPoint*>(t->getData());
        p.x = s.x;
        p.y = s.y;
        p.z = s.z;
        std::memcpy(p.color, s.color, sizeof p.color);
        t = t->next;
    }
    removeFrom(*world.tracePoints, t);
}
