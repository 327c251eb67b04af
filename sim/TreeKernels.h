#pragma once

// The inner loop of the tree's walk, built once for each vector width from TreeKernels.cpp, as
// the pair kernels are. This header is included by every width's build, so it declares plain
// data only.

#include <cstddef>

namespace gravitas {

// What a group of bodies receives, at its bodies' sorted places [first, first + count): their
// positions in, their accelerations (without G) and potentials out.
struct TreeGroup {
    const double* x;
    const double* y;
    const double* z;
    int first;
    int count;
    double* ax;
    double* ay;
    double* az;
    // Null when the potentials are not wanted.
    double* phi;
};

// Every body's position and mass by sorted place.
struct TreeBodies {
    const double* x;
    const double* y;
    const double* z;
    const double* m;
};

// A walk's lists: per cell taken whole its centre of mass, mass and traceless quadrupole (xx,
// xy, xz, yy, yz, zz), kTreeCellValues doubles; the bodies summed directly as ranges of sorted
// places, begin and end.
inline constexpr int kTreeCellValues = 10;

struct TreeKernels {
    // What GRAVITAS_SIMD calls this width.
    const char* name;
    // Every body of the group sums the cells' terms, then the direct bodies', in list order; the
    // lanes take bodies side by side, so every width gives the same bits.
    void (*sumGroup)(const double* cells, std::size_t cellCount, const int* ranges,
                     std::size_t rangeCount, const TreeBodies& bodies, double eps2,
                     const TreeGroup& group);
};

// The kernels of the width the pair kernels run at (pairKernels()).
const TreeKernels& treeKernels();

} // namespace gravitas
