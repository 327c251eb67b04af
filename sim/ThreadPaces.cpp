#include "ThreadPaces.h"

#include <algorithm>

namespace gravitas {

void ThreadPaces::beginPass(int threads) {
    if (static_cast<int>(paces_.size()) != threads)
        paces_.assign(threads, Pace{});
    ++pass_;
    for (Pace& pace : paces_)
        pace.time = pace.pairs = 0;
}

void ThreadPaces::endPass() {
    rates_.clear();
    int restingCount = 0;
    for (const Pace& pace : paces_) {
        if (pass_ + 1 < pace.restUntil)
            ++restingCount;
        else if (pace.pairs >= kMeasuredPairs)
            rates_.push_back(static_cast<double>(pace.time) / static_cast<double>(pace.pairs));
    }
    if (rates_.size() < 3)
        return;
    std::nth_element(rates_.begin(), rates_.begin() + rates_.size() / 2, rates_.end());
    const double median = rates_[rates_.size() / 2];
    // At most a quarter of the threads rest at once: a machine where many are slow is busy,
    // and the choice between the shared and the serial pass handles that.
    const int maxResting = static_cast<int>(paces_.size()) / 4;
    for (Pace& pace : paces_) {
        if (restingCount >= maxResting)
            break;
        if (pace.pairs >= kMeasuredPairs &&
            static_cast<double>(pace.time) > kSlow * median * static_cast<double>(pace.pairs)) {
            pace.restUntil = pass_ + 1 + kRestPasses;
            ++restingCount;
        }
    }
}

} // namespace gravitas
