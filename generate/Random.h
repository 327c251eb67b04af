#pragma once

#include <cstdint>

namespace gravitas {

// xoshiro256** 1.0 (D. Blackman and S. Vigna, 2018), its four words of state filled from the
// seed by SplitMix64 as its authors advise. Integer arithmetic alone, so a seed gives the same
// numbers on every processor.
class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t next();
    // The top 53 bits of next() times 2^-53: a multiple of 2^-53 in [0, 1).
    double uniform();
    // (top 53 bits + 1) times 2^-53: a multiple of 2^-53 in (0, 1], for logarithms.
    double uniformPositive();
    // lo + (hi - lo) * uniform().
    double uniform(double lo, double hi);

private:
    std::uint64_t s_[4];
};

} // namespace gravitas
