#include "RunMonitor.h"

#include "World.h"

#include <chrono>

namespace {
double secondsNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

void RunMonitor::startRun(World& world) {
    history_.clear();
    collisions_.clear();
    hasBase_ = false;
    rebase(world);
    rebasePending_ = false;
}

void RunMonitor::rebase(World& world) {
    base_ = latest_ = world.measure();
    drifts_ = {};
    hasBase_ = true;
    rebasePending_ = true;
}

bool RunMonitor::afterStep(World& world, double now, double stepSeconds) {
    steppingSince_ += stepSeconds;
    ++stepsSince_;
    if (sampled_ && now - lastSampleAt_ < 1.0 / kMaxSamplesPerSecond)
        return false;
    if (lastMeasureCost_ > kMeasureShareOfStepping * steppingSince_)
        return false;
    const double before = secondsNow();
    latest_ = world.measure();
    // A run that never took its base measures from its first sample; its collisions stay.
    if (!hasBase_) {
        base_ = latest_;
        hasBase_ = true;
    }
    lastMeasureCost_ = secondsNow() - before;
    drifts_ = driftsFrom(base_, latest_);
    ++sampleCount_;

    DiagnosticsSample s;
    s.elapsedTime = latest_.elapsedTime;
    s.kinetic = latest_.kinetic;
    s.potential = latest_.potential;
    s.total = latest_.total;
    s.energyDrift = drifts_.energy;
    s.momentumDrift = drifts_.momentum;
    s.angularMomentumDrift = drifts_.angularMomentum;
    s.bodies = latest_.bodies;
    s.stepsPerSecond = sampled_ ? double(stepsSince_) / (now - lastSampleAt_) : 0.0;
    s.rebased = rebasePending_;
    rebasePending_ = false;
    if (!paused)
        history_.add(s);

    sampled_ = true;
    lastSampleAt_ = now;
    steppingSince_ = 0.0;
    stepsSince_ = 0;
    return true;
}
