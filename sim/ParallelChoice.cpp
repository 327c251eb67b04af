#include "ParallelChoice.h"

#include <algorithm>

namespace gravitas {

namespace {
// The slower way is tried once in this many passes times how much slower it measured...
constexpr double kTryInterval = 64;
// ...but at least this often, so that a change of load is noticed.
constexpr double kLongestTryInterval = 4096;
} // namespace

bool ParallelChoice::next() {
    // The first pass of each way measures it; until both are measured, neither has been found
    // the faster, so both count as tries.
    trying_ = parallelTime_ == 0.0 || serialTime_ == 0.0;
    if (trying_)
        return parallelTime_ == 0.0;
    const bool parallelFaster = parallelTime_ <= serialTime_;
    const double slowdown =
        parallelFaster ? serialTime_ / parallelTime_ : parallelTime_ / serialTime_;
    if (++passesSinceTry_ < std::min(kLongestTryInterval, kTryInterval * slowdown))
        return parallelFaster;
    passesSinceTry_ = 0;
    trying_ = true;
    return !parallelFaster;
}

void ParallelChoice::record(bool parallel, double seconds, int bodies) {
    const double perPair = seconds / (static_cast<double>(bodies) * bodies + 1.0);
    double& time = parallel ? parallelTime_ : serialTime_;
    // The way in use is smoothed, so that one pass that lost its processor does not decide
    // alone; a try of the other way, rare by design, counts at once.
    time = time == 0.0 || trying_ ? perPair : 0.5 * (time + perPair);
}

} // namespace gravitas
