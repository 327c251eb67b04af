#include "GravityPass.h"

#include "Body.h"
#include "CpuHints.h"
#include "WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace gravitas {

namespace {

// Bodies per side of a tile in the parallel schedule, a multiple of 8 so that a block's three
// arrays of sums lie on cache lines of their own. Each tile hands both blocks' sums from other
// threads, which costs about as much as a few rows; smaller tiles keep more threads busy at the
// start and end of the pass. On 14 threads 32 to 48 measured best for 3,000 bodies and 40 to 48
// for 5,000; 16 and 64 took a third longer.
constexpr int kMaxTileSize = 128;
int tileSizeFor(int bodies, int threads) {
    return std::clamp(bodies / (8 * threads), 32, kMaxTileSize) / 8 * 8;
}

// Waits until progress reaches at least target. Another running thread is finishing the tile
// waited for, so a short spin usually ends it; a thread that waits longer (its neighbour lost
// its processor) sleeps until woken.
void waitUntilAtLeast(const std::atomic<int>& progress, int target) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kSpinFor = std::chrono::microseconds(50);
    Clock::time_point spinUntil{};
    for (int spins = 0;; ++spins) {
        const int seen = progress.load(std::memory_order_acquire);
        if (seen >= target)
            return;
        if (spins % 64 == 0 && spinUntil == Clock::time_point{})
            spinUntil = Clock::now() + kSpinFor;
        if (spins % 64 != 0 || Clock::now() < spinUntil)
            spinPause();
        else
            progress.wait(seen, std::memory_order_acquire);
    }
}

// Stores a new progress and wakes its sleeping waiters. The store must be sequentially
// consistent: notify_all skips the wake-up when it reads no registered waiter, and a weaker
// store could still sit in this core's store buffer while that count is read, so that a waiter
// registering at that moment still sees the old value and sleeps for good.
void publish(std::atomic<int>& progress, int value) {
    progress.store(value, std::memory_order_seq_cst);
    progress.notify_all();
}

} // namespace

bool GravityPass::run(LinkedList& bodies, double gravitationalConstant, WorkerPool* pool,
                      const std::atomic<bool>* cancel) {
    g_ = gravitationalConstant;
    collectAlive(bodies);
    const int n = static_cast<int>(alive_.size());
    if (pool && pool->threadCount() > 1 && n > 1)
        return runTiles(*pool, cancel);
    const ForceSums sums{fx_, fy_, fz_};
    gather(0, n, sums);
    // A row of 250,000 bodies takes about a millisecond: looking at the flag every few rows keeps
    // an abandoned pass well within its 50 ms and costs nothing against the rows.
    constexpr int kRowsBetweenLooks = 16;
    for (int i = 0; i < n; i += kRowsBetweenLooks) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        kernels_->addGravityRows({x_, y_, z_, m_}, g_, i, std::min(n, i + kRowsBetweenLooks), 0, n,
                                 sums, sums);
    }
    scatter(0, n, sums);
    return true;
}

void GravityPass::collectAlive(LinkedList& bodies) {
    alive_.clear();
    for (ListNode* node = bodies.getFirst(); node; node = node->next)
        if (bodyAt(node)->alive)
            alive_.push_back(bodyAt(node));
    // Each array starts on a cache line of its own (8 doubles), so that threads writing the
    // sums of neighbouring blocks never share a line.
    constexpr std::size_t kLine = 8;
    const std::size_t stride = (alive_.size() + kLine - 1) / kLine * kLine;
    arrays_.resize(7 * stride + kLine);
    double* next = arrays_.data();
    next += (kLine - reinterpret_cast<std::uintptr_t>(next) / sizeof(double) % kLine) % kLine;
    for (double** array : {&x_, &y_, &z_, &m_, &fx_, &fy_, &fz_}) {
        *array = next;
        next += stride;
    }
}

void GravityPass::gather(int begin, int end, ForceSums sums) {
    // The bodies lie apart in memory, beyond the hardware prefetch: the lines of a few bodies
    // ahead are asked for while this one is read.
    constexpr int kAhead = 6;
    for (int k = begin; k < end; ++k) {
        if (k + kAhead < end) {
            const Body& ahead = *alive_[k + kAhead];
            for (const void* field : {static_cast<const void*>(&ahead.position),
                                      static_cast<const void*>(&ahead.gravityForce),
                                      static_cast<const void*>(&ahead.mass)})
                prefetchForReading(field);
        }
        const Body& b = *alive_[k];
        x_[k] = b.position.x;
        y_[k] = b.position.y;
        z_[k] = b.position.z;
        m_[k] = b.mass;
        sums.x[k] = b.gravityForce.x;
        sums.y[k] = b.gravityForce.y;
        sums.z[k] = b.gravityForce.z;
    }
}

void GravityPass::scatter(int begin, int end, ForceSums sums) const {
    for (int k = begin; k < end; ++k)
        alive_[k]->gravityForce = Vector(sums.x[k], sums.y[k], sums.z[k]);
}

void GravityPass::addTile(int rowBlock, int columnBlock) {
    const int n = static_cast<int>(alive_.size());
    const int iBegin = rowBlock * tileSize_;
    const int iEnd = std::min(n, iBegin + tileSize_);
    const int jBegin = columnBlock * tileSize_;
    const int jEnd = std::min(n, jBegin + tileSize_);
    const ForceSums own = blockSums(rowBlock);
    const ForceSums later = blockSums(columnBlock);
    // Both blocks' sums were last written by other threads, most likely on other cores: asking
    // for all their cache lines at once overlaps the transfers that the rows would otherwise
    // wait for one by one.
    for (double* sums : {later.x, later.y, later.z})
        for (int k = jBegin; k < jEnd; k += 8)
            prefetchForWriting(sums + k);
    for (double* sums : {own.x, own.y, own.z})
        for (int k = iBegin; k < iEnd; k += 8)
            prefetchForWriting(sums + k);
    kernels_->addGravityRows({x_, y_, z_, m_}, g_, iBegin, iEnd, jBegin, jEnd, own, later);
}

ForceSums GravityPass::blockSums(int block) const {
    static_assert(3 * kMaxTileSize <= kBlockStride);
    double* const region = blockSums_ + static_cast<std::size_t>(block) * kBlockStride;
    // Indexed by the body: region[0] holds the x sum of the block's first body.
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(block) * tileSize_;
    return {region - first, region + tileSize_ - first, region + 2 * tileSize_ - first};
}

// Tile (I, J), I <= J, holds the pairs of block I's bodies with block J's later bodies. Block
// B's sums take their tiles in the order (0, B), (1, B), ..., (B, B), (B, B + 1), ..., (B, last),
// the list order of their terms. So tile (I, J) waits until block J's sums have taken I tiles and
// block I's have taken J; it is then the I-th tile of block J and the J-th of block I. The threads
// take the tiles by turns in the order of I + J: the two tiles that (I, J) waits for come before
// it, so they are taken already. A thread that is slow or loses its processor holds up only the
// tiles that wait for its own while the others go on along the diagonal; with each thread on a
// whole row instead, every row below a slow thread's ran at its pace. The threads first gather
// the blocks between them; a block is scattered by the thread that adds its last tile.
//
// Cancelling: a thread looks at the flag before it takes a tile and stops taking them once it is
// set. The tiles taken are always the first ones of the order, and every tile waits only for
// tiles before it, which their threads finish: the pass then ends without deadlock, unfinished.
bool GravityPass::runTiles(WorkerPool& pool, const std::atomic<bool>* cancel) {
    const int n = static_cast<int>(alive_.size());
    tileSize_ = tileSizeFor(n, pool.threadCount());
    const int side = (n + tileSize_ - 1) / tileSize_;
    if (side > progressSize_) {
        progressSize_ = side;
        progress_ = std::make_unique<BlockProgress[]>(side);
    }
    if (side != orderSide_) {
        orderSide_ = side;
        tileOrder_.clear();
        for (int sum = 0; sum <= 2 * (side - 1); ++sum)
            for (int row = std::max(0, sum - (side - 1)); 2 * row <= sum; ++row)
                tileOrder_.push_back({row, sum - row});
    }
    // -1 until the block is gathered.
    for (int b = 0; b < side; ++b)
        progress_[b].tiles.store(-1, std::memory_order_relaxed);
    // Each block's sums on a page of their own. With the blocks side by side a pass at 14
    // threads took a fifth longer, and gaps of one to four cache lines between them won back
    // only part of that: most likely the hardware prefetch for one block's lines took the next
    // block's lines from the core writing them.
    blockSumsStorage_.resize(static_cast<std::size_t>(side) * kBlockStride + kBlockStride);
    blockSums_ = blockSumsStorage_.data();
    blockSums_ += (kBlockStride -
                   reinterpret_cast<std::uintptr_t>(blockSums_) / sizeof(double) % kBlockStride) %
                  kBlockStride;
    std::atomic<int> nextGather{0};
    std::atomic<int> nextTile{0};
    const int tiles = static_cast<int>(tileOrder_.size());
    std::atomic<bool> abandoned{false};

    pool.runOnAll([&](int) {
        for (;;) {
            const int b = nextGather.fetch_add(1, std::memory_order_relaxed);
            if (b >= side)
                break;
            gather(b * tileSize_, std::min(n, (b + 1) * tileSize_), blockSums(b));
            publish(progress_[b].tiles, 0);
        }
        for (;;) {
            if (cancel && cancel->load(std::memory_order_relaxed)) {
                abandoned.store(true, std::memory_order_relaxed);
                return;
            }
            const int t = nextTile.fetch_add(1, std::memory_order_relaxed);
            if (t >= tiles)
                return;
            const auto [r, c] = tileOrder_[static_cast<std::size_t>(t)];
            // The positions do not change in the pass: their lines can come while this waits.
            prefetchPositions(r);
            prefetchPositions(c);
            waitUntilAtLeast(progress_[r].tiles, c);
            if (c != r)
                waitUntilAtLeast(progress_[c].tiles, r);
            addTile(r, c);
            if (c != r)
                publish(progress_[c].tiles, r + 1);
            publish(progress_[r].tiles, c + 1);
            if (c + 1 == side)
                scatter(r * tileSize_, std::min(n, (r + 1) * tileSize_), blockSums(r));
        }
    });
    return !abandoned.load(std::memory_order_relaxed);
}

void GravityPass::prefetchPositions(int block) const {
    const int n = static_cast<int>(alive_.size());
    const int end = std::min(n, (block + 1) * tileSize_);
    for (const double* array : {x_, y_, z_, m_})
        for (int k = block * tileSize_; k < end; k += 8)
            prefetchForReading(array + k);
}

} // namespace gravitas
