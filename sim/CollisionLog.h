#pragma once

#include "Vector.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace gravitas {

enum class CollisionOutcome { Merge, Bounce };

// One body of a collision as it was just before the contact was resolved.
struct CollisionParty {
    int bodyId = 0;
    std::string name;
    double mass = 0.0;
    double radius = 0.0;
};

// A merge or a bounce. first is the earlier body in the list (the survivor of a merge).
struct CollisionEvent {
    // At the end of the step the contact happened in.
    double elapsedTime = 0.0;
    CollisionOutcome outcome = CollisionOutcome::Merge;
    CollisionParty first, second;
    // |v_first - v_second| just before the contact was resolved.
    double relativeSpeed = 0.0;
    // The steps in a row in which the pair bounced: a pair that stays in contact is one event.
    int count = 1;
    // What the contact changed by design, summed over the bounces of its count: the total energy
    // (a bounce's lost kinetic energy; a merge's lost kinetic energy and the change of the
    // potential energy) and the angular momentum (the merged pair's orbital angular momentum
    // about each other, which would become the spin of the merged body).
    double energyChange = 0.0;
    Vector angularMomentumChange;
};

// The sums of the events' energyChange and angularMomentumChange.
struct CollisionChanges {
    double energy = 0.0;
    Vector angularMomentum;
};

// The collisions of the accepted steps, in the order they happened.
class CollisionLog {
public:
    // The contacts of one accepted step, in the order they were resolved. A bounce of a pair
    // that also bounced in the step before counts again on that event; every other contact is
    // a new event stamped with elapsedTime.
    void addStep(double elapsedTime, const std::vector<CollisionEvent>& contacts);

    const std::vector<CollisionEvent>& events() const { return events_; }
    // The events whose pairs bounced in the last step: the only ones a later step may count
    // again.
    std::vector<std::size_t> bouncingEvents() const;
    // What the events changed since the last clear.
    const CollisionChanges& changes() const { return changes_; }
    void clear();

    // An event that was counted again, as it stands now.
    struct Recount {
        std::size_t event = 0;
        int count = 1;
        double energyChange = 0.0;
    };
    // A copy of this log that went on logging elsewhere hands over what it logged since the two
    // were last alike: the events it counted again and the events it added. The bouncing pairs
    // stay as they were; assign the copy to take them too.
    void catchUp(const std::vector<Recount>& recounted, const std::vector<CollisionEvent>& added);
    // Moves with every clear.
    std::uint64_t clearCount() const { return clearCount_; }

private:
    static std::uint64_t pairKey(int a, int b);

    std::vector<CollisionEvent> events_;
    CollisionChanges changes_;
    std::uint64_t clearCount_ = 0;
    // The pairs that bounced in the last step, with their events.
    std::unordered_map<std::uint64_t, std::size_t> bouncing_, bouncingNext_;
};

} // namespace gravitas
