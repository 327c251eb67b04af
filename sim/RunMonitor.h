#pragma once

#include "CollisionLog.h"
#include "Conservation.h"
#include "DiagnosticsHistory.h"
#include "WorldMeasure.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace gravitas {

class World;

// Follows a run for the graphs, the conservation monitor and the collision log: the base the
// drifts are measured from, the latest measure, the history of samples and the collisions. The
// world it follows logs its collisions into collisions(), whose changes the drifts leave out.
//
// A measure costs an O(N^2) pass, so samples are taken at most kMaxSamplesPerSecond times a
// second of wall time, and only once the steps since the last sample took ten times as long as
// that sample's measure did: measuring stays within a tenth of the stepping time. A measure that
// the world's cancel flag abandons changes nothing: no base, no sample.
class RunMonitor {
public:
    static constexpr double kMaxSamplesPerSecond = 24.0;
    static constexpr double kMeasureShareOfStepping = 0.1;

    // The steady clock a measure's cost is taken with, in seconds; tests that state how often
    // samples are taken give a clock of their own, so that a slow host does not change the count.
    double (*measureClock)() = &steadySeconds;
    static double steadySeconds();

    // A new run from the world as it stands: the history and the collisions are cleared and the
    // base is taken.
    void startRun(World& world);
    // A new run whose base the thread that steps takes (startRun) before the first step: the
    // history and the collisions are cleared now, and the O(N^2) measure of the base waits.
    void startRunAtFirstStep();
    // The world was edited: the drifts are measured from its state now, and the next sample
    // bears the mark.
    void rebase(World& world);
    bool hasBase() const { return hasBase_; }

    // After a step that took stepSeconds, at wall time now (seconds on any steady clock): takes
    // a sample when one is due. True when it did.
    bool afterStep(World& world, double now, double stepSeconds);

    // The sample the last afterStep that returned true took, whether the history kept it or not.
    const DiagnosticsSample& lastSample() const { return lastSample_; }

    // What a copy of this monitor that follows the run on another thread hands over, in order:
    // the samples it took, its latest measure and drifts, and what its collision log changed
    // (see CollisionLog::catchUp).
    struct Progress {
        std::vector<DiagnosticsSample> samples;
        WorldMeasure latest;
        Drifts drifts;
        std::uint64_t sampleCount = 0;
        std::vector<CollisionLog::Recount> recounted;
        std::vector<CollisionEvent> added;
    };
    // Records a copy's progress as afterStep records its own samples.
    void catchUp(const Progress& progress);
    // Takes over the state of the run that a copy followed: everything but the history and the
    // two settings (paused, stopAtFirstCollision), which stay this monitor's.
    void followFrom(const RunMonitor& other);

    const WorldMeasure& latest() const { return latest_; }
    const Drifts& drifts() const { return drifts_; }
    // Counts the samples taken; the conservation monitor follows it.
    std::uint64_t sampleCount() const { return sampleCount_; }

    DiagnosticsHistory& history() { return history_; }
    const DiagnosticsHistory& history() const { return history_; }
    // The graphs keep their samples as they are while paused; the monitor goes on.
    bool paused = false;

    // The run stops after a step with a new collision.
    bool stopAtFirstCollision = false;

    CollisionLog& collisions() { return collisions_; }
    const CollisionLog& collisions() const { return collisions_; }

private:
    WorldMeasure base_, latest_;
    // What the collisions had changed when the base was taken.
    CollisionChanges baseChanges_;
    Drifts drifts_;
    bool hasBase_ = false;
    bool rebasePending_ = false;
    std::uint64_t sampleCount_ = 0;
    bool sampled_ = false;
    double lastSampleAt_ = 0.0;
    // Since the last sample.
    double lastMeasureCost_ = 0.0;
    double steppingSince_ = 0.0;
    std::uint64_t stepsSince_ = 0;
    DiagnosticsSample lastSample_;
    DiagnosticsHistory history_;
    CollisionLog collisions_;
};

} // namespace gravitas
