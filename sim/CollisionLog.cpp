/*
 * Gathers the contacts of successive steps into a list of events and running totals. A pair that
 * bounces in consecutive steps stays one event with a growing count; bouncing_ maps such a pair to
 * its event's index for the next step to look up. catchUp adds finished events and new counts
 * without going through single contacts.
 */
#include "CollisionLog.h"

#include <algorithm>

namespace gravitas {

// The key is the same in either order: 7, 3 and 3, 7 both give 3 * 2^32 + 7. Going through 32 bits
// first keeps a negative id from spilling into the other half.
std::uint64_t CollisionLog::pairKey(int a, int b) {
    const auto [low, high] = std::minmax(a, b);
    return (std::uint64_t(std::uint32_t(low)) << 32) | std::uint32_t(high);
}

void CollisionLog::addStep(double elapsedTime, const std::vector<CollisionEvent>& contacts) {
    // A step without contacts must still go on while pairs are bouncing, because the swap at the
    // end is what ends their runs.
    if (contacts.empty() && bouncing_.empty())
        return;
    bouncingNext_.clear();
    for (const CollisionEvent& contact : contacts) {
        changes_.energy += contact.energyChange;
        changes_.angularMomentum += contact.angularMomentumChange;
        const std::uint64_t key = pairKey(contact.first.bodyId, contact.second.bodyId);
        if (contact.outcome == CollisionOutcome::Bounce) {
            if (const auto was = bouncing_.find(key); was != bouncing_.end()) {
                CollisionEvent& event = events_[was->second];
                ++event.count;
                event.energyChange += contact.energyChange;
                event.angularMomentumChange += contact.angularMomentumChange;
                // Only pairs entered here survive the swap, so one that misses a step starts a new
                // event at its next bounce.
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
    changes_ = {};
    bouncing_.clear();
    // Event indices taken before a clear no longer hold, and the count tells that one has
    // happened.
    ++clearCount_;
}

std::vector<std::size_t> CollisionLog::bouncingEvents() const {
    std::vector<std::size_t> result;
    result.reserve(bouncing_.size());
    for (const auto& [pair, event] : bouncing_)
        result.push_back(event);
    return result;
}

// A recount may name an event that came with added. Bounces change no angular momentum, so a
// recount brings only the energy.
void CollisionLog::catchUp(const std::vector<Recount>& recounted,
                           const std::vector<CollisionEvent>& added) {
    for (const CollisionEvent& e : added) {
        changes_.energy += e.energyChange;
        changes_.angularMomentum += e.angularMomentumChange;
    }
    // Added events go in first, so that a recount's index can reach them.
    events_.insert(events_.end(), added.begin(), added.end());
    for (const Recount& r : recounted) {
        CollisionEvent& event = events_[r.event];
        // A recount carries the event's whole energy change, so only the difference is added: from
        // -1.5 to -2.0 adds -0.5. The old value must be read before it is replaced.
        changes_.energy += r.energyChange - event.energyChange;
        event.count = r.count;
        event.energyChange = r.energyChange;
    }
}

} // namespace gravitas
