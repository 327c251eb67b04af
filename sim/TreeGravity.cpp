/*
 * Approximates the gravity among bodies by replacing distant cells of an octree with multipoles
 * and summing near bodies pair by pair. Each public pass sets theta2_ and eps2_, then calls build,
 * which copies the living bodies into arrays, sorts them by key and cuts the sorted list into
 * nodes, leaves and groups. The walks gather one list of cells and body ranges per group, and the
 * kernel turns it into ax_, ay_, az_ and phi_ by sorted place; order_ leads from there back to
 * list order. These arrays are members overwritten by every pass, so one object can run only one
 * pass at a time.
 */
#include "TreeGravity.h"

#include "Body.h"
#include "TreeKernels.h"
#include "WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace gravitas {

namespace {

// Levels of the octree: a Morton key holds 21 bits of each coordinate.
constexpr int kLevels = 21;
// The last cell index on an axis, 2097151. As the numerator of build's scale it puts the largest
// coordinate in the last cell, not one past it.
constexpr std::uint32_t kMaxCell = (1u << kLevels) - 1;
// A cell of so few bodies is summed directly even when it could be taken whole: as cheap, and
// exact.
constexpr int kDirectUpTo = 2;
// What a walk lists of a cell taken whole: centre of mass, mass, quadrupole.
constexpr int kCellValues = kTreeCellValues;
// The radix sort's digit.
constexpr int kDigitBits = 11;
constexpr std::size_t kBuckets = std::size_t(1) << kDigitBits;

// Spreads the 21 low bits of v to every third bit.
std::uint64_t spreadBits(std::uint64_t v) {
    v &= 0x1fffff;
    // Each step moves the upper half of every run of bits away from the lower half, until two free
    // places separate neighbours: binary 111 ends as 1001001.
    v = (v | v << 32) & 0x1f00000000ffffULL;
    v = (v | v << 16) & 0x1f0000ff0000ffULL;
    v = (v | v << 8) & 0x100f00f00f00f00fULL;
    v = (v | v << 4) & 0x10c30c30c30c30c3ULL;
    v = (v | v << 2) & 0x1249249249249249ULL;
    return v;
}

// The cell a coordinate falls in; NaN and what lies outside are clamped.
std::uint32_t cellOf(double v, double lo, double scale) {
    const double q = (v - lo) * scale;
    // The negated test also catches NaN, which an infinite coordinate times a zero scale gives as
    // well. Both tests come before the conversion, which is undefined for NaN and for values too
    // large for the integer.
    if (!(q >= 0.0))
        return 0;
    if (q >= double(kMaxCell))
        return kMaxCell;
    return static_cast<std::uint32_t>(q);
}

// Takes the farther face on each axis independently, which together name the farthest corner. The
// result bounds the distance from com to every body in the box without visiting them.
double farthestCorner(const double com[3], const double lo[3], const double hi[3]) {
    double r2 = 0.0;
    for (int a = 0; a < 3; ++a) {
        const double d = std::max(std::abs(com[a] - lo[a]), std::abs(hi[a] - com[a]));
        r2 += d * d;
    }
    return std::sqrt(r2);
}

// The traceless quadrupole of mass m at offset d, added to q.
void addPointQuadrupole(double q[6], double m, double dx, double dy, double dz) {
    // The diagonal terms sum to 3 r2 - 3 r2 = 0. Mass 2 at offset (1, 0, 0) adds 4 to xx and -2 to
    // both yy and zz.
    const double r2 = dx * dx + dy * dy + dz * dz;
    q[0] += m * (3.0 * dx * dx - r2);
    q[1] += m * (3.0 * dx * dy);
    q[2] += m * (3.0 * dx * dz);
    q[3] += m * (3.0 * dy * dy - r2);
    q[4] += m * (3.0 * dy * dz);
    q[5] += m * (3.0 * dz * dz - r2);
}

} // namespace

// Runs the job serially or lets threads draw chunks from a shared counter. It does not report an
// early end, so callers of a cancellable job must ask cancelled() before using the results.
template <class Job>
void TreeGravity::shareOut(WorkerPool* pool, int count, int chunk, const Job& job,
                           bool cancellable) {
    const int threads = pool ? pool->threadCount() : 1;
    // Grown before the threads start, since jobs hold references into scratch_ that a resize would
    // invalidate.
    if (static_cast<int>(scratch_.size()) < threads)
        scratch_.resize(threads);
    const bool watch = cancellable && cancel_;
    if (threads == 1 || count <= chunk) {
        for (int i = 0; i < count; ++i) {
            if (watch && i % chunk == 0 && cancelled())
                return;
            job(0, i);
        }
        return;
    }
    // Relaxed order is enough because the counter only hands out each index once. With count 10000
    // and chunk 4096 the pieces start at 0, 4096 and 8192, the last cut to end at 10000. The
    // counter and the job are used by reference, so runOnAll has to return only after all threads
    // are done.
    std::atomic<int> next{0};
    pool->runOnAll([&](int t) {
        for (;;) {
            const int begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count || (watch && cancelled()))
                return;
            const int end = std::min(count, begin + chunk);
            for (int i = begin; i < end; ++i)
                job(t, i);
        }
    });
}

TreeGravity::TreeGravity() : kernels_(&treeKernels()) {}

// The bodies are read once, in list order, into arrays that every later loop reads instead: the
// body objects lie far apart in memory.
void TreeGravity::build(const LinkedList& bodies, WorkerPool* pool) {
    alive_.clear();
    listX_.clear();
    listY_.clear();
    listZ_.clear();
    listM_.clear();
    for (const ListNode* node = bodies.getFirst(); node; node = node->next) {
        const Body& b = *bodyAt(node);
        if (!b.alive)
            continue;
        alive_.push_back(&b);
        listX_.push_back(b.position.x);
        listY_.push_back(b.position.y);
        listZ_.push_back(b.position.z);
        listM_.push_back(b.mass);
    }
    const int n = static_cast<int>(alive_.size());

    // The cube around every finite position.
    double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {0.0, 0.0, 0.0};
    // Lets the first finite position set both bounds; starting from the zeros would pull the
    // origin into the cube. With no finite position the zeros stay and the scale becomes 0.
    bool any = false;
    for (int i = 0; i < n; ++i) {
        const double p[3] = {listX_[i], listY_[i], listZ_[i]};
        // One infinite coordinate would otherwise stretch the cube and push all bodies into one
        // cell. The skipped bodies stay in the arrays and get clamped cells.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            continue;
        for (int a = 0; a < 3; ++a) {
            lo[a] = any ? std::min(lo[a], p[a]) : p[a];
            hi[a] = any ? std::max(hi[a], p[a]) : p[a];
        }
        any = true;
    }
    // The longest side serves all three axes, so cells are cubes. When all bodies coincide it is
    // 0, and the zero scale gives every body key 0.
    const double side = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
    // An infinite side (finite coordinates far apart) puts every body in one cell, summed
    // directly.
    const double scale = side > 0.0 && std::isfinite(side) ? double(kMaxCell) / side : 0.0;

    keys_.resize(n);
    order_.resize(n);
    shareOut(pool, n, 4096, [&](int, int i) {
        // x takes the highest bit of each three, then y, then z, so cell (1, 0, 1) gets key 5.
        // Three bits of the key thus name an octant at each level.
        keys_[i] = spreadBits(cellOf(listX_[i], lo[0], scale)) << 2 |
                   spreadBits(cellOf(listY_[i], lo[1], scale)) << 1 |
                   spreadBits(cellOf(listZ_[i], lo[2], scale));
        order_[i] = i;
    });
    sortByKey();

    x_.resize(n);
    y_.resize(n);
    z_.resize(n);
    m_.resize(n);
    // Laid out in sorted order, the bodies of any node form one unbroken range, which is all a
    // node has to store.
    shareOut(pool, n, 4096, [&](int, int s) {
        const int i = order_[s];
        x_[s] = listX_[i];
        y_[s] = listY_[i];
        z_[s] = listZ_[i];
        m_[s] = listM_[i];
    });

    nodes_.clear();
    leaves_.clear();
    groups_.clear();
    groupOf_.resize(n);
    // With no nodes there are no groups either, so a walk never looks for the root.
    if (n == 0)
        return;
    Node root{};
    root.begin = 0;
    root.end = n;
    nodes_.push_back(root);
    subdivide(0, 0, false);

    // Leaves first, in parallel; then every parent after its children (they come later in the
    // list), children in octant order.
    shareOut(pool, static_cast<int>(leaves_.size()), 64,
             [&](int, int i) { leafMoments(nodes_[leaves_[i]]); });
    for (int k = static_cast<int>(nodes_.size()) - 1; k >= 0; --k)
        if (nodes_[k].children > 0)
            parentMoments(nodes_[k]);
}

// A stable radix sort of the keys: equal keys keep list order, so the order is the same for
// every thread count and every run.
void TreeGravity::sortByKey() {
    const std::size_t n = keys_.size();
    sortKeys_.assign(keys_.begin(), keys_.end());
    keyScratch_.resize(n);
    sortScratch_.resize(n);
    std::vector<std::size_t> counts(kBuckets);
    // Six passes, at shifts 0 to 55, cover the 63 key bits. Each is stable, so the order made by
    // lower digits survives among keys equal in the higher ones.
    for (int shift = 0; shift < 3 * kLevels; shift += kDigitBits) {
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t i = 0; i < n; ++i)
            ++counts[(sortKeys_[i] >> shift) & (kBuckets - 1)];
        // A digit that every key shares moves nothing.
        if (n == 0 || counts[(sortKeys_[0] >> shift) & (kBuckets - 1)] == n)
            continue;
        // Turns counts into starting places: 3, 0, 2 becomes 0, 3, 3.
        std::size_t total = 0;
        for (std::size_t& c : counts)
            total += std::exchange(c, total);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t place = counts[(sortKeys_[i] >> shift) & (kBuckets - 1)]++;
            keyScratch_[place] = sortKeys_[i];
            sortScratch_[place] = order_[i];
        }
        // The newest order is always back in sortKeys_ and order_, so skipping a pass needs no
        // special handling afterwards.
        sortKeys_.swap(keyScratch_);
        order_.swap(sortScratch_);
    }
}

// Splits a node's range by the next three key bits, then recurses. Nodes are named by index, not
// reference, because push_back may move the whole list.
void TreeGravity::subdivide(int node, int level, bool inGroup) {
    const int begin = nodes_[node].begin;
    const int end = nodes_[node].end;
    // At level 21 no key bits remain and the shift below would turn negative, so bodies with equal
    // keys stay together however many they are.
    const bool leaf = end - begin <= kLeafSize || level == kLevels;
    // The first cell on the way down that is small enough becomes the group, and inGroup stops its
    // descendants from forming others. A cell of 600 bodies is passed over, while its child of 200
    // is taken. Leaves always qualify, so every sorted place gets exactly one group.
    if (!inGroup && (end - begin <= kGroupSize || leaf)) {
        for (int s = begin; s < end; ++s)
            groupOf_[s] = static_cast<int>(groups_.size());
        groups_.push_back(node);
        inGroup = true;
    }
    if (leaf) {
        leaves_.push_back(node);
        return;
    }
    // Level 0 reads bits 60 to 62, level 20 bits 0 to 2.
    const int shift = 3 * (kLevels - 1 - level);
    const int first = static_cast<int>(nodes_.size());
    int from = begin;
    for (std::uint64_t octant = 0; octant < 8 && from < end; ++octant) {
        // Keys in this range agree in all higher bits and are sorted, so their octant digits
        // ascend and a binary search finds where each octant ends.
        const auto stop =
            std::partition_point(sortKeys_.begin() + from, sortKeys_.begin() + end,
                                 [&](std::uint64_t key) { return ((key >> shift) & 7) <= octant; });
        const int to = static_cast<int>(stop - sortKeys_.begin());
        // Empty octants get no node, so every node holds at least one body and children may number
        // fewer than eight.
        if (to > from) {
            Node child{};
            child.begin = from;
            child.end = to;
            nodes_.push_back(child);
        }
        from = to;
    }
    nodes_[node].firstChild = first;
    nodes_[node].children = static_cast<int>(nodes_.size()) - first;
    // All children are appended before any is split. That keeps siblings side by side and gives
    // every descendant a higher index than its ancestor, which the backward loop in build relies
    // on.
    for (int c = first; c < first + nodes_[node].children; ++c)
        subdivide(c, level + 1, inGroup);
}

// A massless cell (or one whose masses cancel) is expanded about the centre of its box.
void TreeGravity::leafMoments(Node& node) const {
    double mass = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
    for (int a = 0; a < 3; ++a) {
        // An inverted box that the first body replaces on every axis.
        node.lo[a] = std::numeric_limits<double>::infinity();
        node.hi[a] = -std::numeric_limits<double>::infinity();
    }
    for (int s = node.begin; s < node.end; ++s) {
        mass += m_[s];
        mx += m_[s] * x_[s];
        my += m_[s] * y_[s];
        mz += m_[s] * z_[s];
        const double p[3] = {x_[s], y_[s], z_[s]};
        for (int a = 0; a < 3; ++a) {
            node.lo[a] = std::min(node.lo[a], p[a]);
            node.hi[a] = std::max(node.hi[a], p[a]);
        }
    }
    node.mass = mass;
    if (mass != 0.0) {
        node.com[0] = mx / mass;
        node.com[1] = my / mass;
        node.com[2] = mz / mass;
    } else {
        for (int a = 0; a < 3; ++a)
            node.com[a] = 0.5 * (node.lo[a] + node.hi[a]);
    }
    std::fill(node.q, node.q + 6, 0.0);
    // Needs a second loop because the offsets are taken from the centre of mass, known only after
    // the first.
    for (int s = node.begin; s < node.end; ++s)
        addPointQuadrupole(node.q, m_[s], x_[s] - node.com[0], y_[s] - node.com[1],
                           z_[s] - node.com[2]);
    node.reach = farthestCorner(node.com, node.lo, node.hi);
}

void TreeGravity::parentMoments(Node& node) const {
    double mass = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
    for (int a = 0; a < 3; ++a) {
        node.lo[a] = std::numeric_limits<double>::infinity();
        node.hi[a] = -std::numeric_limits<double>::infinity();
    }
    const int last = node.firstChild + node.children;
    for (int c = node.firstChild; c < last; ++c) {
        const Node& child = nodes_[c];
        // Children stand in for their bodies: mass 1 at x = 0 and mass 3 at x = 4 put the centre
        // at 12 / 4 = 3.
        mass += child.mass;
        mx += child.mass * child.com[0];
        my += child.mass * child.com[1];
        mz += child.mass * child.com[2];
        for (int a = 0; a < 3; ++a) {
            node.lo[a] = std::min(node.lo[a], child.lo[a]);
            node.hi[a] = std::max(node.hi[a], child.hi[a]);
        }
    }
    node.mass = mass;
    if (mass != 0.0) {
        node.com[0] = mx / mass;
        node.com[1] = my / mass;
        node.com[2] = mz / mass;
    } else {
        for (int a = 0; a < 3; ++a)
            node.com[a] = 0.5 * (node.lo[a] + node.hi[a]);
    }
    std::fill(node.q, node.q + 6, 0.0);
    for (int c = node.firstChild; c < last; ++c) {
        const Node& child = nodes_[c];
        for (int k = 0; k < 6; ++k)
            node.q[k] += child.q[k];
        // Moves the child's moment to the parent's centre by adding the child's mass as a point
        // there. For a child of non-zero mass no cross terms arise, as its mass balances about its
        // own com.
        addPointQuadrupole(node.q, child.mass, child.com[0] - node.com[0],
                           child.com[1] - node.com[1], child.com[2] - node.com[2]);
    }
    node.reach = farthestCorner(node.com, node.lo, node.hi);
}

// Lists what acts on a group: a cell is taken whole when it is far enough from the group's box
// for every body in it.
void TreeGravity::gather(const Node& group, Scratch& scratch) const {
    scratch.cells.clear();
    scratch.direct.clear();
    scratch.stack.assign(1, 0);
    while (!scratch.stack.empty()) {
        const int k = scratch.stack.back();
        scratch.stack.pop_back();
        const Node& node = nodes_[k];
        double d2 = 0.0;
        for (int a = 0; a < 3; ++a) {
            // The gap between the group's box and the centre on this axis, 0 when the centre lies
            // within: box 0 to 2 and centre 5 give 3.
            const double t = std::max({group.lo[a] - node.com[a], node.com[a] - group.hi[a], 0.0});
            d2 += t * t;
        }
        const double reach2 = node.reach * node.reach;
        // Compares squares to avoid roots and divisions. With reach 1 and theta 0.5, d2 must
        // exceed 4. A NaN on either side makes this false, so the cell is opened.
        const bool far = d2 > reach2 && d2 * theta2_ > reach2;
        if (far && node.end - node.begin > kDirectUpTo) {
            // The kernel reads these by position: mass at 3, then xx, xy, xz, yy, yz, zz from 4 to
            // 9.
            const double c[kCellValues] = {node.com[0], node.com[1], node.com[2], node.mass,
                                           node.q[0],   node.q[1],   node.q[2],   node.q[3],
                                           node.q[4],   node.q[5]};
            scratch.cells.insert(scratch.cells.end(), c, c + kCellValues);
        } else if (node.children == 0 || far) {
            // Ranges that meet are joined.
            if (!scratch.direct.empty() && scratch.direct.back() == node.begin)
                scratch.direct.back() = node.end;
            else
                scratch.direct.insert(scratch.direct.end(), {node.begin, node.end});
        } else {
            // Pushed last to first, so children are popped in octant order and leaves are met in
            // sorted order. Neighbouring ranges then meet: 0 to 8 followed by 8 to 13 becomes 0 to
            // 13.
            for (int c = node.firstChild + node.children - 1; c >= node.firstChild; --c)
                scratch.stack.push_back(c);
        }
    }
}

// The group's bodies sum their terms in the kernels of the chosen vector width.
template <bool WithPotential> void TreeGravity::walkGroup(int groupNode, Scratch& scratch) {
    const Node& group = nodes_[groupNode];
    gather(group, scratch);
    const std::size_t cellCount = scratch.cells.size() / kCellValues;
    const std::size_t rangeCount = scratch.direct.size() / 2;
    const int b = group.begin;
    // The pointers start at the group's first body, so a walk writes only its own group's places
    // and threads never share one. The plain b tells the kernel which sorted places the targets
    // hold, so that it can leave out a body's pull on itself.
    const TreeGroup targets{x_.data() + b,
                            y_.data() + b,
                            z_.data() + b,
                            b,
                            group.end - b,
                            ax_.data() + b,
                            ay_.data() + b,
                            az_.data() + b,
                            WithPotential ? phi_.data() + b : nullptr};
    kernels_->sumGroup(scratch.cells.data(), cellCount, scratch.direct.data(), rangeCount,
                       {x_.data(), y_.data(), z_.data(), m_.data()}, eps2_, targets);
}

template <bool WithPotential> void TreeGravity::walkAll(WorkerPool* pool) {
    const std::size_t n = x_.size();
    // Not cleared: a completed walk overwrites every place, but an abandoned one leaves old values
    // in some.
    ax_.resize(n);
    ay_.resize(n);
    az_.resize(n);
    if (WithPotential)
        phi_.resize(n);
    shareOut(
        pool, static_cast<int>(groups_.size()), 1,
        [&](int t, int i) { walkGroup<WithPotential>(groups_[i], scratch_[t]); }, true);
}

namespace {
// Squares the opening angle; an angle that is not positive opens every cell.
double squaredAngle(double theta) {
    // Without the test an angle of -0.5 would square to 0.25 and act like 0.5.
    return theta > 0.0 ? theta * theta : 0.0;
}
} // namespace

bool TreeGravity::addForces(LinkedList& bodies, double g, double theta, double eps,
                            WorkerPool* pool) {
    theta2_ = squaredAngle(theta);
    eps2_ = eps * eps;
    build(bodies, pool);
    if (cancelled())
        return false;
    walkAll<false>(pool);
    // The last look at the flag. The loop below is not cancellable, so either all forces are added
    // or none.
    if (cancelled())
        return false;
    // The bodies are those of the list the caller hands over to be changed.
    shareOut(pool, static_cast<int>(order_.size()), 4096, [&](int, int s) {
        // order_ holds each list index once, so no two threads are given the same entry of alive_.
        Body& b = *const_cast<Body*>(alive_[order_[s]]);
        const double gm = g * b.mass;
        b.addGravityForce(Vector(gm * ax_[s], gm * ay_[s], gm * az_[s]));
    });
    return true;
}

std::optional<double> TreeGravity::potential(const LinkedList& bodies, double g, double theta,
                                             double eps, WorkerPool* pool) {
    theta2_ = squaredAngle(theta);
    eps2_ = eps * eps;
    build(bodies, pool);
    if (cancelled())
        return std::nullopt;
    walkAll<true>(pool);
    if (cancelled())
        return std::nullopt;
    // Summed in list order.
    const int n = static_cast<int>(order_.size());
    // Floating-point sums depend on their order, so the terms go back to list order and are added
    // serially.
    byList_.resize(n);
    for (int s = 0; s < n; ++s)
        byList_[order_[s]] = m_[s] * phi_[s];
    double sum = 0.0;
    for (const double term : byList_)
        sum += term;
    // Halved because each pair is counted from both ends. Two unit masses 2 apart, unsoftened,
    // have phi -0.5 each, which gives -0.5 g.
    return 0.5 * g * sum;
}

std::optional<TreeAccuracy> TreeGravity::accuracy(const LinkedList& bodies, double theta,
                                                  double eps, WorkerPool* pool) {
    theta2_ = squaredAngle(theta);
    eps2_ = eps * eps;
    build(bodies, pool);
    if (cancelled())
        return std::nullopt;
    const int n = static_cast<int>(alive_.size());
    TreeAccuracy result;
    // A lone body has nothing to be compared with; the errors stay NaN and sampled stays 0.
    if (n < 2)
        return result;
    // Rounded up so the sample never exceeds kMaxSampled: 1000 bodies give stride 16 and 63
    // samples.
    const int stride = (n + kMaxSampled - 1) / kMaxSampled;
    placeOf_.resize(n);
    // Inverts order_, since samples are picked by list index while the walk's results lie by
    // sorted place.
    for (int s = 0; s < n; ++s)
        placeOf_[order_[s]] = s;
    std::vector<int> sampled;
    for (int i = 0; i < n; i += stride)
        sampled.push_back(i);
    const int count = static_cast<int>(sampled.size());

    // The sampled bodies' groups, each once.
    std::vector<int> groups;
    // Samples may share a group, and one walk serves all its bodies; repeats would do the work
    // twice and let two threads write the same places.
    for (const int i : sampled)
        groups.push_back(groupOf_[placeOf_[i]]);
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    ax_.resize(n);
    ay_.resize(n);
    az_.resize(n);
    phi_.resize(n);
    shareOut(
        pool, static_cast<int>(groups.size()), 1,
        [&](int t, int g) { walkGroup<true>(groups_[groups[g]], scratch_[t]); }, true);

    // The direct sums, each over every other body in list order.
    struct Direct {
        double ax, ay, az, phi;
    };
    std::vector<Direct> direct(count);
    shareOut(
        pool, count, 1,
        [&](int, int c) {
            const int i = sampled[c];
            Direct d{0.0, 0.0, 0.0, 0.0};
            for (int j = 0; j < n; ++j) {
                const double dx = listX_[i] - listX_[j], dy = listY_[i] - listY_[j],
                             dz = listZ_[i] - listZ_[j];
                const double r2 = ((dx * dx + dy * dy) + dz * dz) + eps2_;
                // Skips the same terms as the kernel. A NaN r2 is not equal to 0 and so still
                // spreads into the sums.
                if (j == i || r2 == 0.0)
                    continue;
                const double rinv = 1.0 / std::sqrt(r2);
                const double s = listM_[j] * (rinv * rinv * rinv);
                d.ax -= s * dx;
                d.ay -= s * dy;
                d.az -= s * dz;
                d.phi -= listM_[j] * rinv;
            }
            direct[c] = d;
        },
        true);
    // Must precede the comparison, as an abandoned job leaves some of the entries read below
    // unfilled.
    if (cancelled())
        return std::nullopt;

    std::vector<double> errors;
    double treeSum = 0.0, directSum = 0.0;
    for (int c = 0; c < count; ++c) {
        const int s = placeOf_[sampled[c]];
        const Direct& d = direct[c];
        const double ex = ax_[s] - d.ax, ey = ay_[s] - d.ay, ez = az_[s] - d.az;
        const double size = std::sqrt((d.ax * d.ax + d.ay * d.ay) + d.az * d.az);
        // A zero direct acceleration has no relative error, and a NaN size fails the test too.
        // Such bodies count in sampled but not in the median or maximum.
        if (size > 0.0)
            errors.push_back(std::sqrt((ex * ex + ey * ey) + ez * ez) / size);
        treeSum += m_[s] * phi_[s];
        directSum += m_[s] * d.phi;
    }
    result.sampled = count;
    // G and the factor one half are left out of both sums, since they cancel in the ratio.
    result.potentialError = directSum != 0.0 ? std::abs(treeSum - directSum) / std::abs(directSum)
                                             : std::numeric_limits<double>::quiet_NaN();
    if (errors.empty())
        return result;
    // Plain < is not a valid ordering for std::sort once NaN is present.
    std::sort(errors.begin(), errors.end(), [](double a, double b) {
        // NaN errors sort last, where the largest is read.
        return a < b || (!std::isnan(a) && std::isnan(b));
    });
    const std::size_t half = errors.size() / 2;
    // With four errors, half is 2 and the values at 1 and 2 are averaged.
    result.medianForceError =
        errors.size() % 2 ? errors[half] : 0.5 * (errors[half - 1] + errors[half]);
    result.maxForceError = errors.back();
    return result;
}

} // namespace gravitas
