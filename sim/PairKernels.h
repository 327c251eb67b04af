#pragma once

// The inner loops of the gravity and potential passes, built once for each vector width from
// PairKernels.cpp. This header is included by every width's build, so it declares plain data
// only: no inline function that one width's instructions could carry into another's.

namespace gravitas {

// Positions and masses of the bodies, one array each, indexed alike.
struct BodyArrays {
    const double* x;
    const double* y;
    const double* z;
    const double* m;
};

// Force sums, indexed by the body: x[k], y[k] and z[k] for the bodies k they hold.
struct ForceSums {
    double* x;
    double* y;
    double* z;
};

struct PairKernels {
    // What GRAVITAS_SIMD calls this width.
    const char* name;
    // For every body i in [iBegin, iEnd), adds the attraction of its pairs with the bodies j in
    // [max(jBegin, i + 1), jEnd), in order of j: body i's share to own, body j's to later.
    void (*addGravityRows)(const BodyArrays& bodies, double gravitationalConstant, int iBegin,
                           int iEnd, int jBegin, int jEnd, const ForceSums& own,
                           const ForceSums& later);
    // For every body i in [begin, end), rows[i] = the sum over j in (i, count), in order, of
    // ((m_i G) m_j) / |r_i - r_j|, pairs with coincident centres left out.
    void (*potentialRows)(const BodyArrays& bodies, double gravitationalConstant, int count,
                          int begin, int end, double* rows);
};

} // namespace gravitas
