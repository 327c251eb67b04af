#pragma once

#include "LinkedList.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace gravitas {

class Body;
class WorkerPool;
struct TreeKernels;

// How far the tree's sums are from the direct ones, measured on a fixed sample of bodies: every
// k-th living body in list order, at most TreeGravity::kMaxSampled of them.
struct TreeAccuracy {
    // The median and the largest relative error |a_tree - a_direct| / |a_direct| of the sampled
    // bodies' accelerations.
    double medianForceError = std::numeric_limits<double>::quiet_NaN();
    double maxForceError = std::numeric_limits<double>::quiet_NaN();
    // The relative error of the sample's share of the potential energy, sum of m phi.
    double potentialError = std::numeric_limits<double>::quiet_NaN();
    int sampled = 0;
};

// Newtonian gravity summed over an octree (Barnes-Hut), with the potential -G m1 m2 / sqrt(r^2 +
// eps^2). The tree is built over the living bodies sorted by their Morton keys (ties in list
// order); a cell keeps its mass, centre of mass and quadrupole moment, its bodies' bounding box
// and its reach, the distance from its centre of mass to the farthest corner of that box.
//
// A leaf holds at most kLeafSize bodies (more only where 21 levels cannot part them). The bodies
// of a group (the largest cells of at most kGroupSize bodies, and larger leaves) share one walk:
// a cell is taken whole when the group's box lies farther from the cell's centre of mass than
// both the reach and the reach / theta, which then holds for every body of the group and keeps a
// cell from ever acting on a body inside it; other cells are opened, and the bodies of the
// leaves reached (and of cells of at most two bodies) are summed directly. Theta 0 (or less, or
// NaN) therefore sums every pair directly. Each body's sum takes the walk's terms in one fixed
// order, and the threads share out whole groups and whole sums, so the result is the same bits
// for every thread count (and, lane by lane, for every vector width).
class TreeGravity {
public:
    TreeGravity();

    static constexpr int kLeafSize = 8;
    static constexpr int kGroupSize = 256;
    static constexpr int kMaxSampled = 64;

    // While a flag is installed, every pass looks at it after building the tree and before each
    // group's walk (well under a millisecond of work at any size) and gives up once it is set.
    // Null (the default) removes it.
    void setCancelFlag(const std::atomic<bool>* flag) { cancel_ = flag; }

    // Adds to each living body's gravityForce its attraction to all the others. Serial when pool
    // is null. False when abandoned: no force is then changed.
    bool addForces(LinkedList& bodies, double g, double theta, double eps, WorkerPool* pool);
    // The potential energy, G/2 sum_i m_i phi_i with each phi_i (about -sum_j m_j / r_ij) from
    // the tree; none when abandoned.
    std::optional<double> potential(const LinkedList& bodies, double g, double theta, double eps,
                                    WorkerPool* pool);
    // The tree's sums against the direct ones on the sample; only the sampled bodies' leaves are
    // walked. None when abandoned.
    std::optional<TreeAccuracy> accuracy(const LinkedList& bodies, double theta, double eps,
                                         WorkerPool* pool);

private:
    struct Node {
        double com[3];
        double mass;
        // The traceless quadrupole sum m (3 d_a d_b - |d|^2 delta_ab) about com: xx, xy, xz, yy,
        // yz, zz.
        double q[6];
        double lo[3], hi[3];
        double reach;
        // The node's bodies in sorted order, and its children, which lie side by side.
        int begin, end;
        int firstChild = -1;
        int children = 0;
    };
    // What a walk gathers for one leaf: the cells taken whole and the ranges of bodies summed
    // directly.
    struct Scratch {
        std::vector<double> cells;
        std::vector<int> direct;
        std::vector<int> stack;
    };

    void build(const LinkedList& bodies, WorkerPool* pool);
    void sortByKey();
    void subdivide(int node, int level, bool inGroup);
    void leafMoments(Node& node) const;
    void parentMoments(Node& node) const;
    void gather(const Node& group, Scratch& scratch) const;
    // The accelerations (without G) and, when asked, the potentials of the group's bodies, into
    // ax_, ay_, az_ and phi_ at their sorted places.
    template <bool WithPotential> void walkGroup(int group, Scratch& scratch);
    template <bool WithPotential> void walkAll(WorkerPool* pool);
    // job(t, i) for i in [0, count), t the thread's index for its scratch. With a cancel flag
    // (cancellable), the flag is looked at before each chunk and a set flag ends the job early.
    template <class Job>
    void shareOut(WorkerPool* pool, int count, int chunk, const Job& job, bool cancellable = false);
    bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

    const TreeKernels* kernels_;
    const std::atomic<bool>* cancel_ = nullptr;
    double theta2_ = 0.0;
    double eps2_ = 0.0;
    std::vector<const Body*> alive_;
    // By list order: the living bodies' positions and masses.
    std::vector<double> listX_, listY_, listZ_, listM_;
    // By sorted place: positions, masses and the living body's index in list order.
    std::vector<double> x_, y_, z_, m_;
    std::vector<int> order_;
    // The sorted place of each living body in list order.
    std::vector<int> placeOf_;
    std::vector<std::uint64_t> keys_, sortKeys_;
    std::vector<int> sortScratch_;
    std::vector<std::uint64_t> keyScratch_;
    std::vector<Node> nodes_;
    std::vector<int> leaves_;
    // The groups that share a walk, and each sorted place's group.
    std::vector<int> groups_;
    std::vector<int> groupOf_;
    std::vector<double> ax_, ay_, az_, phi_;
    std::vector<double> byList_;
    std::vector<Scratch> scratch_;
};

} // namespace gravitas
