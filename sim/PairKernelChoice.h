#pragma once

#include "PairKernels.h"

#include <vector>

namespace gravitas {

// The pair kernels the passes use: those that GRAVITAS_SIMD names (portable, sse2, avx2 or
// avx512), else the widest this processor runs. Chosen once, before main: a name that is none of
// those, or a width this build or processor cannot run, is reported on standard error and the
// program exits with status 2.
const PairKernels& pairKernels();

// The widths of this build that this processor runs, narrowest first (portable, sse2, avx2,
// avx512), whatever GRAVITAS_SIMD says: for benchmarks and tests that compare them.
std::vector<const PairKernels*> runnablePairKernels();

} // namespace gravitas
