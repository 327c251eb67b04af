#pragma once

// Hints to the processor that change no result: prefetches and the pause of a spinning wait,
// as instructions on x86-64 and arm64 and as the compiler's portable forms elsewhere.

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gravitas {

inline void prefetchForReading(const void* address) {
#if defined(__x86_64__)
    _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
    __builtin_prefetch(address, 0, 3);
#endif
}

// PREFETCHW on x86-64: a hint that executes as a no-op on processors without it (the baseline
// build's __builtin_prefetch would not emit it).
inline void prefetchForWriting(const double* address) {
#if defined(__x86_64__)
    asm volatile("prefetchw %0" : : "m"(*address));
#else
    __builtin_prefetch(address, 1, 3);
#endif
}

inline void spinPause() {
#if defined(__x86_64__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace gravitas
