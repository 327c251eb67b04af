#pragma once

#include "LinkedList.h"

#include <atomic>
#include <memory>
#include <vector>

class Body;
class WorkerPool;

// Adds the Newtonian attraction between every pair of living bodies to their gravityForce,
// computing each unordered pair once. Every body's sum takes its terms in list order (first as
// the later body of each pair, then as the earlier), whatever the number of threads, so the
// result is that of the nested loop over the list, bit for bit.
class GravityPass {
public:
    // Serial when pool is null.
    void run(const LinkedList& bodies, double gravitationalConstant, WorkerPool* pool);

private:
    void gather(const LinkedList& bodies);
    void scatter() const;
    // The pairs of body i with the bodies [jBegin, jEnd), all later than i.
    void addRow(int i, int jBegin, int jEnd);
    // The parallel schedule's pieces: a tile's shares computed into a buffer, and added.
    void computeRow(int i, int jBegin, int jEnd, double* const out[6]) const;
    void addRowShares(int i, int jBegin, int jEnd, const double* const in[6]);
    void addFourRowShares(int i, int jBegin, int jEnd, double* const* rows[4]);
    void rowOfBuffer(double* buffer, int a, double* row[6]) const;
    void tileBounds(int tile, int& iBegin, int& iEnd, int& jBegin, int& jEnd, bool& diagonal) const;
    void addTile(int tile);
    void computeTile(int tile, double* buffer) const;
    void addTileShares(int tile, double* buffer);
    void runTiles(WorkerPool& pool);

    double g_ = 0.0;
    int tileSize_ = 0;
    std::vector<Body*> alive_;
    // Positions, masses and force sums of the living bodies, one array each, in one block.
    std::vector<double> arrays_;
    double *x_ = nullptr, *y_ = nullptr, *z_ = nullptr, *m_ = nullptr;
    double *fx_ = nullptr, *fy_ = nullptr, *fz_ = nullptr;
    // The parallel schedule: per tile, whether it is done; per thread, buffers for the shares
    // of tiles computed ahead.
    static constexpr int kBuffersPerThread = 4;
    int side_ = 0;
    std::unique_ptr<std::atomic<unsigned char>[]> done_;
    std::size_t doneSize_ = 0;
    std::vector<double> buffers_;
};
