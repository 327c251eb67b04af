#include "World.h"

#include <cmath>

namespace gravitas {

namespace {
// Bounds the work of one step: only absurd time steps (above about 1e32) reach this many
// substeps, and each further retry would double the work again.
constexpr int kMaxSubsteps = 65536;
} // namespace

void World::saveBodies(std::vector<SavedBody>& saved) const {
    saved.clear();
    for (ListNode* n = bodies->getFirst(); n; n = n->next)
        saved.push_back({n, BodyMotion::of(*bodyAt(n))});
}

// Every body merged away since saveBodies() is linked in again: no body is made while stepping.
void World::restoreBodies(const std::vector<SavedBody>& saved) {
    bodies->unlinkAll();
    mergedBodies_.clear();
    for (const SavedBody& s : saved) {
        bodies->append(s.node);
        s.motion.applyTo(*bodyAt(s.node));
    }
}

// One step of the entry time step is accepted when n substeps of it end with the same energy
// (to 1e-12); otherwise the attempt is retried from the saved state, with twice the substeps of
// the divided time step. Each attempt starts from the state saved at its start, and the same
// body objects carry the result.
double World::adaptiveStep(int n) {
    const bool outermost = !keepingMergedBodies_;
    keepingMergedBodies_ = true;
    const double entryTimeStep = timeStep;
    saveBodies(savedBodies_);

    // The substeps are only the reference: their collisions are not the step's.
    const bool recording = recordingContacts_;
    recordingContacts_ = false;
    timeStep /= n;
    for (int i = 0; i < n; ++i)
        integrate();
    const double substepEnergy = getEnergy();
    const double dividedTimeStep = timeStep;
    recordingContacts_ = recording;

    restoreBodies(savedBodies_);
    timeStep = entryTimeStep;
    const std::size_t attemptContacts = stepContacts_.size();
    integrate();
    const double singleStepEnergy = getEnergy();

    const double r = std::abs(substepEnergy - singleStepEnergy) / std::abs(singleStepEnergy);
    double covered = entryTimeStep;
    if (r >= 1e-12 && dividedTimeStep >= 1e-8 && n <= kMaxSubsteps / 2) {
        // This attempt is discarded, and its collisions with it.
        stepContacts_.resize(attemptContacts);
        restoreBodies(savedBodies_);
        timeStep = dividedTimeStep;
        covered = adaptiveStep(2 * n);
    }
    // Multiplying back by n is exact except for subnormal steps; restoring is exact always.
    timeStep = entryTimeStep;
    if (outermost) {
        keepingMergedBodies_ = false;
        for (ListNode* merged : mergedBodies_)
            bodies->append(merged);
        mergedBodies_.clear();
        removeMergedBodies();
    }
    return covered;
}

} // namespace gravitas
