/*
 * Picks the tree kernels that bear the same name as the pair kernels in use, so both run at one
 * vector width. The choice is made on the first call and kept.
 */
#include "PairKernelChoice.h"
#include "TreeKernels.h"

#include <cstring>

namespace gravitas {

// One table per width, each from its own build of TreeKernels.cpp.
extern const TreeKernels treeKernelsPortable;
#if defined(__x86_64__)
extern const TreeKernels treeKernelsSse2;
extern const TreeKernels treeKernelsAvx2;
extern const TreeKernels treeKernelsAvx512;
#endif

const TreeKernels& treeKernels() {
    static const TreeKernels& chosen = []() -> const TreeKernels& {
        for (const TreeKernels* kernels : {
                 &treeKernelsPortable,
#if defined(__x86_64__)
                     &treeKernelsSse2, &treeKernelsAvx2, &treeKernelsAvx512,
#endif
             })
            if (std::strcmp(kernels->name, pairKernels().name) == 0)
                return *kernels;
        // Reached when no table listed for this platform has that name.
        return treeKernelsPortable;
    }();
    return chosen;
}

} // namespace gravitas
