/*
 * Expands a 64-bit seed into four state words and draws a repeatable stream from them: each double
 * takes one call of next(), which advances the state.
 */
#include "Random.h"

namespace gravitas {

namespace {

constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;

std::uint64_t rotl(std::uint64_t x, int k) {
    // k must lie in 1 to 63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

} // namespace

Random::Random(std::uint64_t seed) {
    // SplitMix64 never gives four zero words, the one state xoshiro cannot leave.
    for (std::uint64_t& word : s_)
        word = splitMix64(seed);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] is overwritten below.
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::uniform() {
    return static_cast<double>(next() >> 11) * kTwoToMinus53;
}

double Random::uniformPositive() {
    return static_cast<double>((next() >> 11) + 1) * kTwoToMinus53;
}

double Random::uniform(double lo, double hi) {
    // Rounding can give hi itself: lo = 1, hi = 2 and a draw of 1 - 2^-53 make 2.
    return lo + (hi - lo) * uniform();
}

} // namespace gravitas
