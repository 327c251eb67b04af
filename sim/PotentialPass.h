#pragma once

#include "LinkedList.h"
#include "PairKernelChoice.h"

#include <atomic>
#include <optional>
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

    // Serial when pool is null. With a cancel flag, the pass looks at it before each row or task
    // of rows and gives none once it is set.
    std::optional<double> run(const LinkedList& bodies, double gravitationalConstant,
                              WorkerPool* pool, const std::atomic<bool>* cancel = nullptr);

private:
    const PairKernels* kernels_;
    std::vector<double> x_, y_, z_, m_;
    std::vector<double> rows_;
};

} // namespace gravitas
