#include "ParallelChoice.h"

namespace gravitas {

namespace {
// One pass in this many tries the slower way.
constexpr unsigned kProbeInterval = 16;
} // namespace

bool ParallelChoice::next() {
    ++passes_;
    if (parallelTime_ == 0.0)
        return true;
    if (serialTime_ == 0.0)
        return false;
    const bool parallelFaster = parallelTime_ <= serialTime_;
    return passes_ % kProbeInterval == 0 ? !parallelFaster : parallelFaster;
}

void ParallelChoice::record(bool parallel, double seconds, int bodies) {
    const double perPair = seconds / (static_cast<double>(bodies) * bodies + 1.0);
    double& time = parallel ? parallelTime_ : serialTime_;
    // Smoothed, so that one pass that lost its processor does not decide alone.
    time = time == 0.0 ? perPair : 0.5 * (time + perPair);
}

} // namespace gravitas
