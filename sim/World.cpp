#include "World.h"

#include "WorkerPool.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace gravitas {

namespace {
// Thrown from the gravity pass when the step in progress is to be abandoned; caught in step().
struct StepAbandoned {};

// Below this many bodies sharing the gravity pass out costs more than it saves.
constexpr int kParallelMinBodies = 500;

int parallelMinBodiesFromEnvironment() {
    const char* text = std::getenv("GRAVITAS_PARALLEL_MIN_BODIES");
    if (!text)
        return kParallelMinBodies;
    const std::string_view value = text;
    int n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || n < 0)
        return kParallelMinBodies;
    return n;
}
} // namespace

World::World()
    : bodies(new LinkedList), tracePoints(new LinkedList),
      parallelMinBodies(parallelMinBodiesFromEnvironment()), threadCount_(defaultThreadCount()) {
    setInitialValues();
}

World::~World() {
    delete bodies;
    delete tracePoints;
}

void World::setThreadCount(int count) {
    count = std::max(1, count);
    // The pool was asked for threadCount_ threads, whether or not it got them all.
    if (count != threadCount_)
        pool_.reset();
    threadCount_ = count;
}

void World::setInitialValues() {
    elapsedTime = 0.0;
    traceHistoryPoints = 20000;
    timeStep = static_cast<double>(0.01f);
    gravitationalConstant = static_cast<double>(6.67259e-11f);
    restitution = 1.0;
    adaptiveTimeStepping = false;
    mergeOnCollision = true;
    nextBodyId = kFirstId;
    nextViewId = kFirstId;
    setNameField(name, "Default world");
    msPerUpdate = 0.0f;
    units = UnitSystem();
    gravityMethod = GravityMethod::Exact;
    openingAngle = kDefaultOpeningAngle;
    softening = 0.0;
}

void World::reset() {
    bodies->removeAll();
    tracePoints->removeAll();
    setInitialValues();
}

Body* World::createBody() {
    auto* body = new Body(nextBodyId - kFirstId);
    bodies->appendObject(body);
    body->bodyId = nextBodyId;
    ++nextBodyId;
    return body;
}

int World::bodyIdsLeft() const {
    return std::numeric_limits<int>::max() - nextBodyId;
}

namespace {

// The first body of the list that matches, as const as the list.
template <class List, class Match>
auto firstBody(List& list, const Match& matches) -> decltype(bodyAt(list.getFirst())) {
    for (auto n = list.getFirst(); n; n = n->next)
        if (matches(*bodyAt(n)))
            return bodyAt(n);
    return nullptr;
}

auto hasId(int id) {
    return [id](const Body& body) { return body.bodyId == id; };
}

auto hasName(const char* name) {
    return [name](const Body& body) { return std::strcmp(body.name, name) == 0; };
}

} // namespace

// Ids start at 1: 0, which views store for "none", finds nothing without a walk over the list.
Body* World::findBody(int id) {
    return id < 1 ? nullptr : firstBody(*bodies, hasId(id));
}

const Body* World::findBody(int id) const {
    return id < 1 ? nullptr : firstBody(std::as_const(*bodies), hasId(id));
}

Body* World::findBodyNamed(const char* bodyName) {
    return firstBody(*bodies, hasName(bodyName));
}

const Body* World::findBodyNamed(const char* bodyName) const {
    return firstBody(std::as_const(*bodies), hasName(bodyName));
}

void World::deleteBody(int id) {
    for (ListNode* n = bodies->getFirst(); n; n = n->next) {
        if (bodyAt(n)->bodyId == id) {
            bodies->remove(n);
            return;
        }
    }
}

void World::insertBody(Body* body, int beforeId) {
    ListNode* before = nullptr;
    for (ListNode* n = bodies->getFirst(); n && beforeId != 0; n = n->next)
        if (bodyAt(n)->bodyId == beforeId) {
            before = n;
            break;
        }
    auto* node = new ListNode;
    node->setData(body);
    bodies->insertBefore(node, before);
    if (body->bodyId >= nextBodyId && body->bodyId < std::numeric_limits<int>::max())
        nextBodyId = body->bodyId + 1;
}

void World::removeMergedBodies() {
    ListNode* n = bodies->getFirst();
    while (n) {
        ListNode* next = n->next;
        if (!bodyAt(n)->alive) {
            if (keepingMergedBodies_) {
                bodies->unlink(n);
                mergedBodies_.push_back(n);
            } else {
                bodies->remove(n);
            }
        }
        n = next;
    }
}

// The history is cut after the step rather than before it: the step never looks at the trace
// points, so the list ends the same, and an abandoned step only has its new points to take off.
bool World::step() {
    ListNode* const lastTracePoint = tracePoints->tail;
    const double entryTimeStep = timeStep;
    if (cancel_)
        saveBodies(stepStart_);
    stepContacts_.clear();
    try {
        appendTracePoints();
        double covered = timeStep;
        if (adaptiveTimeStepping && gravityMethod == GravityMethod::Exact)
            covered = adaptiveStep(2);
        else
            integrate();
        trimTraceHistory();
        elapsedTime += covered;
    } catch (const StepAbandoned&) {
        undoAbandonedStep(lastTracePoint, entryTimeStep);
        return false;
    }
    if (collisionLog_)
        collisionLog_->addStep(elapsedTime, stepContacts_);
    return true;
}

// Before the step's first gravity pass nothing was destroyed, and a merge inside an adaptive step
// only unlinks its body until the step ends, so every saved body still exists.
void World::undoAbandonedStep(ListNode* lastTracePoint, double entryTimeStep) {
    for (ListNode* n = lastTracePoint ? lastTracePoint->next : tracePoints->getFirst(); n;) {
        ListNode* const next = n->next;
        tracePoints->remove(n);
        n = next;
    }
    restoreBodies(stepStart_);
    keepingMergedBodies_ = false;
    recordingContacts_ = true;
    timeStep = entryTimeStep;
}

void World::clearGravity() {
    for (ListNode* n = bodies->getFirst(); n; n = n->next)
        if (bodyAt(n)->alive)
            bodyAt(n)->clearForces();
}

WorkerPool* World::poolFor(int bodyCount) {
    if (threadCount_ == 1 || bodyCount < parallelMinBodies)
        return nullptr;
    if (!pool_) {
        pool_ = std::make_unique<WorkerPool>(threadCount_);
        if (pool_->threadCount() < threadCount_ && threadShortfall_)
            threadShortfall_(pool_->threadCount(), threadCount_);
    }
    return pool_.get();
}

void World::computeGravity() {
    if (cancel_ && cancel_->load(std::memory_order_relaxed))
        throw StepAbandoned{};
    const int n = bodies->getCount();
    if (gravityMethod == GravityMethod::Tree) {
        if (!tree_.addForces(*bodies, gravitationalConstant, openingAngle, softening, poolFor(n)))
            throw StepAbandoned{};
        return;
    }
    if (!poolFor(n)) {
        if (!gravity_.run(*bodies, gravitationalConstant, nullptr, cancel_))
            throw StepAbandoned{};
        return;
    }
    // A minimum of 0 asks for the shared pass always.
    if (parallelMinBodies == 0) {
        if (!gravity_.run(*bodies, gravitationalConstant, pool_.get(), cancel_))
            throw StepAbandoned{};
        return;
    }
    const bool parallel = parallelChoice_.next();
    const auto start = std::chrono::steady_clock::now();
    if (!gravity_.run(*bodies, gravitationalConstant, parallel ? pool_.get() : nullptr, cancel_))
        throw StepAbandoned{};
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    parallelChoice_.record(parallel, took.count(), n);
}

bool World::computeAccelerations() {
    clearGravity();
    try {
        computeGravity();
    } catch (const StepAbandoned&) {
        clearGravity();
        return false;
    }
    for (ListNode* n = bodies->getFirst(); n; n = n->next)
        bodyAt(n)->acceleration = bodyAt(n)->computeAcceleration();
    clearGravity();
    return true;
}

void World::gatherStepBodies() {
    stepBodies_.clear();
    for (ListNode* n = bodies->getFirst(); n; n = n->next)
        stepBodies_.push_back(bodyAt(n));
}

// With the tree and a large world the loops are shared out too: each call changes its own body
// only, so the results are the same.
template <class Update> void World::forEachStepBody(const Update& update) {
    const int n = static_cast<int>(stepBodies_.size());
    WorkerPool* const pool =
        gravityMethod == GravityMethod::Tree && n >= kSharedLoopsFrom ? poolFor(n) : nullptr;
    if (!pool) {
        for (Body* b : stepBodies_)
            update(*b);
        return;
    }
    constexpr int kChunk = 2048;
    std::atomic<int> next{0};
    pool->runOnAll([&](int) {
        for (int begin = next.fetch_add(kChunk); begin < n; begin = next.fetch_add(kChunk))
            for (int i = begin; i < std::min(n, begin + kChunk); ++i)
                update(*stepBodies_[i]);
    });
}

// Each stage loop below reads and writes one body at a time, so loops that follow one another
// without a gravity or collision pass between them run as one.
bool World::integrate() {
    const double h = timeStep;
    const double h2 = h * 0.5;

    gatherStepBodies();
    forEachStepBody([](Body& b) {
        if (b.alive)
            b.clearForces();
    });
    computeGravity();
    forEachStepBody([h](Body& b) {
        b.k1Velocity = b.startVelocity = b.trialStartVelocity = b.velocity;
        b.startPosition = b.trialStartPosition = b.position;
        // The swept collision test measures motion from here.
        b.lastPosition = b.position;
        const Vector a = b.computeAcceleration();
        b.acceleration = b.trialAcceleration = a;
        // Trial semi-implicit Euler step; it stands only when it collides.
        b.velocity = b.trialStartVelocity + b.trialAcceleration * h;
        b.position = b.trialStartPosition + b.velocity * h;
    });
    if (collide())
        return true;

    // The collision pass may have taken dead bodies off the list.
    gatherStepBodies();
    forEachStepBody([h2](Body& b) {
        b.velocity = b.startVelocity;
        b.k1Acceleration = b.computeAcceleration();
        b.k2Velocity = b.startVelocity + b.k1Acceleration * h2;
        b.position = b.startPosition + b.k1Velocity * h2;
        b.clearForces();
    });
    computeGravity();

    forEachStepBody([h2](Body& b) {
        b.k2Acceleration = b.computeAcceleration();
        b.k3Velocity = b.startVelocity + b.k2Acceleration * h2;
        b.position = b.startPosition + b.k2Velocity * h2;
        b.clearForces();
    });
    computeGravity();

    forEachStepBody([h](Body& b) {
        b.k3Acceleration = b.computeAcceleration();
        b.k4Velocity = b.startVelocity + b.k3Acceleration * h;
        b.position = b.startPosition + b.k3Velocity * h;
        b.clearForces();
    });
    computeGravity();

    forEachStepBody([h](Body& b) {
        b.k4Acceleration = b.computeAcceleration();
        b.position =
            b.startPosition +
            ((b.k1Velocity + 2.0 * (b.k2Velocity + b.k3Velocity)) + b.k4Velocity) * h / 6.0;
        b.velocity =
            b.startVelocity +
            ((b.k1Acceleration + 2.0 * (b.k2Acceleration + b.k3Acceleration)) + b.k4Acceleration) *
                h / 6.0;
        b.clearForces();
    });
    return collide();
}

} // namespace gravitas
