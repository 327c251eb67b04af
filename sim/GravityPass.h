#pragma once

#include "LinkedList.h"
#include "PairKernelChoice.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace gravitas {

class Body;
class WorkerPool;

// Adds the Newtonian attraction between every pair of living bodies to their gravityForce,
// computing each unordered pair once. Every body's sum takes its terms in list order (first as
// the later body of each pair, then as the earlier), whatever the number of threads, so the
// result is that of the nested loop over the list, bit for bit.
class GravityPass {
public:
    // The pairs are added by the kernels given (benchmarks compare the widths).
    explicit GravityPass(const PairKernels& kernels = pairKernels()) : kernels_(&kernels) {}

    // Serial when pool is null. With a cancel flag, the pass looks at it before each row (serial)
    // or tile (shared) it takes, and once it is set returns false without finishing: some
    // bodies' gravityForce may then hold partial sums, the caller puts them back.
    bool run(LinkedList& bodies, double gravitationalConstant, WorkerPool* pool,
             const std::atomic<bool>* cancel = nullptr);

private:
    // The living bodies in list order; then their positions, masses and sums copied in and the
    // sums copied out, for the bodies [begin, end).
    void collectAlive(LinkedList& bodies);
    void gather(int begin, int end, ForceSums sums);
    void scatter(int begin, int end, ForceSums sums) const;
    void addTile(int rowBlock, int columnBlock);
    // The sums of a block of the parallel schedule.
    ForceSums blockSums(int block) const;
    bool runTiles(WorkerPool& pool, const std::atomic<bool>* cancel);
    // Asks for the positions and masses of a block ahead of the tile that reads them.
    void prefetchPositions(int block) const;

    const PairKernels* kernels_;
    double g_ = 0.0;
    int tileSize_ = 0;
    std::vector<Body*> alive_;
    // Positions, masses and force sums of the living bodies, one array each, in one block. The
    // parallel schedule keeps the sums by block instead, each block's on a page of its own
    // (4 KB: the x, y and z sums of up to 128 bodies).
    std::vector<double> arrays_;
    double *x_ = nullptr, *y_ = nullptr, *z_ = nullptr, *m_ = nullptr;
    double *fx_ = nullptr, *fy_ = nullptr, *fz_ = nullptr;
    static constexpr std::size_t kBlockStride = 512;
    std::vector<double> blockSumsStorage_;
    double* blockSums_ = nullptr;
    // How many tiles have added to each block's sums so far (-1 until the block is
    // gathered), each on a cache line of its own.
    struct alignas(64) BlockProgress {
        std::atomic<int> tiles{0};
    };
    std::unique_ptr<BlockProgress[]> progress_;
    int progressSize_ = 0;
    // The tiles (I, J) in the order the threads take them, for a schedule orderSide_ blocks wide.
    std::vector<std::pair<int, int>> tileOrder_;
    int orderSide_ = 0;
};

} // namespace gravitas
