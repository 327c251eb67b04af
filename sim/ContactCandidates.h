#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace gravitas {

class Body;
class WorkerPool;

// The pairs of bodies that may have touched during a step: those whose swept boxes overlap. A
// body's box spans its lastPosition and position, grown by the absolute value of its radius and
// a margin for rounding, so it holds every pair that the contact tests can accept. Bodies with
// a coordinate or radius that is not finite pair with every other body.
class ContactCandidates {
public:
    // Pairs (i, j) of indices into bodies, i < j, in the order of a nested loop over them. With a
    // pool the boxes and the sweep are shared among its threads, with the same pairs.
    const std::vector<std::pair<int, int>>& find(const std::vector<Body*>& bodies,
                                                 WorkerPool* pool = nullptr);

private:
    struct Box {
        double min[3];
        double max[3];
    };

    void sortByMinX();

    std::vector<Box> boxes_;
    std::vector<int> byMinX_;
    // The sort's keys and scratch, and the bounded boxes in sweep order, one array per side.
    std::vector<std::uint64_t> keys_, keyScratch_;
    std::vector<int> indexScratch_;
    std::vector<std::size_t> counts_;
    std::vector<double> sortedMin_[3], sortedMax_[3];
    std::vector<char> bounded_;
    std::vector<std::vector<std::pair<int, int>>> chunkPairs_;
    std::vector<int> unbounded_;
    std::vector<char> isUnbounded_;
    std::vector<std::pair<int, int>> pairs_;
};

} // namespace gravitas
