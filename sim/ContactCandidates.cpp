#include "ContactCandidates.h"

#include "Body.h"
#include "WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace gravitas {

namespace {

// The contact tests round: the overlap test's distance by a few units in the last place (and to
// zero below about 1e-154), the swept test's closest approach and contact time by about the
// square root of the precision times the distance between the bodies. The margin covers both
// many times over, the distance being bounded by the bodies' coordinates.
constexpr double kRelativeMargin = 1e-6;
constexpr double kAbsoluteMargin = 1e-150;

// Up to this many bodies every pair is a candidate: boxes and sorting would cost more than the
// tests they save (measured at 3 and 10 bodies).
constexpr int kEveryPairUpTo = 4;

// Bodies or starts handed to a thread at a time.
constexpr int kChunk = 4096;

// job(begin, end, chunk) for the chunks of [0, count), shared among the pool's threads when
// there is one.
template <class Job> void inChunks(WorkerPool* pool, int count, const Job& job) {
    const int chunks = (count + kChunk - 1) / kChunk;
    if (!pool || chunks <= 1) {
        for (int c = 0; c < chunks; ++c)
            job(c * kChunk, std::min(count, (c + 1) * kChunk), c);
        return;
    }
    std::atomic<int> next{0};
    pool->runOnAll([&](int) {
        for (int c = next.fetch_add(1); c < chunks; c = next.fetch_add(1))
            job(c * kChunk, std::min(count, (c + 1) * kChunk), c);
    });
}

// A key whose unsigned order is the order of the finite doubles.
std::uint64_t orderKey(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
}

} // namespace

// A radix sort of the bounded boxes by their start along x: some ten times as fast as a
// comparison sort at 100,000 bodies.
void ContactCandidates::sortByMinX() {
    constexpr int kDigitBits = 11;
    constexpr std::size_t kBuckets = std::size_t(1) << kDigitBits;
    const std::size_t n = byMinX_.size();
    keys_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        keys_[i] = orderKey(boxes_[byMinX_[i]].min[0]);
    keyScratch_.resize(n);
    indexScratch_.resize(n);
    counts_.resize(kBuckets);
    for (int shift = 0; shift < 64; shift += kDigitBits) {
        std::fill(counts_.begin(), counts_.end(), 0);
        for (std::size_t i = 0; i < n; ++i)
            ++counts_[(keys_[i] >> shift) & (kBuckets - 1)];
        // A digit that every key shares moves nothing.
        if (n == 0 || counts_[(keys_[0] >> shift) & (kBuckets - 1)] == n)
            continue;
        std::size_t total = 0;
        for (std::size_t& c : counts_)
            total += std::exchange(c, total);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t place = counts_[(keys_[i] >> shift) & (kBuckets - 1)]++;
            keyScratch_[place] = keys_[i];
            indexScratch_[place] = byMinX_[i];
        }
        keys_.swap(keyScratch_);
        byMinX_.swap(indexScratch_);
    }
}

const std::vector<std::pair<int, int>>& ContactCandidates::find(const std::vector<Body*>& bodies,
                                                                WorkerPool* pool) {
    const int n = static_cast<int>(bodies.size());
    pairs_.clear();
    if (n <= kEveryPairUpTo) {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                pairs_.emplace_back(i, j);
        return pairs_;
    }
    boxes_.resize(n);
    isUnbounded_.assign(n, 0);
    byMinX_.clear();
    unbounded_.clear();

    // The boxes body by body, shared out when there is a pool; then the lists in body order.
    bounded_.resize(n);
    const auto boxOf = [&](int k) {
        const Body& b = *bodies[k];
        const double from[3] = {b.lastPosition.x, b.lastPosition.y, b.lastPosition.z};
        const double to[3] = {b.position.x, b.position.y, b.position.z};
        // NaN would pass through min and max unseen, so every input is checked first.
        bool finite = std::isfinite(b.radius);
        double scale = 0.0;
        for (int a = 0; a < 3; ++a) {
            finite = finite && std::isfinite(from[a]) && std::isfinite(to[a]);
            scale = std::max({scale, std::abs(from[a]), std::abs(to[a])});
        }
        const double grow = std::abs(b.radius) * (1.0 + kRelativeMargin) + scale * kRelativeMargin +
                            kAbsoluteMargin;
        Box& box = boxes_[k];
        finite = finite && std::isfinite(grow);
        for (int a = 0; a < 3; ++a) {
            box.min[a] = std::min(from[a], to[a]) - grow;
            box.max[a] = std::max(from[a], to[a]) + grow;
            finite = finite && std::isfinite(box.min[a]) && std::isfinite(box.max[a]);
        }
        bounded_[k] = finite;
    };
    inChunks(pool, n, [&](int begin, int end, int) {
        for (int k = begin; k < end; ++k)
            boxOf(k);
    });
    for (int k = 0; k < n; ++k) {
        if (bounded_[k]) {
            byMinX_.push_back(k);
        } else {
            unbounded_.push_back(k);
            isUnbounded_[k] = 1;
        }
    }

    // Sort and sweep along x, then check y and z, on copies of the boxes in sweep order. The
    // pairs found do not depend on the order of equal starts, and they are sorted at the end.
    sortByMinX();
    const std::size_t m = byMinX_.size();
    for (int a = 0; a < 3; ++a) {
        sortedMin_[a].resize(m);
        sortedMax_[a].resize(m);
    }
    for (std::size_t s = 0; s < m; ++s)
        for (int a = 0; a < 3; ++a) {
            sortedMin_[a][s] = boxes_[byMinX_[s]].min[a];
            sortedMax_[a][s] = boxes_[byMinX_[s]].max[a];
        }
    const double *x0 = sortedMin_[0].data(), *x1 = sortedMax_[0].data();
    const double *y0 = sortedMin_[1].data(), *y1 = sortedMax_[1].data();
    const double *z0 = sortedMin_[2].data(), *z1 = sortedMax_[2].data();
    // Each chunk of starts sweeps into its own list; the lists are joined in chunk order.
    const int chunks = (static_cast<int>(m) + kChunk - 1) / kChunk;
    if (static_cast<int>(chunkPairs_.size()) < chunks)
        chunkPairs_.resize(chunks);
    inChunks(pool, static_cast<int>(m), [&](int begin, int end, int chunk) {
        std::vector<std::pair<int, int>>& found = chunkPairs_[chunk];
        found.clear();
        for (std::size_t s = begin; s < std::size_t(end); ++s) {
            for (std::size_t t = s + 1; t < m && x0[t] <= x1[s]; ++t)
                if (y0[s] <= y1[t] && y0[t] <= y1[s] && z0[s] <= z1[t] && z0[t] <= z1[s])
                    found.emplace_back(std::minmax(byMinX_[s], byMinX_[t]));
        }
    });
    for (int chunk = 0; chunk < chunks; ++chunk)
        pairs_.insert(pairs_.end(), chunkPairs_[chunk].begin(), chunkPairs_[chunk].end());
    for (int u : unbounded_)
        for (int k = 0; k < n; ++k)
            if (k != u && (!isUnbounded_[k] || k > u))
                pairs_.emplace_back(std::minmax(u, k));

    std::sort(pairs_.begin(), pairs_.end());
    return pairs_;
}

} // namespace gravitas
