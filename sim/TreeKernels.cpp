// Built once per vector width (see CMakeLists.txt): GRAVITAS_LANES_* names the width and
// GRAVITAS_TREE_KERNELS the table this build defines.

#include "TreeKernels.h"

#include <algorithm>
#include <cmath>
#if defined(GRAVITAS_LANES_AVX512) || defined(GRAVITAS_LANES_AVX2) || defined(GRAVITAS_LANES_SSE2)
#include <immintrin.h>
#endif

namespace gravitas {
namespace {

#if defined(GRAVITAS_LANES_AVX512)
constexpr char kName[] = "avx512";
constexpr int kLanes = 8;
#elif defined(GRAVITAS_LANES_AVX2)
constexpr char kName[] = "avx2";
constexpr int kLanes = 4;
#elif defined(GRAVITAS_LANES_SSE2)
constexpr char kName[] = "sse2";
constexpr int kLanes = 2;
#else
constexpr char kName[] = "portable";
constexpr int kLanes = 1;
#endif

// kLanes doubles that every operation takes lane by lane, as single doubles would.
using V = double __attribute__((vector_size(8 * kLanes)));

V squareRoot(V v) {
#if defined(GRAVITAS_LANES_AVX512)
    // All lanes: _mm512_sqrt_pd's undefined source lanes trip GCC 12 (its bug 105593).
    return reinterpret_cast<V>(_mm512_mask_sqrt_pd(
        reinterpret_cast<__m512d>(v), static_cast<__mmask8>(0xff), reinterpret_cast<__m512d>(v)));
#elif defined(GRAVITAS_LANES_AVX2)
    return reinterpret_cast<V>(_mm256_sqrt_pd(reinterpret_cast<__m256d>(v)));
#elif defined(GRAVITAS_LANES_SSE2)
    return reinterpret_cast<V>(_mm_sqrt_pd(reinterpret_cast<__m128d>(v)));
#else
    return V{std::sqrt(v[0])};
#endif
}

V all(double v) {
    V r;
    for (int l = 0; l < kLanes; ++l)
        r[l] = v;
    return r;
}

// The cells act through their monopole and quadrupole with the softened distance in place of r;
// a direct body that is the target itself, or coincides with it without softening, adds exactly
// nothing, while a NaN distance still spreads.
void sumGroup(const double* cells, std::size_t cellCount, const int* ranges, std::size_t rangeCount,
              const TreeBodies& bodies, double eps2Value, const TreeGroup& g) {
    const V eps2 = all(eps2Value), zero = all(0.0), one = all(1.0);
    for (int i = 0; i < g.count; i += kLanes) {
        // The last lanes of a group repeat its last body.
        V xi, yi, zi, self;
        for (int l = 0; l < kLanes; ++l) {
            const int k = std::min(i + l, g.count - 1);
            xi[l] = g.x[k];
            yi[l] = g.y[k];
            zi[l] = g.z[k];
            self[l] = double(g.first + k);
        }
        V ax = zero, ay = zero, az = zero, phi = zero;
        for (std::size_t k = 0; k < cellCount; ++k) {
            const double* c = cells + k * kTreeCellValues;
            const V dx = xi - c[0], dy = yi - c[1], dz = zi - c[2];
            const V r2 = ((dx * dx + dy * dy) + dz * dz) + eps2;
            const V rinv = one / squareRoot(r2);
            const V rinv2 = rinv * rinv;
            const V rinv3 = rinv * rinv2;
            const V rinv5 = rinv3 * rinv2;
            const V qx = (c[4] * dx + c[5] * dy) + c[6] * dz;
            const V qy = (c[5] * dx + c[7] * dy) + c[8] * dz;
            const V qz = (c[6] * dx + c[8] * dy) + c[9] * dz;
            const V rqr = (dx * qx + dy * qy) + dz * qz;
            const V radial = c[3] * rinv3 + 2.5 * rqr * (rinv5 * rinv2);
            ax += qx * rinv5 - radial * dx;
            ay += qy * rinv5 - radial * dy;
            az += qz * rinv5 - radial * dz;
            if (g.phi)
                phi -= c[3] * rinv + 0.5 * rqr * rinv5;
        }
        for (std::size_t r = 0; r < rangeCount; ++r) {
            for (int j = ranges[2 * r]; j < ranges[2 * r + 1]; ++j) {
                const V dx = xi - bodies.x[j], dy = yi - bodies.y[j], dz = zi - bodies.z[j];
                const V r2 = ((dx * dx + dy * dy) + dz * dz) + eps2;
                const auto none = (r2 == zero) | (self == double(j));
                const V m = none ? zero : all(bodies.m[j]);
                const V rinv = one / squareRoot(none ? one : r2);
                const V s = m * (rinv * rinv * rinv);
                ax -= s * dx;
                ay -= s * dy;
                az -= s * dz;
                if (g.phi)
                    phi -= m * rinv;
            }
        }
        for (int l = 0; l < kLanes && i + l < g.count; ++l) {
            g.ax[i + l] = ax[l];
            g.ay[i + l] = ay[l];
            g.az[i + l] = az[l];
            if (g.phi)
                g.phi[i + l] = phi[l];
        }
    }
}

} // namespace

extern const TreeKernels GRAVITAS_TREE_KERNELS;
const TreeKernels GRAVITAS_TREE_KERNELS = {kName, sumGroup};

} // namespace gravitas
