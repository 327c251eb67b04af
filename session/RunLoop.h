#pragma once

#include "RunMonitor.h"
#include "WorldMirror.h"
#include "WorldTotals.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class Session;
class StateMeasures;
namespace gravitas {
class World;
}

// Runs the simulation: the update interval (the world's speed), the running state, the steps,
// and the accelerations and totals kept current while stopped (see StateMeasures: off the UI
// thread for a large world).
//
// While running, the steps are taken on a worker thread in a world of the run loop's own. The
// application's world, which the views, palettes and documents read, is never touched by the
// worker: about fifty times a second, on the UI thread, it is brought up to date from a copy the
// worker publishes after a step. Steps run back to back at the fastest speed, or one per update
// interval; they pause while a modal dialog or a menu is up, as every timer action does.
//
// Edits between steps. Whatever changes the world while it runs goes through edit(change): the
// run loop takes the world back from the worker between two steps (a step in progress is
// abandoned and undone, see World::setCancelFlag), brings the application's world up to date,
// calls change(world) on the UI thread, and hands the world, changed, back to the worker. Edits
// therefore apply between steps, in the order they are made, with the results they have when
// stopped; the body notices they cause come on the UI thread as always. Stopped, edit(change)
// just calls change(world). The bodies a step merges away are deleted from the application's
// world when it is brought up to date, so their notices come on the UI thread too, once each.
//
// The run monitor. With one set, the worker follows the run in a copy of it, between steps on its
// own world: the measures, the samples and the collision log (and the log's "# collision" lines
// after each step's line). The samples and collisions come over with the state and the log lines
// and go into the application's monitor in order; when the worker stops, that monitor takes over
// the copy's state, so that steps by hand go on from where the run was.
class RunLoop : public QObject {
    Q_OBJECT
public:
    // The session's world is the application's; the session counts its changes.
    RunLoop(Session& session, QObject* parent);
    // Stops first.
    ~RunLoop() override;

    // Running, or taking a step by hand on the worker: either way whatever changes the world must
    // go through edit().
    bool running() const { return running_ || handSteps_ > 0; }
    // Stores the clamped speed in the world; a running simulation takes it at once.
    void setWorldSpeed(float milliseconds);
    // Starts running at that many milliseconds per step (0: as fast as it goes), or, while
    // running, changes the interval.
    void setUpdateTimerWithSpeed(float milliseconds);
    void run();
    // Abandons a step in progress (the world is as it was before it) and stops.
    void stop();
    void edit(const std::function<void(gravitas::World&)>& change);
    // One step by hand: the monitor follows it and the log gets its lines, as with a run's
    // steps; stepped() tells. Running, it is taken between two steps, as an edit is. Stopped, a
    // world of StateMeasures::kOffThreadBodies bodies or more is stepped on the worker while the
    // UI thread goes on, and shown when the step is done; steps asked for meanwhile follow it in
    // turn. Stop abandons such a step (the world stays as it was), Run carries on from it, and an
    // edit takes the world back and takes the step again after the change. A smaller world is
    // stepped at once on this thread.
    void step();
    // While running: the total energy and momentum of the latest state the worker computed them
    // for, none before the first; each call asks the worker for those of a later state. Stopped:
    // those of the world as it is, none while they are being computed or a step by hand is under
    // way. The energy is the total of World::measure, as the graphs show it.
    std::optional<WorldTotals> totals();
    // Recomputes the accelerations while stopped when the world changed since the last time: at
    // once for a small world, else off the UI thread, written into the world when they come.
    void refreshAccelerations();
    // Stopped, the world changed, and its accelerations are being computed off the UI thread.
    bool accelerationsPending() const;

    // From here on, the state after every `steps`-th step is published and shown at once, before
    // the worker steps on, so that what follows each such step (a movie's frame) sees it; 0 ends
    // that. After showing such a state the UI thread asks `ready` (when given) whether the worker
    // may step on, and asks again at each update until it may: the worker waits meanwhile, the
    // UI thread never does. Start it between steps (stopped, or inside edit()); end it at any
    // time.
    void setPublishEvery(int steps, std::function<bool()> ready = {});

    // Asked on the UI thread before a run and each time the world is brought up to date: whether
    // the log wants a line for each step.
    void setLogWanted(std::function<bool()> wanted) { logWanted_ = std::move(wanted); }

    // The application's run monitor, or null for none. rebaseWanted is asked on the UI thread
    // before each start of the worker: whether the world was edited since the last step, so that
    // the first step re-bases the drifts.
    void setMonitor(gravitas::RunMonitor* monitor, std::function<bool()> rebaseWanted);
    // Counts the changes the run loop noted itself: the acceleration passes and the states it
    // brought over from the worker.
    std::uint64_t ownChanges() const { return ownChanges_; }

signals:
    // The application's world moved on by `steps` steps taken on the worker; `lines` are their
    // log lines when the log wanted them, else empty.
    void stepped(const std::string& lines, int steps);
    // A step has been in progress for so many whole seconds (emitted once a second from 1 on),
    // or 0 when the long step ended.
    void longStep(int seconds);
    // The worker stopped after a step with a new collision, the monitor asking for that; comes
    // after the stepped() of that step. The run loop still counts as running.
    void stoppedAtCollision();
    // A step by hand began on the worker (true), or the last one asked for was shown or
    // abandoned (false).
    void steppingByHand(bool stepping);

private:
    using Clock = std::chrono::steady_clock;
    void startWorker();
    // Joins the worker and brings the application's world up to date; nothing when none runs.
    void stopWorker();
    void work();
    // UI thread: the worker's latest state into the application's world.
    void takePublished();
    void bringUpToDate();
    // UI thread: lets the worker step on from a state it published every publishEvery_ steps,
    // once it is shown and ready_ allows.
    void releaseIfReady();
    void watchLongStep();
    // On this thread: the step by hand of a world inside edit() or a small one.
    void stepByHand(gravitas::World& world);
    // Starts the worker for one step by hand, and takes the ended one over.
    void startHandStep();
    void finishHandStep();
    // Writes the measured accelerations of that state into the world while it is still current.
    void takeAccelerations(std::uint64_t state);

    Session& session_;
    bool running_ = false;
    bool editing_ = false;
    QTimer* accelerationTimer_;
    QTimer* pullTimer_;
    StateMeasures* measures_;
    std::uint64_t accelerationsAt_ = ~std::uint64_t(0);
    std::function<bool()> logWanted_;
    std::uint64_t ownChanges_ = 0;
    gravitas::RunMonitor* monitor_ = nullptr;
    std::function<bool()> rebaseWanted_;
    int longStepShown_ = 0;
    int publishEvery_ = 0;
    std::function<bool()> ready_;
    // Steps shown since setPublishEvery.
    std::uint64_t stepsSinceMark_ = 0;
    // A state published every publishEvery_ steps was shown, and the worker waits for it to be
    // released.
    bool held_ = false;

    // The worker's world, made once so that its pool of threads lives across runs.
    std::unique_ptr<gravitas::World> stepping_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Set to stop the worker; World::step looks at it too.
    std::atomic<bool> stop_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> logging_{false};
    // The monitor's stopAtFirstCollision, taken before a run and whenever steps are shown.
    std::atomic<bool> stopAtCollision_{false};
    // The worker's copy of the monitor, and whether its first step re-bases (set before it
    // starts).
    gravitas::RunMonitor workerMonitor_;
    bool workerRebase_ = false;
    std::atomic<int> intervalMs_{0};
    // Steps by hand asked for and not yet shown, the one on the worker included.
    int handSteps_ = 0;
    // Guarded by mutex_: the worker takes one step and ends (a step by hand), and it has ended so.
    bool once_ = false;
    bool ended_ = false;
    // publishEvery_ for the worker, and where its count of steps starts (set before it starts).
    std::atomic<int> workerPublishEvery_{0};
    std::uint64_t workerStepsSinceMark_ = 0;
    // Set by the UI thread when it took the last published state and wants the next.
    std::atomic<bool> wanted_{true};
    // Set by the UI thread when it wants the totals of the next published state.
    std::atomic<bool> totalsWanted_{false};
    std::optional<WorldTotals> totals_;
    // When the step in progress began (nanoseconds of Clock), 0 between steps.
    std::atomic<std::int64_t> stepStartedNs_{0};
    // Guarded by mutex_: what the worker published and the UI thread has not taken yet.
    WorldSnapshot published_;
    std::string publishedLines_;
    int publishedSteps_ = 0;
    gravitas::RunMonitor::Progress publishedProgress_;
    bool publishedCollisionStop_ = false;
    // The published state is one of every publishEvery_ steps.
    bool publishedMark_ = false;
    bool fresh_ = false;
    // The UI thread's copy while it brings the world up to date.
    WorldSnapshot taken_;
    gravitas::RunMonitor::Progress takenProgress_;
};
