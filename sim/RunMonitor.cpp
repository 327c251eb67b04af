/*
 * Decides after each step whether to measure the world, and turns a measure into drifts from a
 * base and a sample for the history. A run gets its base from startRun, or from its first sample
 * if none was taken; rebase replaces it later. Between samples the stepping time and step count
 * accumulate, and taking a sample resets them. When a copy follows the run, catchUp brings in the
 * copy's samples and followFrom its remaining state.
 */
#include "RunMonitor.h"

#include "World.h"

#include <chrono>

namespace gravitas {

double RunMonitor::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RunMonitor::startRun(World& world) {
    history_.clear();
    collisions_.clear();
    hasBase_ = false;
    rebase(world);
    // rebase marks the next sample as following an edit; a fresh run's first sample must not bear
    // that mark.
    rebasePending_ = false;
}

void RunMonitor::startRunAtFirstStep() {
    history_.clear();
    collisions_.clear();
    hasBase_ = false;
    drifts_ = {};
    rebasePending_ = false;
}

void RunMonitor::rebase(World& world) {
    const std::optional<WorldMeasure> m = world.measure();
    if (!m)
        return;
    base_ = latest_ = *m;
    baseChanges_ = collisions_.changes();
    drifts_ = {};
    hasBase_ = true;
    rebasePending_ = true;
}

bool RunMonitor::afterStep(World& world, double now, double stepSeconds) {
    steppingSince_ += stepSeconds;
    ++stepsSince_;
    if (sampled_ && now - lastSampleAt_ < 1.0 / kMaxSamplesPerSecond)
        return false;
    // After a measure of 2 ms this holds back the next until the steps add up to 20 ms; the cost
    // starts at 0, so the first sample is not held back.
    if (lastMeasureCost_ > kMeasureShareOfStepping * steppingSince_)
        return false;
    const double before = measureClock();
    const std::optional<WorldMeasure> m = world.measure();
    // The counters are kept, so the next step tries again.
    if (!m)
        return false;
    latest_ = *m;
    // A run that never took its base measures from its first sample; its collisions stay.
    if (!hasBase_) {
        base_ = latest_;
        baseChanges_ = collisions_.changes();
        hasBase_ = true;
    }
    lastMeasureCost_ = measureClock() - before;
    const CollisionChanges& changes = collisions_.changes();
    // Collision changes count from the base: with -3 at the base and -5 now, only -2 is allowed
    // for.
    drifts_ = driftsFrom(base_, latest_,
                         {changes.energy - baseChanges_.energy,
                          changes.angularMomentum - baseChanges_.angularMomentum});
    ++sampleCount_;

    DiagnosticsSample s;
    s.elapsedTime = latest_.elapsedTime;
    s.kinetic = latest_.kinetic;
    s.potential = latest_.potential;
    s.total = latest_.total;
    s.collisionEnergy = changes.energy;
    s.energyDrift = drifts_.energy;
    s.momentumDrift = drifts_.momentum;
    s.angularMomentumDrift = drifts_.angularMomentum;
    s.bodies = latest_.bodies;
    // 30 steps in 0.05 s give 600; the first sample has no earlier one to count from and reports
    // 0.
    s.stepsPerSecond = sampled_ ? double(stepsSince_) / (now - lastSampleAt_) : 0.0;
    s.rebased = rebasePending_;
    rebasePending_ = false;
    lastSample_ = s;
    if (!paused)
        history_.add(s);

    sampled_ = true;
    lastSampleAt_ = now;
    steppingSince_ = 0.0;
    stepsSince_ = 0;
    return true;
}

void RunMonitor::catchUp(const Progress& progress) {
    if (!paused)
        for (const DiagnosticsSample& s : progress.samples)
            history_.add(s);
    if (!progress.samples.empty()) {
        lastSample_ = progress.samples.back();
        latest_ = progress.latest;
        drifts_ = progress.drifts;
        sampleCount_ = progress.sampleCount;
    }
    collisions_.catchUp(progress.recounted, progress.added);
}

void RunMonitor::followFrom(const RunMonitor& other) {
    base_ = other.base_;
    baseChanges_ = other.baseChanges_;
    latest_ = other.latest_;
    drifts_ = other.drifts_;
    hasBase_ = other.hasBase_;
    rebasePending_ = other.rebasePending_;
    sampleCount_ = other.sampleCount_;
    sampled_ = other.sampled_;
    lastSampleAt_ = other.lastSampleAt_;
    lastMeasureCost_ = other.lastMeasureCost_;
    steppingSince_ = other.steppingSince_;
    stepsSince_ = other.stepsSince_;
    lastSample_ = other.lastSample_;
    collisions_ = other.collisions_;
}

} // namespace gravitas
