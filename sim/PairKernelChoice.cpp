#include "PairKernelChoice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gravitas {

// One table per width, each from its own build of PairKernels.cpp.
extern const PairKernels pairKernelsPortable;
#if defined(__x86_64__)
extern const PairKernels pairKernelsSse2;
extern const PairKernels pairKernelsAvx2;
extern const PairKernels pairKernelsAvx512;
#endif

namespace {

constexpr const char* kWidthNames[] = {"portable", "sse2", "avx2", "avx512"};

const PairKernels& choose() {
    const std::vector<const PairKernels*> runnable = runnablePairKernels();
    const char* wanted = std::getenv("GRAVITAS_SIMD");
    if (!wanted || !*wanted)
        return *runnable.back();
    for (const PairKernels* kernels : runnable)
        if (std::strcmp(kernels->name, wanted) == 0)
            return *kernels;
    std::string runs;
    for (const PairKernels* kernels : runnable)
        runs += std::string(runs.empty() ? "" : ", ") + kernels->name;
    bool known = false;
    for (const char* name : kWidthNames)
        known = known || std::strcmp(name, wanted) == 0;
    if (known)
        std::fprintf(stderr, "gravitas: GRAVITAS_SIMD=%s cannot run here: this processor runs %s\n",
                     wanted, runs.c_str());
    else
        std::fprintf(stderr,
                     "gravitas: GRAVITAS_SIMD=%s is none of portable, sse2, avx2, avx512 (this "
                     "processor runs %s)\n",
                     wanted, runs.c_str());
    std::exit(2);
}

} // namespace

std::vector<const PairKernels*> runnablePairKernels() {
    std::vector<const PairKernels*> runnable{&pairKernelsPortable};
#if defined(__x86_64__)
    // Every x86-64 processor has SSE2. The checks include the system's support for the wider
    // registers (XSAVE enabled).
    __builtin_cpu_init();
    runnable.push_back(&pairKernelsSse2);
    if (__builtin_cpu_supports("avx2"))
        runnable.push_back(&pairKernelsAvx2);
    if (__builtin_cpu_supports("avx512f"))
        runnable.push_back(&pairKernelsAvx512);
#endif
    return runnable;
}

const PairKernels& pairKernels() {
    static const PairKernels& chosen = choose();
    return chosen;
}

namespace {
// Before main, so that a bad choice stops the program before it does anything.
[[maybe_unused]] const PairKernels& kChosenAtStart = pairKernels();
} // namespace

} // namespace gravitas
