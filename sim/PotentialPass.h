#pragma once

#include "LinkedList.h"
#include "PairKernelChoice.h"

#include <vector>

namespace gravitas {

class WorkerPool;

// The potential energy of the bodies: minus the sum over the unordered pairs of G m m / r, pairs
// with coincident centres left out. Each body's row (its pairs with the later bodies) is summed
// in list order and the rows are then added in list order, whichever thread summed them, so
// every thread count gives the same bits.
class PotentialPass {
public:
    explicit PotentialPass(const PairKernels& kernels = pairKernels()) : kernels_(&kernels) {}

    // Serial when pool is null.
    double run(const LinkedList& bodies, double gravitationalConstant, WorkerPool* pool);

private:
    const PairKernels* kernels_;
    std::vector<double> x_, y_, z_, m_;
    std::vector<double> rows_;
};

} // namespace gravitas
