// The pair loops of the gravity and potential passes at one vector width. This file is built
// once per width (see sim/CMakeLists.txt), each build defining GRAVITAS_PAIR_KERNELS, the name
// of its table. Wider lanes only take more pairs at once: every pair has the same operations in
// every width, and every sum takes its terms one at a time in list order.

#include "PairKernels.h"
#include "Lanes.h"
#include "ModelThresholds.h"

namespace gravitas {

namespace {

constexpr int kLanes = Lanes::kCount;

// The first count values at p in lanes, zeros in the others.
Lanes loadFirst(const double* p, int count) {
    double lanes[kLanes] = {};
    for (int k = 0; k < count; ++k)
        lanes[k] = p[k];
    return Lanes::load(lanes);
}
void storeFirst(Lanes a, double* p, int count) {
    double lanes[kLanes];
    a.store(lanes);
    for (int k = 0; k < count; ++k)
        p[k] = lanes[k];
}

// A pair's contribution to the earlier body's sum and to the later one's. A skipped pair gives
// -0.0 to both, which leaves every sum unchanged (x + -0.0 is x for every x, NaN included).
struct Share {
    Lanes earlierX, earlierY, earlierZ;
    Lanes laterX, laterY, laterZ;
};

// Pairs in lanes, each with the arithmetic of the nested loop: the difference taken from the
// earlier body, f = ((-g * m_earlier) * m_later) / d², (d / |d|) * f; the later body's share is
// the earlier's with its sign flipped.
inline Share pairShares(Lanes xi, Lanes yi, Lanes zi, Lanes gmi, Lanes xj, Lanes yj, Lanes zj,
                        Lanes mj) {
    const Lanes dx = xi - xj;
    const Lanes dy = yi - yj;
    const Lanes dz = zi - zj;
    const Lanes d2 = addKeepingFirstNaN(addKeepingFirstNaN(dx * dx, dy * dy), dz * dz);
    const Lanes distance = squareRoot(d2);
    const LaneMask skip = atMost(distance, kCoincident);
    const Lanes f = mulKeepingFirstNaN(gmi, mj) / d2;
    const Lanes cx = mulKeepingFirstNaN(dx / distance, f);
    const Lanes cy = mulKeepingFirstNaN(dy / distance, f);
    const Lanes cz = mulKeepingFirstNaN(dz / distance, f);
    if (!any(skip))
        return {cx, cy, cz, negated(cx), negated(cy), negated(cz)};
    return {negativeZeroWhere(skip, cx),          negativeZeroWhere(skip, cy),
            negativeZeroWhere(skip, cz),          negativeZeroWhere(skip, negated(cx)),
            negativeZeroWhere(skip, negated(cy)), negativeZeroWhere(skip, negated(cz))};
}

// Adds the lanes' earlier shares to body i's sums, one lane after the other.
inline void addInOrder(double& sx, double& sy, double& sz, const Share& s, int count) {
    double ex[kLanes], ey[kLanes], ez[kLanes];
    s.earlierX.store(ex);
    s.earlierY.store(ey);
    s.earlierZ.store(ez);
    for (int k = 0; k < count; ++k) {
        sx = addKeepingFirstNaN(sx, ex[k]);
        sy = addKeepingFirstNaN(sy, ey[k]);
        sz = addKeepingFirstNaN(sz, ez[k]);
    }
}

// The pairs of body i with the bodies [jBegin, jEnd), all later than i.
inline void addGravityRow(const BodyArrays& b, double gmiValue, int i, int jBegin, int jEnd,
                          const ForceSums& own, const ForceSums& later) {
    const Lanes xi = Lanes::broadcast(b.x[i]);
    const Lanes yi = Lanes::broadcast(b.y[i]);
    const Lanes zi = Lanes::broadcast(b.z[i]);
    const Lanes gmi = Lanes::broadcast(gmiValue);
    // Body i's own sum runs through the row in order; the later bodies' sums are independent.
    double sx = own.x[i], sy = own.y[i], sz = own.z[i];
    int j = jBegin;
    for (; j + kLanes <= jEnd; j += kLanes) {
        const Share s = pairShares(xi, yi, zi, gmi, Lanes::load(b.x + j), Lanes::load(b.y + j),
                                   Lanes::load(b.z + j), Lanes::load(b.m + j));
        addKeepingFirstNaN(Lanes::load(later.x + j), s.laterX).store(later.x + j);
        addKeepingFirstNaN(Lanes::load(later.y + j), s.laterY).store(later.y + j);
        addKeepingFirstNaN(Lanes::load(later.z + j), s.laterZ).store(later.z + j);
        addInOrder(sx, sy, sz, s, kLanes);
    }
    if (j < jEnd) {
        // The last bodies of the row, fewer than the lanes: only their lanes are used.
        const int count = jEnd - j;
        const Share s =
            pairShares(xi, yi, zi, gmi, loadFirst(b.x + j, count), loadFirst(b.y + j, count),
                       loadFirst(b.z + j, count), loadFirst(b.m + j, count));
        storeFirst(addKeepingFirstNaN(loadFirst(later.x + j, count), s.laterX), later.x + j, count);
        storeFirst(addKeepingFirstNaN(loadFirst(later.y + j, count), s.laterY), later.y + j, count);
        storeFirst(addKeepingFirstNaN(loadFirst(later.z + j, count), s.laterZ), later.z + j, count);
        addInOrder(sx, sy, sz, s, count);
    }
    own.x[i] = sx;
    own.y[i] = sy;
    own.z[i] = sz;
}

void addGravityRows(const BodyArrays& bodies, double gravitationalConstant, int iBegin, int iEnd,
                    int jBegin, int jEnd, const ForceSums& own, const ForceSums& later) {
    for (int i = iBegin; i < iEnd; ++i)
        addGravityRow(bodies, mulKeepingFirstNaN(-gravitationalConstant, bodies.m[i]), i,
                      jBegin > i ? jBegin : i + 1, jEnd, own, later);
}

// Pairs in lanes with the arithmetic of the energy's pair term, (m_j (m_i G)) / |r_i - r_j|
// (the operand order the serial loop has always been compiled with); -0.0 for a skipped pair,
// which leaves the row's sum unchanged.
inline Lanes potentialTerms(Lanes xi, Lanes yi, Lanes zi, Lanes gmi, Lanes xj, Lanes yj, Lanes zj,
                            Lanes mj) {
    const Lanes dx = xi - xj;
    const Lanes dy = yi - yj;
    const Lanes dz = zi - zj;
    const Lanes distance =
        squareRoot(addKeepingFirstNaN(addKeepingFirstNaN(dx * dx, dy * dy), dz * dz));
    return negativeZeroWhere(atMost(distance, kCoincident), mulKeepingFirstNaN(mj, gmi) / distance);
}

inline double addTermsInOrder(double sum, Lanes terms, int count) {
    double t[kLanes];
    terms.store(t);
    for (int k = 0; k < count; ++k)
        sum = addKeepingFirstNaN(sum, t[k]);
    return sum;
}

double potentialRow(const BodyArrays& b, double gravitationalConstant, int count, int i) {
    const Lanes xi = Lanes::broadcast(b.x[i]);
    const Lanes yi = Lanes::broadcast(b.y[i]);
    const Lanes zi = Lanes::broadcast(b.z[i]);
    const Lanes gmi = Lanes::broadcast(mulKeepingFirstNaN(b.m[i], gravitationalConstant));
    double sum = 0.0;
    int j = i + 1;
    for (; j + kLanes <= count; j += kLanes)
        sum = addTermsInOrder(sum,
                              potentialTerms(xi, yi, zi, gmi, Lanes::load(b.x + j),
                                             Lanes::load(b.y + j), Lanes::load(b.z + j),
                                             Lanes::load(b.m + j)),
                              kLanes);
    if (j < count) {
        const int rest = count - j;
        sum = addTermsInOrder(sum,
                              potentialTerms(xi, yi, zi, gmi, loadFirst(b.x + j, rest),
                                             loadFirst(b.y + j, rest), loadFirst(b.z + j, rest),
                                             loadFirst(b.m + j, rest)),
                              rest);
    }
    return sum;
}

void potentialRows(const BodyArrays& bodies, double gravitationalConstant, int count, int begin,
                   int end, double* rows) {
    for (int i = begin; i < end; ++i)
        rows[i] = potentialRow(bodies, gravitationalConstant, count, i);
}

} // namespace

extern const PairKernels GRAVITAS_PAIR_KERNELS;
const PairKernels GRAVITAS_PAIR_KERNELS{kLanesName, addGravityRows, potentialRows};

} // namespace gravitas
