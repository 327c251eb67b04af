#include "RunLoop.h"

#include "BodyListener.h"
#include "LogLine.h"
#include "ModalPause.h"
#include "TimerGuard.h"
#include "ViewportHost.h"
#include "World.h"
#include "WorldSpeed.h"

#include <algorithm>

namespace {
// How often the application's world is brought up to date while running: twice the frame rate,
// so that a frame shows a state at most one frame old.
constexpr int kTakeIntervalMs = 20;
constexpr int kAccelerationIntervalMs = 200;
// Log lines the worker keeps while the UI thread has not taken the last ones; beyond them it
// waits rather than let the log outrun the window showing it.
constexpr std::size_t kMostWaitingLogBytes = std::size_t(1) << 16;

// The worker's world is not the application's: copying into it or destroying it on the UI
// thread must not reach the body list.
class NoBodyNotices {
public:
    NoBodyNotices() : saved_(bodyListener()) { setBodyListener(nullptr); }
    ~NoBodyNotices() { setBodyListener(saved_); }
    NoBodyNotices(const NoBodyNotices&) = delete;
    NoBodyNotices& operator=(const NoBodyNotices&) = delete;

private:
    BodyListener* saved_;
};

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

RunLoop::RunLoop(ViewportHost& host, QObject* parent)
    : QObject(parent), host_(host), accelerationTimer_(new QTimer(this)),
      pullTimer_(new QTimer(this)), stepping_(std::make_unique<World>()) {
    accelerationTimer_->setInterval(kAccelerationIntervalMs);
    connect(accelerationTimer_, &QTimer::timeout, this, [this] {
        if (!timersPaused())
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
    host_.world().msPerUpdate = s;
    if (running_)
        setUpdateTimerWithSpeed(s);
}

void RunLoop::setUpdateTimerWithSpeed(float milliseconds) {
    {
        const std::lock_guard lock(mutex_);
        intervalMs_ = timerIntervalMs(milliseconds);
    }
    wake_.notify_all();
    if (running_)
        return;
    running_ = true;
    startWorker();
    pullTimer_->start();
}

void RunLoop::run() {
    setUpdateTimerWithSpeed(host_.world().msPerUpdate);
}

void RunLoop::stop() {
    stopWorker();
    running_ = false;
    pullTimer_->stop();
    if (longStepShown_ != 0) {
        longStepShown_ = 0;
        emit longStep(0);
    }
}

void RunLoop::setPublishEvery(int steps) {
    publishEvery_ = std::max(0, steps);
    stepsSinceMark_ = 0;
    workerPublishEvery_ = publishEvery_;
    wake_.notify_all();
}

void RunLoop::edit(const std::function<void(World&)>& change) {
    if (!running_ || editing_) {
        change(host_.world());
        return;
    }
    editing_ = true;
    stopWorker();
    change(host_.world());
    // The change may have stopped the simulation.
    if (running_)
        startWorker();
    editing_ = false;
}

std::optional<WorldTotals> RunLoop::totals() {
    totalsWanted_ = true;
    return totals_;
}

// The accelerations follow from the bodies alone: while nothing changed since the last pass the
// O(N^2) pass would give them again.
void RunLoop::refreshAccelerations() {
    if (running_ || host_.changeCount() == accelerationsAt_)
        return;
    host_.world().computeAccelerations();
    host_.noteChange();
    accelerationsAt_ = host_.changeCount();
}

void RunLoop::startWorker() {
    if (worker_.joinable())
        return;
    {
        const NoBodyNotices quiet;
        copyWorld(host_.world(), *stepping_);
    }
    stepping_->setCancelFlag(&stop_);
    stop_ = false;
    paused_ = false;
    logging_ = logWanted_ && logWanted_();
    wanted_ = true;
    fresh_ = false;
    publishedLines_.clear();
    publishedSteps_ = 0;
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
}

// Worker thread. Publishes the state after a step whenever the UI thread has taken the last one,
// and always when it ends; a step abandoned on stop has left the world as it was before it.
void RunLoop::work() {
    std::string lines;
    int steps = 0;
    std::uint64_t sinceMark = workerStepsSinceMark_;
    // The last published state must be shown before the next step.
    bool mustBeShown = false;
    Clock::time_point lastStart = Clock::now();
    const auto publish = [&] {
        // The O(N^2) totals outside the lock, which the UI thread takes too.
        const bool withTotals = totalsWanted_.exchange(false);
        const double energy = withTotals ? stepping_->getEnergy() : 0.0;
        const Vector momentum = withTotals ? stepping_->getMomentum() : Vector();
        const std::lock_guard lock(mutex_);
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
    const auto mustWait = [&] {
        if (stop_)
            return false;
        if (steps > 0 && wanted_)
            return false;
        if (paused_ || (mustBeShown && !wanted_) ||
            (lines.size() > kMostWaitingLogBytes && !wanted_))
            return true;
        return intervalMs_ > 0 &&
               Clock::now() < lastStart + std::chrono::milliseconds(intervalMs_.load());
    };
    for (;;) {
        if (paused_ || mustBeShown || intervalMs_ > 0 || lines.size() > kMostWaitingLogBytes) {
            std::unique_lock lock(mutex_);
            while (mustWait()) {
                if (paused_ || mustBeShown || intervalMs_ == 0)
                    wake_.wait(lock);
                else
                    wake_.wait_until(lock, lastStart + std::chrono::milliseconds(intervalMs_));
            }
            mustBeShown = false;
        }
        if (stop_)
            break;
        if (steps > 0 && wanted_) {
            publish();
            continue;
        }
        lastStart = Clock::now();
        stepStartedNs_ = nowNs();
        const bool stepped = stepping_->step();
        stepStartedNs_ = 0;
        if (!stepped)
            break;
        ++steps;
        if (logging_)
            lines += logLine(*stepping_);
        const int every = workerPublishEvery_;
        if (every > 0 && ++sinceMark % std::uint64_t(every) == 0) {
            publish();
            mustBeShown = true;
        } else if (wanted_) {
            publish();
        }
    }
    publish();
}

void RunLoop::takePublished() {
    if (timersPaused()) {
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
    bringUpToDate();
    watchLongStep();
}

void RunLoop::bringUpToDate() {
    std::string lines;
    int steps = 0;
    {
        const std::lock_guard lock(mutex_);
        if (!fresh_)
            return;
        std::swap(taken_, published_);
        lines.swap(publishedLines_);
        std::swap(steps, publishedSteps_);
        fresh_ = false;
        wanted_ = true;
    }
    wake_.notify_all();
    applySnapshot(taken_, host_.world());
    if (taken_.hasTotals)
        totals_ = WorldTotals{taken_.energy, taken_.momentum};
    host_.noteChange();
    stepsSinceMark_ += std::uint64_t(steps);
    emit stepped(lines, steps);
}

void RunLoop::watchLongStep() {
    const std::int64_t started = stepStartedNs_;
    const int seconds = started ? int((nowNs() - started) / 1'000'000'000) : 0;
    if (seconds != longStepShown_) {
        longStepShown_ = seconds;
        emit longStep(seconds);
    }
}
