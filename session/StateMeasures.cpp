#include "StateMeasures.h"

#include "BodyListener.h"
#include "World.h"

#include <malloc.h>

#include <utility>

using namespace gravitas;

StateMeasures::StateMeasures(QObject* parent)
    : QObject(parent), inline_(std::make_unique<World>()), offThread_(std::make_unique<World>()) {
    offThread_->setCancelFlag(&cancel_);
}

StateMeasures::~StateMeasures() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
        cancel_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
    const NoBodyNotices quiet;
    inline_.reset();
    offThread_.reset();
}

void StateMeasures::request(const World& world, std::uint64_t state) {
    if (asked_ == state)
        return;
    asked_ = state;
    Job job = copyOf(world, state);
    if (int(job.bodies.size()) < kOffThreadBodies) {
        cancel();
        asked_ = state;
        const NoBodyNotices quiet;
        latest_ = measure(job, *inline_);
        // Told through the event loop as the worker's results are, not from inside the caller.
        QMetaObject::invokeMethod(
            this, [this, state] { emit ready(state); }, Qt::QueuedConnection);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(job);
        cancel_ = true;
    }
    if (!worker_.joinable())
        worker_ = std::thread([this] { work(); });
    wake_.notify_all();
}

const StateMeasures::Result* StateMeasures::find(std::uint64_t state) const {
    return latest_ && latest_->state == state ? latest_.get() : nullptr;
}

void StateMeasures::rename(std::uint64_t from, std::uint64_t to) {
    if (!find(from))
        return;
    auto renamed = std::make_shared<Result>(*latest_);
    renamed->state = to;
    latest_ = std::move(renamed);
    if (asked_ == from)
        asked_ = to;
}

void StateMeasures::cancel() {
    {
        const std::lock_guard lock(mutex_);
        pending_.reset();
        cancel_ = true;
    }
    asked_.reset();
}

StateMeasures::Job StateMeasures::copyOf(const World& world, std::uint64_t state) {
    Job job;
    job.state = state;
    job.elapsedTime = world.elapsedTime;
    job.gravitationalConstant = world.gravitationalConstant;
    job.gravityMethod = world.gravityMethod;
    job.openingAngle = world.openingAngle;
    job.softening = world.softening;
    job.threadCount = world.threadCount();
    job.parallelMinBodies = world.parallelMinBodies;
    job.bodies.reserve(std::size_t(world.bodies->getCount()));
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        job.bodies.push_back({b.bodyId, b.position, b.velocity, b.mass, b.alive});
    }
    return job;
}

// The inline world keeps its bodies from one job to the next while their ids stay the same, so
// that a change of positions costs no new bodies; the worker's world lets go of them after each
// job (see work()). No body listener is installed on the worker, and the inline world's bodies
// are not the application's: none of them is announced.
std::shared_ptr<StateMeasures::Result> StateMeasures::measure(const Job& job, World& into) {
    into.elapsedTime = job.elapsedTime;
    into.gravitationalConstant = job.gravitationalConstant;
    into.gravityMethod = job.gravityMethod;
    into.openingAngle = job.openingAngle;
    into.softening = job.softening;
    into.parallelMinBodies = job.parallelMinBodies;
    into.setThreadCount(job.threadCount);
    bool same = into.bodies->getCount() == int(job.bodies.size());
    std::size_t k = 0;
    for (const ListNode* n = into.bodies->getFirst(); same && n; n = n->next, ++k)
        same = bodyAt(n)->bodyId == job.bodies[k].id;
    if (!same) {
        into.bodies->removeAll();
        for (const BodyCopy& c : job.bodies) {
            auto* body = new Body(0);
            body->bodyId = c.id;
            into.bodies->appendObject(body);
        }
    }
    k = 0;
    for (ListNode* n = into.bodies->getFirst(); n; n = n->next, ++k) {
        Body& b = *bodyAt(n);
        const BodyCopy& c = job.bodies[k];
        b.position = c.position;
        b.velocity = c.velocity;
        b.mass = c.mass;
        b.alive = c.alive;
    }
    auto result = std::make_shared<Result>();
    result->state = job.state;
    if (!into.computeAccelerations())
        return nullptr;
    const std::optional<WorldMeasure> measured = into.measure();
    if (!measured)
        return nullptr;
    result->measure = *measured;
    result->momentum = into.getMomentum();
    result->ids.reserve(job.bodies.size());
    result->accelerations.reserve(job.bodies.size());
    for (const ListNode* n = into.bodies->getFirst(); n; n = n->next) {
        result->ids.push_back(bodyAt(n)->bodyId);
        result->accelerations.push_back(bodyAt(n)->acceleration);
    }
    return result;
}

void StateMeasures::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || pending_; });
        if (quit_)
            return;
        Job job = std::move(*pending_);
        pending_.reset();
        cancel_ = false;
        lock.unlock();
        std::shared_ptr<const Result> result = measure(job, *offThread_);
        // A large world's copy would stay as large as the world while nothing is measured: its
        // bodies and the job's go at once, and are made again for the next job, which takes far
        // longer than making them.
        offThread_->bodies->removeAll();
        job = Job();
        // Freed small blocks stay with the process until the allocator is asked to return them:
        // the copy's, and what opening the document freed before.
        malloc_trim(0);
        if (result)
            QMetaObject::invokeMethod(
                this,
                [this, result] {
                    latest_ = result;
                    emit ready(result->state);
                },
                Qt::QueuedConnection);
        lock.lock();
    }
}
