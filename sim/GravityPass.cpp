#include "GravityPass.h"

#include "Body.h"
#include "WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <emmintrin.h>
#include <mutex>

namespace gravitas {

namespace {

// Pairs closer than this exert no force (coincident centres).
constexpr double kCoincident = 1e-12;

// When both operands of an addition or multiplication are NaN, x86 returns the first one; a
// compiler may swap the operands of these commutative operations, so the order that decides a
// NaN's sign is fixed here: the one the nested loop over the list has always been compiled with.
inline __m128d addKeepingFirstNaN(__m128d a, __m128d b) {
    asm("addpd %1, %0" : "+x"(a) : "x"(b));
    return a;
}
inline __m128d mulKeepingFirstNaN(__m128d a, __m128d b) {
    asm("mulpd %1, %0" : "+x"(a) : "x"(b));
    return a;
}
inline double addKeepingFirstNaN(double a, double b) {
    asm("addsd %1, %0" : "+x"(a) : "x"(b));
    return a;
}

// A pair's contribution to the earlier body's sum and to the later one's. A skipped pair gives
// -0.0 to both, which leaves every sum unchanged (x + -0.0 is x for every x, NaN included).
struct Share {
    __m128d earlierX, earlierY, earlierZ;
    __m128d laterX, laterY, laterZ;
};

// Two pairs at once, each with the arithmetic of the nested loop: the difference taken from the
// earlier body, f = ((-g * m_earlier) * m_later) / d², (d / |d|) * f; the later body's share is
// the earlier's with its sign flipped.
inline Share pairShares(__m128d xi, __m128d yi, __m128d zi, __m128d gmi, __m128d xj, __m128d yj,
                        __m128d zj, __m128d mj) {
    const __m128d negativeZero = _mm_set1_pd(-0.0);
    const __m128d dx = _mm_sub_pd(xi, xj);
    const __m128d dy = _mm_sub_pd(yi, yj);
    const __m128d dz = _mm_sub_pd(zi, zj);
    const __m128d d2 = addKeepingFirstNaN(
        addKeepingFirstNaN(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)), _mm_mul_pd(dz, dz));
    const __m128d distance = _mm_sqrt_pd(d2);
    const __m128d skip = _mm_cmple_pd(distance, _mm_set1_pd(kCoincident));
    const __m128d f = _mm_div_pd(mulKeepingFirstNaN(gmi, mj), d2);
    const __m128d cx = mulKeepingFirstNaN(_mm_div_pd(dx, distance), f);
    const __m128d cy = mulKeepingFirstNaN(_mm_div_pd(dy, distance), f);
    const __m128d cz = mulKeepingFirstNaN(_mm_div_pd(dz, distance), f);
    if (_mm_movemask_pd(skip) == 0)
        return {cx,
                cy,
                cz,
                _mm_xor_pd(cx, negativeZero),
                _mm_xor_pd(cy, negativeZero),
                _mm_xor_pd(cz, negativeZero)};
    // +0.0 where skipped; the sign flip then gives the later body -0.0 there.
    const __m128d mx = _mm_andnot_pd(skip, cx);
    const __m128d my = _mm_andnot_pd(skip, cy);
    const __m128d mz = _mm_andnot_pd(skip, cz);
    const __m128d skippedToNegativeZero = _mm_and_pd(skip, negativeZero);
    return {_mm_or_pd(mx, skippedToNegativeZero), _mm_or_pd(my, skippedToNegativeZero),
            _mm_or_pd(mz, skippedToNegativeZero), _mm_xor_pd(mx, negativeZero),
            _mm_xor_pd(my, negativeZero),         _mm_xor_pd(mz, negativeZero)};
}

inline double low(__m128d v) {
    return _mm_cvtsd_f64(v);
}
inline double high(__m128d v) {
    return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
}

// Bodies per side of a tile in the parallel schedule. The tiles along the first row and the
// last column depend on each other in turn, so smaller tiles share the work out better, but
// each tile costs a hand-over between threads; measured best on a busy 16-core machine.
int tileSizeFor(int bodies, int threads) {
    return std::clamp(bodies / (4 * threads), 32, 128);
}

} // namespace

void GravityPass::run(LinkedList& bodies, double gravitationalConstant, WorkerPool* pool) {
    g_ = gravitationalConstant;
    collectAlive(bodies);
    const int n = static_cast<int>(alive_.size());
    if (pool && pool->threadCount() > 1 && n > 1) {
        pool->runOnRanges(n, [this](int begin, int end) { gather(begin, end); });
        runTiles(*pool);
        pool->runOnRanges(n, [this](int begin, int end) { scatter(begin, end); });
    } else {
        gather(0, n);
        for (int i = 0; i + 1 < n; ++i)
            addRow(i, i + 1, n);
        scatter(0, n);
    }
}

void GravityPass::collectAlive(LinkedList& bodies) {
    alive_.clear();
    for (ListNode* node = bodies.getFirst(); node; node = node->next)
        if (bodyAt(node)->alive)
            alive_.push_back(bodyAt(node));
    const std::size_t n = alive_.size();
    arrays_.resize(7 * n);
    double* next = arrays_.data();
    for (double** array : {&x_, &y_, &z_, &m_, &fx_, &fy_, &fz_}) {
        *array = next;
        next += n;
    }
}

void GravityPass::gather(int begin, int end) {
    for (int k = begin; k < end; ++k) {
        const Body& b = *alive_[k];
        x_[k] = b.position.x;
        y_[k] = b.position.y;
        z_[k] = b.position.z;
        m_[k] = b.mass;
        fx_[k] = b.gravityForce.x;
        fy_[k] = b.gravityForce.y;
        fz_[k] = b.gravityForce.z;
    }
}

void GravityPass::scatter(int begin, int end) const {
    for (int k = begin; k < end; ++k)
        alive_[k]->gravityForce = Vector(fx_[k], fy_[k], fz_[k]);
}

void GravityPass::addRow(int i, int jBegin, int jEnd) {
    const __m128d xi = _mm_set1_pd(x_[i]);
    const __m128d yi = _mm_set1_pd(y_[i]);
    const __m128d zi = _mm_set1_pd(z_[i]);
    const __m128d gmi = _mm_set1_pd(-g_ * m_[i]);
    // Body i's own sum runs through the row in order; the later bodies' sums are independent.
    double sx = fx_[i], sy = fy_[i], sz = fz_[i];
    int j = jBegin;
    for (; j + 2 <= jEnd; j += 2) {
        const Share s = pairShares(xi, yi, zi, gmi, _mm_loadu_pd(&x_[j]), _mm_loadu_pd(&y_[j]),
                                   _mm_loadu_pd(&z_[j]), _mm_loadu_pd(&m_[j]));
        _mm_storeu_pd(&fx_[j], addKeepingFirstNaN(_mm_loadu_pd(&fx_[j]), s.laterX));
        _mm_storeu_pd(&fy_[j], addKeepingFirstNaN(_mm_loadu_pd(&fy_[j]), s.laterY));
        _mm_storeu_pd(&fz_[j], addKeepingFirstNaN(_mm_loadu_pd(&fz_[j]), s.laterZ));
        sx = addKeepingFirstNaN(sx, low(s.earlierX));
        sy = addKeepingFirstNaN(sy, low(s.earlierY));
        sz = addKeepingFirstNaN(sz, low(s.earlierZ));
        sx = addKeepingFirstNaN(sx, high(s.earlierX));
        sy = addKeepingFirstNaN(sy, high(s.earlierY));
        sz = addKeepingFirstNaN(sz, high(s.earlierZ));
    }
    if (j < jEnd) {
        // The last body alone: only the low lane is loaded, used and stored.
        const Share s = pairShares(xi, yi, zi, gmi, _mm_load_sd(&x_[j]), _mm_load_sd(&y_[j]),
                                   _mm_load_sd(&z_[j]), _mm_load_sd(&m_[j]));
        fx_[j] = addKeepingFirstNaN(fx_[j], low(s.laterX));
        fy_[j] = addKeepingFirstNaN(fy_[j], low(s.laterY));
        fz_[j] = addKeepingFirstNaN(fz_[j], low(s.laterZ));
        sx = addKeepingFirstNaN(sx, low(s.earlierX));
        sy = addKeepingFirstNaN(sy, low(s.earlierY));
        sz = addKeepingFirstNaN(sz, low(s.earlierZ));
    }
    fx_[i] = sx;
    fy_[i] = sy;
    fz_[i] = sz;
}

void GravityPass::addTile(int rowBlock, int columnBlock) {
    const int n = static_cast<int>(alive_.size());
    const int iBegin = rowBlock * tileSize_;
    const int iEnd = std::min(n, iBegin + tileSize_);
    const int jBegin = columnBlock * tileSize_;
    const int jEnd = std::min(n, jBegin + tileSize_);
    for (int i = iBegin; i < iEnd; ++i)
        addRow(i, rowBlock == columnBlock ? i + 1 : jBegin, jEnd);
}

// Tile (I, J), I <= J, holds the pairs of block I's bodies with block J's later bodies. It adds
// to block I's sums as their J-th tile and to block J's as their I-th, so it waits for tile
// (I, J - 1) and tile (I - 1, J); any order that keeps these waits gives every sum its terms in
// list order. The tiles are handed out as they become ready.
void GravityPass::runTiles(WorkerPool& pool) {
    const int n = static_cast<int>(alive_.size());
    tileSize_ = tileSizeFor(n, pool.threadCount());
    const int side = (n + tileSize_ - 1) / tileSize_;
    const int total = side * (side + 1) / 2;
    unmetDependencies_.assign(static_cast<std::size_t>(side) * side, 0);
    for (int r = 0; r < side; ++r)
        for (int c = r; c < side; ++c)
            unmetDependencies_[r * side + c] = (c > r ? 1 : 0) + (r > 0 ? 1 : 0);
    ready_.assign(1, 0);
    ready_.reserve(total);
    std::size_t nextReady = 0;
    int done = 0;
    std::mutex mutex;
    std::condition_variable wake;

    pool.runOnAll([&](int) {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return nextReady < ready_.size() || done == total; });
            if (nextReady == ready_.size())
                return;
            const int tile = ready_[nextReady++];
            lock.unlock();
            const int r = tile / side, c = tile % side;
            addTile(r, c);
            lock.lock();
            ++done;
            int released = 0;
            auto release = [&](int next) {
                if (--unmetDependencies_[next] == 0) {
                    ready_.push_back(next);
                    ++released;
                }
            };
            if (c + 1 < side)
                release(tile + 1);
            if (r + 1 <= c)
                release(tile + side);
            if (done == total)
                wake.notify_all();
            else if (released == 2)
                wake.notify_one(); // this thread takes the other
        }
    });
}

} // namespace gravitas
