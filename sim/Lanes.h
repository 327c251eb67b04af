#pragma once

// The vector of doubles that PairKernels.cpp is built on, for the width its build names:
// GRAVITAS_LANES_AVX512, GRAVITAS_LANES_AVX2, GRAVITAS_LANES_SSE2, or none for plain C++.
// Every lane does the same operations as the others, and as the portable single lane does.
//
// When both operands of an addition or multiplication are NaN, x86 and arm64 return the first;
// a compiler may swap the operands of these commutative operations, so the order that decides a
// NaN's sign is fixed here (in assembly, or by choosing the NaN in plain C++).
//
// Everything is in an unnamed namespace: each width's build has its own copy, compiled with its
// own instructions, and none may stand in for another's at link time.

#if defined(GRAVITAS_LANES_AVX512) || defined(GRAVITAS_LANES_AVX2) || defined(GRAVITAS_LANES_SSE2)
#include <immintrin.h>
#else
#include <cmath>
#endif

namespace gravitas {
namespace {

#if defined(GRAVITAS_LANES_AVX512)

constexpr char kLanesName[] = "avx512";
struct Lanes {
    static constexpr int kCount = 8;
    __m512d v;
    static Lanes load(const double* p) { return {_mm512_loadu_pd(p)}; }
    static Lanes broadcast(double a) { return {_mm512_set1_pd(a)}; }
    void store(double* p) const { _mm512_storeu_pd(p, v); }
};
inline Lanes operator-(Lanes a, Lanes b) {
    return {_mm512_sub_pd(a.v, b.v)};
}
inline Lanes operator*(Lanes a, Lanes b) {
    return {_mm512_mul_pd(a.v, b.v)};
}
inline Lanes operator/(Lanes a, Lanes b) {
    return {_mm512_div_pd(a.v, b.v)};
}
// All lanes: the same instruction as _mm512_sqrt_pd, whose undefined source lanes GCC 12 takes
// for an uninitialised variable (its bug 105593).
inline Lanes squareRoot(Lanes a) {
    return {_mm512_mask_sqrt_pd(a.v, static_cast<__mmask8>(0xff), a.v)};
}
inline Lanes addKeepingFirstNaN(Lanes a, Lanes b) {
    Lanes sum;
    asm("vaddpd %2, %1, %0" : "=v"(sum.v) : "v"(a.v), "v"(b.v));
    return sum;
}
inline Lanes mulKeepingFirstNaN(Lanes a, Lanes b) {
    Lanes product;
    asm("vmulpd %2, %1, %0" : "=v"(product.v) : "v"(a.v), "v"(b.v));
    return product;
}
inline double addKeepingFirstNaN(double a, double b) {
    double sum;
    asm("vaddsd %2, %1, %0" : "=v"(sum) : "v"(a), "v"(b));
    return sum;
}
inline double mulKeepingFirstNaN(double a, double b) {
    double product;
    asm("vmulsd %2, %1, %0" : "=v"(product) : "v"(a), "v"(b));
    return product;
}
// The sign flipped, a NaN's too (AVX-512F has no floating-point xor).
inline Lanes negated(Lanes a) {
    return {_mm512_castsi512_pd(
        _mm512_xor_si512(_mm512_castpd_si512(a.v), _mm512_set1_epi64(-0x7fffffffffffffff - 1)))};
}
struct LaneMask {
    __mmask8 v;
};
inline LaneMask atMost(Lanes a, double limit) {
    return {_mm512_cmp_pd_mask(a.v, _mm512_set1_pd(limit), _CMP_LE_OS)};
}
inline bool any(LaneMask m) {
    return m.v != 0;
}
inline Lanes negativeZeroWhere(LaneMask m, Lanes a) {
    return {_mm512_mask_mov_pd(a.v, m.v, _mm512_set1_pd(-0.0))};
}

#elif defined(GRAVITAS_LANES_AVX2)

constexpr char kLanesName[] = "avx2";
struct Lanes {
    static constexpr int kCount = 4;
    __m256d v;
    static Lanes load(const double* p) { return {_mm256_loadu_pd(p)}; }
    static Lanes broadcast(double a) { return {_mm256_set1_pd(a)}; }
    void store(double* p) const { _mm256_storeu_pd(p, v); }
};
inline Lanes operator-(Lanes a, Lanes b) {
    return {_mm256_sub_pd(a.v, b.v)};
}
inline Lanes operator*(Lanes a, Lanes b) {
    return {_mm256_mul_pd(a.v, b.v)};
}
inline Lanes operator/(Lanes a, Lanes b) {
    return {_mm256_div_pd(a.v, b.v)};
}
inline Lanes squareRoot(Lanes a) {
    return {_mm256_sqrt_pd(a.v)};
}
inline Lanes addKeepingFirstNaN(Lanes a, Lanes b) {
    Lanes sum;
    asm("vaddpd %2, %1, %0" : "=x"(sum.v) : "x"(a.v), "x"(b.v));
    return sum;
}
inline Lanes mulKeepingFirstNaN(Lanes a, Lanes b) {
    Lanes product;
    asm("vmulpd %2, %1, %0" : "=x"(product.v) : "x"(a.v), "x"(b.v));
    return product;
}
// VEX-encoded like the rest: a legacy SSE instruction among AVX ones costs a state transition.
inline double addKeepingFirstNaN(double a, double b) {
    double sum;
    asm("vaddsd %2, %1, %0" : "=x"(sum) : "x"(a), "x"(b));
    return sum;
}
inline double mulKeepingFirstNaN(double a, double b) {
    double product;
    asm("vmulsd %2, %1, %0" : "=x"(product) : "x"(a), "x"(b));
    return product;
}
inline Lanes negated(Lanes a) {
    return {_mm256_xor_pd(a.v, _mm256_set1_pd(-0.0))};
}
struct LaneMask {
    __m256d v;
};
inline LaneMask atMost(Lanes a, double limit) {
    return {_mm256_cmp_pd(a.v, _mm256_set1_pd(limit), _CMP_LE_OS)};
}
inline bool any(LaneMask m) {
    return _mm256_movemask_pd(m.v) != 0;
}
inline Lanes negativeZeroWhere(LaneMask m, Lanes a) {
    return {_mm256_blendv_pd(a.v, _mm256_set1_pd(-0.0), m.v)};
}

#elif defined(GRAVITAS_LANES_SSE2)

constexpr char kLanesName[] = "sse2";
struct Lanes {
    static constexpr int kCount = 2;
    __m128d v;
    static Lanes load(const double* p) { return {_mm_loadu_pd(p)}; }
    static Lanes broadcast(double a) { return {_mm_set1_pd(a)}; }
    void store(double* p) const { _mm_storeu_pd(p, v); }
};
inline Lanes operator-(Lanes a, Lanes b) {
    return {_mm_sub_pd(a.v, b.v)};
}
inline Lanes operator*(Lanes a, Lanes b) {
    return {_mm_mul_pd(a.v, b.v)};
}
inline Lanes operator/(Lanes a, Lanes b) {
    return {_mm_div_pd(a.v, b.v)};
}
inline Lanes squareRoot(Lanes a) {
    return {_mm_sqrt_pd(a.v)};
}
inline Lanes addKeepingFirstNaN(Lanes a, Lanes b) {
    asm("addpd %1, %0" : "+x"(a.v) : "x"(b.v));
    return a;
}
inline Lanes mulKeepingFirstNaN(Lanes a, Lanes b) {
    asm("mulpd %1, %0" : "+x"(a.v) : "x"(b.v));
    return a;
}
inline double addKeepingFirstNaN(double a, double b) {
    asm("addsd %1, %0" : "+x"(a) : "x"(b));
    return a;
}
inline double mulKeepingFirstNaN(double a, double b) {
    asm("mulsd %1, %0" : "+x"(a) : "x"(b));
    return a;
}
inline Lanes negated(Lanes a) {
    return {_mm_xor_pd(a.v, _mm_set1_pd(-0.0))};
}
struct LaneMask {
    __m128d v;
};
inline LaneMask atMost(Lanes a, double limit) {
    return {_mm_cmple_pd(a.v, _mm_set1_pd(limit))};
}
inline bool any(LaneMask m) {
    return _mm_movemask_pd(m.v) != 0;
}
inline Lanes negativeZeroWhere(LaneMask m, Lanes a) {
    const __m128d negativeZero = _mm_set1_pd(-0.0);
    return {_mm_or_pd(_mm_andnot_pd(m.v, a.v), _mm_and_pd(m.v, negativeZero))};
}

#else

// Plain C++, one lane. NaNs here are quiet (they come from arithmetic and from parsed text),
// so the first NaN is the result itself.
constexpr char kLanesName[] = "portable";
struct Lanes {
    static constexpr int kCount = 1;
    double v;
    static Lanes load(const double* p) { return {*p}; }
    static Lanes broadcast(double a) { return {a}; }
    void store(double* p) const { *p = v; }
};
inline Lanes operator-(Lanes a, Lanes b) {
    return {a.v - b.v};
}
inline Lanes operator*(Lanes a, Lanes b) {
    return {a.v * b.v};
}
inline Lanes operator/(Lanes a, Lanes b) {
    return {a.v / b.v};
}
inline Lanes squareRoot(Lanes a) {
    return {std::sqrt(a.v)};
}
inline double addKeepingFirstNaN(double a, double b) {
    return std::isnan(a) ? a : std::isnan(b) ? b : a + b;
}
inline double mulKeepingFirstNaN(double a, double b) {
    return std::isnan(a) ? a : std::isnan(b) ? b : a * b;
}
inline Lanes addKeepingFirstNaN(Lanes a, Lanes b) {
    return {addKeepingFirstNaN(a.v, b.v)};
}
inline Lanes mulKeepingFirstNaN(Lanes a, Lanes b) {
    return {mulKeepingFirstNaN(a.v, b.v)};
}
inline Lanes negated(Lanes a) {
    return {-a.v};
}
struct LaneMask {
    bool v;
};
inline LaneMask atMost(Lanes a, double limit) {
    return {a.v <= limit};
}
inline bool any(LaneMask m) {
    return m.v;
}
inline Lanes negativeZeroWhere(LaneMask m, Lanes a) {
    return {m.v ? -0.0 : a.v};
}

#endif

} // namespace
} // namespace gravitas
