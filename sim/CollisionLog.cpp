/*
 * Folds the contacts of successive steps into events, so that a pair in lasting contact raises one
 * count instead of filling the log. addStep looks pairs up in the previous step's map, gathers the
 * current ones in a second map and swaps the two. Both hold indices into events_, which appending
 * leaves valid.
 */
#include "CollisionLog.h"

#include <algorithm>

namespace gravitas {

// Pairs (7, 3) and (3, 7) give the same key, 3 in the upper half and 7 in the lower. The 32-bit
// casts stop a negative id from sign-extending.
std::uint64_t CollisionLog::pairKey(int a, int b) {
    const auto [low, high] = std::minmax(a, b);
    return (std::uint64_t(std::uint32_t(low)) << 32) | std::uint32_t(high);
}

void CollisionLog::addStep(double elapsedTime, const std::vector<CollisionEvent>& contacts) {
    // A step without contacts must still go on while pairs are remembered, or their streaks would
    // not end.
    if (contacts.empty() && bouncing_.empty())
        return;
    bouncingNext_.clear();
    for (const CollisionEvent& contact : contacts) {
        const std::uint64_t key = pairKey(contact.first.bodyId, contact.second.bodyId);
        if (contact.outcome == CollisionOutcome::Bounce) {
            if (const auto was = bouncing_.find(key); was != bouncing_.end()) {
                ++events_[was->second].count;
                bouncingNext_.emplace(key, was->second);
                continue;
            }
        }
        events_.push_back(contact);
        events_.back().elapsedTime = elapsedTime;
        events_.back().count = 1;
        if (contact.outcome == CollisionOutcome::Bounce)
            bouncingNext_.emplace(key, events_.size() - 1);
    }
    bouncing_.swap(bouncingNext_);
}

void CollisionLog::clear() {
    events_.clear();
    bouncing_.clear();
    ++clearCount_;
}

std::vector<std::size_t> CollisionLog::bouncingEvents() const {
    std::vector<std::size_t> result;
    result.reserve(bouncing_.size());
    for (const auto& [pair, event] : bouncing_)
        result.push_back(event);
    return result;
}

void CollisionLog::catchUp(const std::vector<std::pair<std::size_t, int>>& recounted,
                           const std::vector<CollisionEvent>& added) {
    // Appending first lets recounted also refer to events in added.
    events_.insert(events_.end(), added.begin(), added.end());
    for (const auto& [event, count] : recounted)
        events_[event].count = count;
}

} // namespace gravitas
