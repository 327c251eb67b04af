/*
 * Stores every stride-th sample offered to add(); when the vector is full, thin() halves it and
 * doubles the stride.
 */
#include "DiagnosticsHistory.h"

#include <algorithm>

namespace gravitas {

// At least 2, as thinning a single sample would free no slot.
DiagnosticsHistory::DiagnosticsHistory(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 2)) {
    samples_.reserve(capacity_);
}

void DiagnosticsHistory::add(DiagnosticsSample sample) {
    pendingRebase_ = pendingRebase_ || sample.rebased;
    if (offered_++ % stride_ != 0)
        return;
    sample.rebased = pendingRebase_;
    pendingRebase_ = false;
    if (samples_.size() == capacity_)
        thin();
    samples_.push_back(sample);
    ++revision_;
}

// Keeps the even-numbered samples, each taking the mark of the odd one after it.
void DiagnosticsHistory::thin() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < samples_.size(); i += 2) {
        DiagnosticsSample s = samples_[i];
        if (i + 1 < samples_.size() && samples_[i + 1].rebased)
            s.rebased = true;
        samples_[kept++] = s;
    }
    samples_.resize(kept);
    stride_ *= 2;
    // The sample add() is about to store counts as the new stride's first. With capacity 4,
    // samples 0 to 3 thin to 0 and 2, 4 is stored, 5 skipped and 6 stored.
    offered_ = 1;
}

void DiagnosticsHistory::clear() {
    samples_.clear();
    stride_ = 1;
    offered_ = 0;
    pendingRebase_ = false;
    ++revision_;
}

} // namespace gravitas
