#include "World.h"

#include <cmath>

namespace {
// Bounds the work of one step: only absurd time steps (above about 1e32) reach this many
// substeps, and each further retry would double the work again.
constexpr int kMaxSubsteps = 65536;
} // namespace

double World::adaptiveStep(int n) {
    const double entryTimeStep = timeStep;

    // Two copies of every body, made in pairs as the list is walked.
    auto* trial = new LinkedList;
    auto* spare = new LinkedList;
    for (ListNode* node = bodies->getFirst(); node; node = node->next) {
        trial->appendObject(new Body(*bodyAt(node)));
        spare->appendObject(new Body(*bodyAt(node)));
    }

    integrate();
    const double singleStepEnergy = getEnergy();

    LinkedList* const stepped = bodies;
    bodies = trial;
    timeStep /= n;
    for (int i = 0; i < n; ++i)
        integrate();
    const double substepEnergy = getEnergy();

    const double r = std::abs(substepEnergy - singleStepEnergy) / std::abs(singleStepEnergy);
    double covered;
    if (r >= 1e-12 && timeStep >= 1e-8 && n <= kMaxSubsteps / 2) {
        // Retry from the untouched state; the retry starts from the divided time step.
        LinkedList* const failed = bodies;
        bodies = spare;
        delete failed;
        delete stepped;
        covered = adaptiveStep(2 * n);
    } else {
        LinkedList* const reference = bodies;
        bodies = stepped;
        delete reference;
        delete spare;
        covered = entryTimeStep;
    }
    // Multiplying back by n is exact except for subnormal steps; restoring is exact always.
    timeStep = entryTimeStep;
    return covered;
}
