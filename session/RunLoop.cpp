#include "RunLoop.h"

#include "BodyListener.h"
#include "CollisionLog.h"
#include "LogLine.h"
#include "Session.h"
#include "StateMeasures.h"
#include "TimerGuard.h"
#include "World.h"
#include "WorldSpeed.h"

#include <algorithm>
#include <cstddef>
#include <utility>

using namespace gravitas;

namespace {
// How often the application's world is brought up to date while running: twice the frame rate,
// so that a frame shows a state at most one frame old.
constexpr int kTakeIntervalMs = 20;
constexpr int kAccelerationIntervalMs = 200;
// Log lines the worker keeps while the UI thread has not taken the last ones; beyond them it
// waits rather than let the log outrun the window showing it.
constexpr std::size_t kMostWaitingLogBytes = std::size_t(1) << 16;

double seconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
struct StepTaken {
    bool completed = false;
    // The monitor took a sample, and the step logged a collision.
    bool sampled = false;
    bool collided = false;
    std::chrono::steady_clock::time_point start;
};

// One step of the world and what follows it: the monitor's measures (when there is one), then,
// when the log wants them, the step's line and the "# collision" lines of its events appended to
// lines. startedNs holds when the step began while it is in progress. A step abandoned on a stop
// is not completed.
StepTaken stepAndLog(World& world, RunMonitor* monitor, const std::function<bool()>& logWanted,
                     std::string& lines, std::atomic<std::int64_t>& startedNs) {
    StepTaken taken;
    const std::size_t eventsBefore = monitor ? monitor->collisions().events().size() : 0;
    taken.start = std::chrono::steady_clock::now();
    startedNs = nowNs();
    taken.completed = world.step();
    const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now();
    startedNs = 0;
    if (!taken.completed)
        return taken;
    taken.sampled =
        monitor && monitor->afterStep(world, seconds(end),
                                      std::chrono::duration<double>(end - taken.start).count());
    const std::size_t eventsAfter = monitor ? monitor->collisions().events().size() : 0;
    taken.collided = eventsAfter > eventsBefore;
    if (logWanted()) {
        lines += logLine(world);
        for (std::size_t i = eventsBefore; i < eventsAfter; ++i)
            lines += eventLine(monitor->collisions().events()[i]);
    }
    return taken;
}
} // namespace

RunLoop::RunLoop(Session& session, QObject* parent)
    : QObject(parent), session_(session), accelerationTimer_(new QTimer(this)),
      pullTimer_(new QTimer(this)), measures_(new StateMeasures(this)),
      stepping_(std::make_unique<World>()) {
    connect(measures_, &StateMeasures::ready, this, [this](std::uint64_t state) {
        if (!session_.timersPaused())
            takeAccelerations(state);
    });
    accelerationTimer_->setInterval(kAccelerationIntervalMs);
    connect(accelerationTimer_, &QTimer::timeout, this, [this] {
        if (!session_.timersPaused())
            refreshAccelerations();
    });
    accelerationTimer_->start();

    pullTimer_->setInterval(kTakeIntervalMs);
    connect(pullTimer_, &QTimer::timeout, this, [this] { takePublished(); });
}

RunLoop::~RunLoop() {
    stopWorker();
    const NoBodyNotices quiet;
    stepping_.reset();
}

void RunLoop::setWorldSpeed(float milliseconds) {
    const float s = clampWorldSpeed(milliseconds);
    session_.world().msPerUpdate = s;
    if (running_)
        setUpdateTimerWithSpeed(s);
}

void RunLoop::setUpdateTimerWithSpeed(float milliseconds) {
    bool ended = false;
    {
        const std::lock_guard lock(mutex_);
        intervalMs_ = timerIntervalMs(milliseconds);
        if (!running_) {
            // A step by hand on the worker runs on from here, unless it has just ended.
            once_ = false;
            ended = ended_;
        }
    }
    wake_.notify_all();
    if (running_)
        return;
    running_ = true;
    const bool wasStepping = handSteps_ > 0;
    handSteps_ = 0;
    if (ended)
        stopWorker();
    if (wasStepping)
        emit steppingByHand(false);
    startWorker();
    pullTimer_->start();
}

void RunLoop::run() {
    setUpdateTimerWithSpeed(session_.world().msPerUpdate);
}

void RunLoop::stop() {
    stopWorker();
    running_ = false;
    if (std::exchange(handSteps_, 0) > 0)
        emit steppingByHand(false);
    pullTimer_->stop();
    if (longStepShown_ != 0) {
        longStepShown_ = 0;
        emit longStep(0);
    }
}

void RunLoop::setPublishEvery(int steps, std::function<bool()> ready) {
    publishEvery_ = std::max(0, steps);
    ready_ = publishEvery_ > 0 ? std::move(ready) : nullptr;
    stepsSinceMark_ = 0;
    workerPublishEvery_ = publishEvery_;
    wake_.notify_all();
    releaseIfReady();
}

void RunLoop::edit(const std::function<void(World&)>& change) {
    if ((!running_ && handSteps_ == 0) || editing_) {
        change(session_.world());
        return;
    }
    editing_ = true;
    stopWorker();
    // A step by hand that ended before the worker was stopped is done; one it abandoned is taken
    // again after the change.
    const bool stepping = !running_ && handSteps_ > 0;
    if (stepping && ended_)
        --handSteps_;
    change(session_.world());
    // The change may have stopped the simulation.
    if (running_)
        startWorker();
    else if (handSteps_ > 0)
        startHandStep();
    else if (stepping)
        emit steppingByHand(false);
    editing_ = false;
}

void RunLoop::step() {
    if (handSteps_ > 0) {
        ++handSteps_;
        return;
    }
    if (running_ || editing_ ||
        session_.world().bodies->getCount() < StateMeasures::kOffThreadBodies) {
        edit([this](World& world) { stepByHand(world); });
        return;
    }
    handSteps_ = 1;
    startHandStep();
    emit steppingByHand(true);
}

void RunLoop::startHandStep() {
    {
        const std::lock_guard lock(mutex_);
        intervalMs_ = 0;
        once_ = true;
    }
    startWorker();
    pullTimer_->start();
}

void RunLoop::finishHandStep() {
    pullTimer_->stop();
    stopWorker();
    if (--handSteps_ > 0)
        startHandStep();
    else
        emit steppingByHand(false);
}

void RunLoop::setMonitor(RunMonitor* monitor, std::function<bool()> rebaseWanted) {
    monitor_ = monitor;
    rebaseWanted_ = std::move(rebaseWanted);
}

std::optional<WorldTotals> RunLoop::totals() {
    // The step by hand under way changes the world: its totals come after it.
    if (handSteps_ > 0)
        return std::nullopt;
    if (running_) {
        totalsWanted_ = true;
        return totals_;
    }
    const std::uint64_t state = session_.changeCount();
    measures_->request(session_.world(), state);
    if (const StateMeasures::Result* r = measures_->find(state))
        return WorldTotals{r->measure.total, r->momentum};
    return std::nullopt;
}

// The accelerations follow from the bodies alone: while nothing changed since the last pass the
// O(N^2) pass would give them again.
void RunLoop::refreshAccelerations() {
    if (running_ || handSteps_ > 0 || session_.changeCount() == accelerationsAt_)
        return;
    const std::uint64_t state = session_.changeCount();
    measures_->request(session_.world(), state);
    takeAccelerations(state);
}

bool RunLoop::accelerationsPending() const {
    return !running_ && session_.changeCount() != accelerationsAt_ &&
           session_.world().bodies->getCount() >= StateMeasures::kOffThreadBodies;
}

// The bodies are those measured, in the same order, while the state is current.
void RunLoop::takeAccelerations(std::uint64_t state) {
    const StateMeasures::Result* r = measures_->find(state);
    if (running_ || handSteps_ > 0 || !r || state != session_.changeCount() ||
        state == accelerationsAt_)
        return;
    std::size_t k = 0;
    for (ListNode* n = session_.world().bodies->getFirst(); n && k < r->ids.size();
         n = n->next, ++k)
        bodyAt(n)->acceleration = r->accelerations[k];
    session_.noteChange();
    ++ownChanges_;
    accelerationsAt_ = session_.changeCount();
    measures_->rename(state, accelerationsAt_);
}

void RunLoop::stepByHand(World& world) {
    // An edit since the last step (or a run that never left design mode) moves the base the
    // drifts are measured from.
    if (monitor_ && !monitor_->hasBase())
        monitor_->startRun(world);
    else if (monitor_ && rebaseWanted_ && rebaseWanted_())
        monitor_->rebase(world);
    std::string lines;
    std::atomic<std::int64_t> startedNs{0};
    stepAndLog(
        world, monitor_, [this] { return logWanted_ && logWanted_(); }, lines, startedNs);
    session_.noteChange();
    ++ownChanges_;
    emit stepped(lines, 1);
}

void RunLoop::startWorker() {
    if (worker_.joinable())
        return;
    {
        const NoBodyNotices quiet;
        copyWorld(session_.world(), *stepping_);
    }
    stepping_->setCancelFlag(&stop_);
    if (monitor_) {
        workerMonitor_.followFrom(*monitor_);
        // Its samples go over to the application's monitor, never into its own history.
        workerMonitor_.paused = true;
        workerRebase_ = rebaseWanted_ && rebaseWanted_();
        stopAtCollision_ = monitor_->stopAtFirstCollision;
        stepping_->setCollisionLog(&workerMonitor_.collisions());
    } else {
        stopAtCollision_ = false;
        stepping_->setCollisionLog(nullptr);
    }
    stop_ = false;
    ended_ = false;
    paused_ = false;
    logging_ = logWanted_ && logWanted_();
    wanted_ = true;
    fresh_ = false;
    publishedLines_.clear();
    publishedSteps_ = 0;
    publishedProgress_ = {};
    publishedCollisionStop_ = false;
    publishedMark_ = false;
    held_ = false;
    totals_.reset();
    workerPublishEvery_ = publishEvery_;
    workerStepsSinceMark_ = publishEvery_ > 0 ? stepsSinceMark_ % std::uint64_t(publishEvery_) : 0;
    worker_ = std::thread([this] { work(); });
}

void RunLoop::stopWorker() {
    if (!worker_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    bringUpToDate();
    // Steps by hand go on from the state of the run the worker followed.
    if (monitor_)
        monitor_->followFrom(workerMonitor_);
}

// Worker thread. Publishes the state after a step whenever the UI thread has taken the last one,
// after every publishEvery-th step (and then waits until the UI thread releases it), and always
// when it ends; a step abandoned on stop has left the world as it was before it.
void RunLoop::work() {
    std::string lines;
    int steps = 0;
    RunMonitor* const monitor = monitor_ ? &workerMonitor_ : nullptr;
    // The base is taken (or re-taken after an edit) before the first step.
    bool based = false;
    std::vector<DiagnosticsSample> samples;
    bool collisionStop = false;
    // The collision log as the application's monitor has it: its size and its bouncing events.
    std::size_t knownEvents = monitor ? monitor->collisions().events().size() : 0;
    std::vector<std::size_t> knownBouncing;
    if (monitor)
        knownBouncing = monitor->collisions().bouncingEvents();
    std::uint64_t sinceMark = workerStepsSinceMark_;
    // The monitor measured the state after the last step.
    bool sampledNow = false;
    // The last published state must be shown before the next step.
    bool mustBeShown = false;
    Clock::time_point lastStart = Clock::now();
    const auto publish = [&](bool mark) {
        // The O(N^2) totals outside the lock, which the UI thread takes too: the monitor's measure
        // when it sampled this very state, else one of their own, which a stop abandons.
        bool withTotals = totalsWanted_.exchange(false);
        double energy = 0.0;
        if (withTotals && sampledNow) {
            energy = monitor->latest().total;
        } else if (withTotals) {
            const std::optional<WorldMeasure> m = stepping_->measure();
            withTotals = m.has_value();
            energy = withTotals ? m->total : 0.0;
        }
        const Vector momentum = withTotals ? stepping_->getMomentum() : Vector();
        std::vector<std::size_t> bouncing;
        if (monitor)
            bouncing = monitor->collisions().bouncingEvents();
        const std::lock_guard lock(mutex_);
        if (monitor) {
            RunMonitor::Progress& p = publishedProgress_;
            p.samples.insert(p.samples.end(), samples.begin(), samples.end());
            samples.clear();
            p.latest = monitor->latest();
            p.drifts = monitor->drifts();
            p.sampleCount = monitor->sampleCount();
            // Only an event that was bouncing can have been counted again since.
            const std::vector<CollisionEvent>& events = monitor->collisions().events();
            for (const std::size_t i : knownBouncing)
                p.recounted.push_back({i, events[i].count, events[i].energyChange});
            p.added.insert(p.added.end(), events.begin() + std::ptrdiff_t(knownEvents),
                           events.end());
            knownEvents = events.size();
            knownBouncing.swap(bouncing);
        }
        publishedCollisionStop_ = collisionStop;
        publishedMark_ = publishedMark_ || mark;
        takeSnapshot(*stepping_, published_);
        published_.hasTotals = withTotals;
        published_.energy = energy;
        published_.momentum = momentum;
        publishedLines_ += lines;
        lines.clear();
        publishedSteps_ += steps;
        steps = 0;
        fresh_ = true;
        wanted_ = false;
    };
    // Only the UI thread ends these waits (and a stop); the update interval ends itself.
    const auto waitsForUi = [&] {
        return paused_ || (mustBeShown && !wanted_) ||
               (lines.size() > kMostWaitingLogBytes && !wanted_);
    };
    const auto mustWait = [&] {
        if (stop_)
            return false;
        if (steps > 0 && wanted_)
            return false;
        if (waitsForUi())
            return true;
        return intervalMs_ > 0 &&
               Clock::now() < lastStart + std::chrono::milliseconds(intervalMs_.load());
    };
    for (;;) {
        if (paused_ || mustBeShown || intervalMs_ > 0 || lines.size() > kMostWaitingLogBytes) {
            std::unique_lock lock(mutex_);
            while (mustWait()) {
                if (waitsForUi() || intervalMs_ == 0)
                    wake_.wait(lock);
                else
                    wake_.wait_until(lock, lastStart + std::chrono::milliseconds(intervalMs_));
            }
            mustBeShown = false;
        }
        if (stop_)
            break;
        if (steps > 0 && wanted_) {
            publish(false);
            continue;
        }
        if (monitor && !based) {
            if (!monitor->hasBase()) {
                monitor->startRun(*stepping_);
                knownEvents = 0;
                knownBouncing.clear();
            } else if (workerRebase_) {
                monitor->rebase(*stepping_);
            }
            based = true;
        }
        const StepTaken taken = stepAndLog(
            *stepping_, monitor, [this] { return logging_.load(); }, lines, stepStartedNs_);
        lastStart = taken.start;
        sampledNow = false;
        if (!taken.completed)
            break;
        ++steps;
        if (taken.sampled) {
            samples.push_back(monitor->lastSample());
            sampledNow = true;
        }
        if (taken.collided && stopAtCollision_) {
            collisionStop = true;
            break;
        }
        bool last = false;
        {
            const std::lock_guard lock(mutex_);
            last = ended_ = once_;
        }
        if (last) {
            publish(false);
            // Taken over at once, not at the next update.
            QMetaObject::invokeMethod(this, &RunLoop::takePublished, Qt::QueuedConnection);
            return;
        }
        const int every = workerPublishEvery_;
        if (every > 0 && ++sinceMark % std::uint64_t(every) == 0) {
            publish(true);
            mustBeShown = true;
            // Shown at once, not at the next update.
            QMetaObject::invokeMethod(this, &RunLoop::takePublished, Qt::QueuedConnection);
        } else if (wanted_) {
            publish(false);
        }
    }
    publish(false);
}

void RunLoop::takePublished() {
    if (session_.timersPaused()) {
        paused_ = true;
        return;
    }
    if (paused_) {
        {
            const std::lock_guard lock(mutex_);
            paused_ = false;
        }
        wake_.notify_all();
    }
    logging_ = logWanted_ && logWanted_();
    stopAtCollision_ = monitor_ && monitor_->stopAtFirstCollision;
    releaseIfReady();
    bringUpToDate();
    watchLongStep();
    bool ended = false;
    {
        const std::lock_guard lock(mutex_);
        ended = ended_;
    }
    if (!running_ && handSteps_ > 0 && ended)
        finishHandStep();
}

void RunLoop::bringUpToDate() {
    std::string lines;
    int steps = 0;
    bool collisionStop = false;
    {
        const std::lock_guard lock(mutex_);
        if (!fresh_)
            return;
        std::swap(taken_, published_);
        lines.swap(publishedLines_);
        std::swap(steps, publishedSteps_);
        std::swap(takenProgress_, publishedProgress_);
        publishedProgress_.samples.clear();
        publishedProgress_.recounted.clear();
        publishedProgress_.added.clear();
        collisionStop = std::exchange(publishedCollisionStop_, false);
        held_ = std::exchange(publishedMark_, false);
        fresh_ = false;
        wanted_ = !held_;
    }
    wake_.notify_all();
    applySnapshot(taken_, session_.world());
    if (taken_.hasTotals)
        totals_ = WorldTotals{taken_.energy, taken_.momentum};
    session_.noteChange();
    ++ownChanges_;
    if (monitor_)
        monitor_->catchUp(takenProgress_);
    stepsSinceMark_ += std::uint64_t(steps);
    emit stepped(lines, steps);
    releaseIfReady();
    if (collisionStop)
        emit stoppedAtCollision();
}

void RunLoop::releaseIfReady() {
    if (!held_ || (ready_ && !ready_()))
        return;
    held_ = false;
    {
        const std::lock_guard lock(mutex_);
        wanted_ = true;
    }
    wake_.notify_all();
}

void RunLoop::watchLongStep() {
    const std::int64_t started = stepStartedNs_;
    const int seconds = started ? int((nowNs() - started) / 1'000'000'000) : 0;
    if (seconds != longStepShown_) {
        longStepShown_ = seconds;
        emit longStep(seconds);
    }
}
