#include "GravityPass.h"

#include "Body.h"
#include "WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <emmintrin.h>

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

// Bodies per side of a tile in the parallel schedule: enough tiles to keep every thread busy,
// each large enough that taking it costs little beside its pairs, and its shares (six doubles a
// pair) small enough to stay in the core's cache until they are added.
int tileSizeFor(int bodies, int threads) {
    return std::clamp(bodies / (8 * threads), 16, 64);
}

// Sleeps until the flag is set, after a short spin: a tile's additions take a few microseconds.
void waitUntilSet(const std::atomic<unsigned char>& flag) {
    for (int spin = 0; spin < 2000; ++spin) {
        if (flag.load(std::memory_order_acquire))
            return;
        _mm_pause();
    }
    while (!flag.load(std::memory_order_acquire))
        flag.wait(0, std::memory_order_acquire);
}

} // namespace

void GravityPass::run(const LinkedList& bodies, double gravitationalConstant, WorkerPool* pool) {
    g_ = gravitationalConstant;
    gather(bodies);
    const int n = static_cast<int>(alive_.size());
    if (pool && pool->threadCount() > 1 && n > 1) {
        runTiles(*pool);
    } else {
        for (int i = 0; i + 1 < n; ++i)
            addRow(i, i + 1, n);
    }
    scatter();
}

void GravityPass::gather(const LinkedList& bodies) {
    alive_.clear();
    for (const ListNode* node = bodies.getFirst(); node; node = node->next)
        if (bodyAt(node)->alive)
            alive_.push_back(bodyAt(node));
    const std::size_t n = alive_.size();
    arrays_.resize(7 * n);
    double* next = arrays_.data();
    for (double** array : {&x_, &y_, &z_, &m_, &fx_, &fy_, &fz_}) {
        *array = next;
        next += n;
    }
    for (std::size_t k = 0; k < n; ++k) {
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

void GravityPass::scatter() const {
    for (std::size_t k = 0; k < alive_.size(); ++k)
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

// The shares of the pairs of body i with the bodies [jBegin, jEnd), stored at out[k][j - jBegin]
// for the six shares k (earlier x, y, z, later x, y, z).
void GravityPass::computeRow(int i, int jBegin, int jEnd, double* const out[6]) const {
    const __m128d xi = _mm_set1_pd(x_[i]);
    const __m128d yi = _mm_set1_pd(y_[i]);
    const __m128d zi = _mm_set1_pd(z_[i]);
    const __m128d gmi = _mm_set1_pd(-g_ * m_[i]);
    int j = jBegin;
    for (; j + 2 <= jEnd; j += 2) {
        const Share s = pairShares(xi, yi, zi, gmi, _mm_loadu_pd(&x_[j]), _mm_loadu_pd(&y_[j]),
                                   _mm_loadu_pd(&z_[j]), _mm_loadu_pd(&m_[j]));
        const int at = j - jBegin;
        _mm_storeu_pd(&out[0][at], s.earlierX);
        _mm_storeu_pd(&out[1][at], s.earlierY);
        _mm_storeu_pd(&out[2][at], s.earlierZ);
        _mm_storeu_pd(&out[3][at], s.laterX);
        _mm_storeu_pd(&out[4][at], s.laterY);
        _mm_storeu_pd(&out[5][at], s.laterZ);
    }
    if (j < jEnd) {
        const Share s = pairShares(xi, yi, zi, gmi, _mm_load_sd(&x_[j]), _mm_load_sd(&y_[j]),
                                   _mm_load_sd(&z_[j]), _mm_load_sd(&m_[j]));
        const int at = j - jBegin;
        out[0][at] = low(s.earlierX);
        out[1][at] = low(s.earlierY);
        out[2][at] = low(s.earlierZ);
        out[3][at] = low(s.laterX);
        out[4][at] = low(s.laterY);
        out[5][at] = low(s.laterZ);
    }
}

// Adds stored shares of body i's row to the sums, in the order addRow adds them.
void GravityPass::addRowShares(int i, int jBegin, int jEnd, const double* const in[6]) {
    double sx = fx_[i], sy = fy_[i], sz = fz_[i];
    int j = jBegin;
    for (; j + 2 <= jEnd; j += 2) {
        const int at = j - jBegin;
        _mm_storeu_pd(&fx_[j], addKeepingFirstNaN(_mm_loadu_pd(&fx_[j]), _mm_loadu_pd(&in[3][at])));
        _mm_storeu_pd(&fy_[j], addKeepingFirstNaN(_mm_loadu_pd(&fy_[j]), _mm_loadu_pd(&in[4][at])));
        _mm_storeu_pd(&fz_[j], addKeepingFirstNaN(_mm_loadu_pd(&fz_[j]), _mm_loadu_pd(&in[5][at])));
        sx = addKeepingFirstNaN(sx, in[0][at]);
        sy = addKeepingFirstNaN(sy, in[1][at]);
        sz = addKeepingFirstNaN(sz, in[2][at]);
        sx = addKeepingFirstNaN(sx, in[0][at + 1]);
        sy = addKeepingFirstNaN(sy, in[1][at + 1]);
        sz = addKeepingFirstNaN(sz, in[2][at + 1]);
    }
    if (j < jEnd) {
        const int at = j - jBegin;
        fx_[j] = addKeepingFirstNaN(fx_[j], in[3][at]);
        fy_[j] = addKeepingFirstNaN(fy_[j], in[4][at]);
        fz_[j] = addKeepingFirstNaN(fz_[j], in[5][at]);
        sx = addKeepingFirstNaN(sx, in[0][at]);
        sy = addKeepingFirstNaN(sy, in[1][at]);
        sz = addKeepingFirstNaN(sz, in[2][at]);
    }
    fx_[i] = sx;
    fy_[i] = sy;
    fz_[i] = sz;
}

// Row a of a tile's buffer: six arrays of tileSize_ shares each.
void GravityPass::rowOfBuffer(double* buffer, int a, double* row[6]) const {
    for (int k = 0; k < 6; ++k)
        row[k] = buffer + (static_cast<std::size_t>(k) * tileSize_ + a) * tileSize_;
}

void GravityPass::tileBounds(int tile, int& iBegin, int& iEnd, int& jBegin, int& jEnd,
                             bool& diagonal) const {
    const int n = static_cast<int>(alive_.size());
    const int r = tile / side_, c = tile % side_;
    iBegin = r * tileSize_;
    iEnd = std::min(n, iBegin + tileSize_);
    jBegin = c * tileSize_;
    jEnd = std::min(n, jBegin + tileSize_);
    diagonal = r == c;
}

void GravityPass::computeTile(int tile, double* buffer) const {
    int iBegin, iEnd, jBegin, jEnd;
    bool diagonal;
    tileBounds(tile, iBegin, iEnd, jBegin, jEnd, diagonal);
    double* row[6];
    for (int i = iBegin; i < iEnd; ++i) {
        rowOfBuffer(buffer, i - iBegin, row);
        const int from = diagonal ? i + 1 : jBegin;
        for (double*& shares : row)
            shares += from - jBegin;
        computeRow(i, from, jEnd, row);
    }
}

// Adds stored shares of four consecutive rows of an off-diagonal tile, which all span
// [jBegin, jEnd): each later body's sum takes the four rows' shares in row order, as four
// addRowShares calls would give it, but the four rows' own sums advance side by side instead
// of waiting on one another's additions.
void GravityPass::addFourRowShares(int i, int jBegin, int jEnd, double* const* rows[4]) {
    double sx[4], sy[4], sz[4];
    for (int r = 0; r < 4; ++r) {
        sx[r] = fx_[i + r];
        sy[r] = fy_[i + r];
        sz[r] = fz_[i + r];
    }
    int j = jBegin;
    for (; j + 2 <= jEnd; j += 2) {
        const int at = j - jBegin;
        __m128d later[3] = {_mm_loadu_pd(&fx_[j]), _mm_loadu_pd(&fy_[j]), _mm_loadu_pd(&fz_[j])};
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 3; ++k)
                later[k] = addKeepingFirstNaN(later[k], _mm_loadu_pd(&rows[r][3 + k][at]));
        _mm_storeu_pd(&fx_[j], later[0]);
        _mm_storeu_pd(&fy_[j], later[1]);
        _mm_storeu_pd(&fz_[j], later[2]);
        for (int r = 0; r < 4; ++r) {
            sx[r] = addKeepingFirstNaN(addKeepingFirstNaN(sx[r], rows[r][0][at]), rows[r][0][at + 1]);
            sy[r] = addKeepingFirstNaN(addKeepingFirstNaN(sy[r], rows[r][1][at]), rows[r][1][at + 1]);
            sz[r] = addKeepingFirstNaN(addKeepingFirstNaN(sz[r], rows[r][2][at]), rows[r][2][at + 1]);
        }
    }
    if (j < jEnd) {
        const int at = j - jBegin;
        for (int r = 0; r < 4; ++r) {
            fx_[j] = addKeepingFirstNaN(fx_[j], rows[r][3][at]);
            fy_[j] = addKeepingFirstNaN(fy_[j], rows[r][4][at]);
            fz_[j] = addKeepingFirstNaN(fz_[j], rows[r][5][at]);
            sx[r] = addKeepingFirstNaN(sx[r], rows[r][0][at]);
            sy[r] = addKeepingFirstNaN(sy[r], rows[r][1][at]);
            sz[r] = addKeepingFirstNaN(sz[r], rows[r][2][at]);
        }
    }
    for (int r = 0; r < 4; ++r) {
        fx_[i + r] = sx[r];
        fy_[i + r] = sy[r];
        fz_[i + r] = sz[r];
    }
}

void GravityPass::addTileShares(int tile, double* buffer) {
    int iBegin, iEnd, jBegin, jEnd;
    bool diagonal;
    tileBounds(tile, iBegin, iEnd, jBegin, jEnd, diagonal);
    double* row[4][6];
    int i = iBegin;
    if (!diagonal) {
        for (; i + 4 <= iEnd; i += 4) {
            double* const* rows[4];
            for (int r = 0; r < 4; ++r) {
                rowOfBuffer(buffer, i + r - iBegin, row[r]);
                rows[r] = row[r];
            }
            addFourRowShares(i, jBegin, jEnd, rows);
        }
    }
    for (; i < iEnd; ++i) {
        rowOfBuffer(buffer, i - iBegin, row[0]);
        const int from = diagonal ? i + 1 : jBegin;
        for (double*& shares : row[0])
            shares += from - jBegin;
        addRowShares(i, from, jEnd, row[0]);
    }
}

void GravityPass::addTile(int tile) {
    int iBegin, iEnd, jBegin, jEnd;
    bool diagonal;
    tileBounds(tile, iBegin, iEnd, jBegin, jEnd, diagonal);
    for (int i = iBegin; i < iEnd; ++i)
        addRow(i, diagonal ? i + 1 : jBegin, jEnd);
}

// Tile (I, J), I <= J, holds the pairs of block I's bodies with block J's later bodies. It adds
// to block I's sums as their J-th tile and to block J's as their I-th, so it comes after tile
// (I, J - 1) and tile (I - 1, J); any order that keeps this gives every sum its terms in list
// order. Each thread owns whole rows of tiles and goes along them, so the first condition holds
// by itself and block I's sums stay in one core's cache. When tile (I - 1, J) is already done, a
// tile is computed and added at once; otherwise its shares are computed into a buffer and added
// once that tile is done, while the thread goes on computing the next tiles of its row (as far
// as its buffers allow). So the costly part, the shares, never waits for another thread.
void GravityPass::runTiles(WorkerPool& pool) {
    const int n = static_cast<int>(alive_.size());
    const int threads = pool.threadCount();
    tileSize_ = tileSizeFor(n, threads);
    side_ = (n + tileSize_ - 1) / tileSize_;
    const std::size_t tiles = static_cast<std::size_t>(side_) * side_;
    if (tiles > doneSize_) {
        done_ = std::make_unique<std::atomic<unsigned char>[]>(tiles);
        doneSize_ = tiles;
    }
    for (std::size_t t = 0; t < tiles; ++t)
        done_[t].store(0, std::memory_order_relaxed);
    const std::size_t bufferSize = 6 * static_cast<std::size_t>(tileSize_) * tileSize_;
    buffers_.resize(static_cast<std::size_t>(threads) * kBuffersPerThread * bufferSize);

    pool.runOnAll([&](int thread) {
        double* const buffers = buffers_.data() + thread * kBuffersPerThread * bufferSize;
        // The row's tiles whose shares wait in the buffers, oldest first.
        int waiting[kBuffersPerThread];
        int first = 0, count = 0;
        auto bufferOf = [&](int column) { return buffers + (column % kBuffersPerThread) * bufferSize; };
        auto markDone = [&](int tile) {
            done_[tile].store(1, std::memory_order_release);
            done_[tile].notify_all();
        };
        auto addOldest = [&] {
            const int tile = waiting[first];
            addTileShares(tile, bufferOf(tile % side_));
            markDone(tile);
            first = (first + 1) % kBuffersPerThread;
            --count;
        };
        // Rows r go to threads in the order 0, 1, ..., T - 1, T - 1, ..., 1, 0, 0, 1, ..., so
        // the long first rows and the short last ones even out.
        for (int r = 0; r < side_; ++r) {
            const int round = r / threads, place = r % threads;
            if ((round % 2 == 0 ? place : threads - 1 - place) != thread)
                continue;
            for (int c = r; c < side_; ++c) {
                const int tile = r * side_ + c;
                while (count > 0 && done_[waiting[first] - side_].load(std::memory_order_acquire))
                    addOldest();
                if (count == 0 && (r == 0 || done_[tile - side_].load(std::memory_order_acquire))) {
                    addTile(tile);
                    markDone(tile);
                    continue;
                }
                if (count == kBuffersPerThread) {
                    waitUntilSet(done_[waiting[first] - side_]);
                    addOldest();
                }
                computeTile(tile, bufferOf(c));
                waiting[(first + count) % kBuffersPerThread] = tile;
                ++count;
            }
            while (count > 0) {
                waitUntilSet(done_[waiting[first] - side_]);
                addOldest();
            }
        }
    });
}
