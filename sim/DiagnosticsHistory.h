#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gravitas {

// One point of the graphs.
struct DiagnosticsSample {
    double elapsedTime = 0.0;
    double kinetic = 0.0, potential = 0.0, total = 0.0;
    // What the collisions of the run changed the total energy by, in all.
    double collisionEnergy = 0.0;
    double energyDrift = 0.0, momentumDrift = 0.0, angularMomentumDrift = 0.0;
    int bodies = 0;
    double stepsPerSecond = 0.0;
    // The drifts are measured from a new base from here on: the world was edited.
    bool rebased = false;
};

// The samples of a run, oldest first, in bounded memory: once full, every second sample is
// dropped and from then on only every second one offered is kept, so the history always spans
// the whole run at an even density. A rebase mark is never thinned away; it moves to the next
// kept sample.
class DiagnosticsHistory {
public:
    static constexpr std::size_t kCapacity = 10000;
    explicit DiagnosticsHistory(std::size_t capacity = kCapacity);

    void add(DiagnosticsSample sample);
    void clear();

    const std::vector<DiagnosticsSample>& samples() const { return samples_; }
    // Moves whenever the samples change.
    std::uint64_t revision() const { return revision_; }

private:
    void thin();

    std::size_t capacity_;
    std::vector<DiagnosticsSample> samples_;
    std::uint64_t stride_ = 1;
    std::uint64_t offered_ = 0;
    bool pendingRebase_ = false;
    std::uint64_t revision_ = 0;
};

} // namespace gravitas
