#pragma once

// Seeded random worlds full of edge cases, and bit-for-bit comparisons of two worlds: for the
// tests that hold the world's step against the plain reference.

#include "SimTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace gravitas {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Mix {
    const char* name;
    int bodies;
    std::uint64_t seed;
    bool merge;
    bool adaptive;
    // Chance of an edge value (zero, negative, infinite, NaN, coincident, dead) per field.
    double oddity;
    // Half the width of the cube the bodies start in: small cubes collide often.
    double spread;
};

// Values that break naive arithmetic: zeros of both signs, negatives, infinities, NaNs of both
// signs, a subnormal.
inline double oddValue(std::mt19937_64& rng, double usual) {
    switch (rng() % 9) {
    case 0:
        return 0.0;
    case 1:
        return -0.0;
    case 2:
        return -usual;
    case 3:
        return kInf;
    case 4:
        return -kInf;
    case 5:
        return kNaN;
    case 6:
        return -kNaN;
    case 7:
        return 4.9e-324;
    default:
        return usual * 1e-13;
    }
}

inline void fill(World& world, const Mix& mix) {
    std::mt19937_64 rng(mix.seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    auto odd = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < mix.oddity; };
    world.gravitationalConstant = 1.0;
    world.timeStep = 0.01;
    world.mergeOnCollision = mix.merge;
    world.restitution = 0.8;
    world.adaptiveTimeStepping = mix.adaptive;
    for (int k = 0; k < mix.bodies; ++k) {
        Vector position(unit(rng) * mix.spread, unit(rng) * mix.spread, unit(rng) * mix.spread);
        if (k > 0 && odd()) {
            // Coincident with an earlier body.
            int other = static_cast<int>(rng() % k);
            ListNode* n = world.bodies->getFirst();
            while (other-- > 0)
                n = n->next;
            position = bodyAt(n)->position;
        }
        if (odd())
            position.x = oddValue(rng, position.x);
        if (odd())
            position.z = oddValue(rng, position.z);
        const double mass = odd() ? oddValue(rng, 1.0) : 0.5 + unit(rng) * 0.4;
        const double radius = odd() ? oddValue(rng, 0.05) : 0.02 + 0.02 * unit(rng);
        Body* b = addBody(world, position, Vector(unit(rng), unit(rng), unit(rng)), mass, radius);
        b->color[0] = static_cast<float>(0.5 + 0.5 * unit(rng));
        if (odd())
            b->velocity.y = oddValue(rng, b->velocity.y);
        if (odd())
            b->alive = false;
    }
}

inline void expectSameBits(double fast, double plain, const char* what, int body) {
#if !defined(__x86_64__)
    // Elsewhere a NaN's sign follows that processor's rules (arm64's default NaN is positive,
    // x86's negative) and the operand order its compiler chose: a NaN is matched by any NaN.
    if (std::isnan(fast) && std::isnan(plain))
        return;
#endif
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(plain))
        << what << " of body " << body << ": " << fast << " vs " << plain;
}

inline void expectSameVector(const Vector& fast, const Vector& plain, const char* what, int body) {
    expectSameBits(fast.x, plain.x, what, body);
    expectSameBits(fast.y, plain.y, what, body);
    expectSameBits(fast.z, plain.z, what, body);
}

inline void expectSameWorld(const World& fast, const World& plain) {
    expectSameBits(fast.elapsedTime, plain.elapsedTime, "elapsed time", -1);
    ASSERT_EQ(fast.bodies->getCount(), plain.bodies->getCount());
    int k = 0;
    for (ListNode *f = fast.bodies->getFirst(), *p = plain.bodies->getFirst(); f;
         f = f->next, p = p->next, ++k) {
        const Body& a = *bodyAt(f);
        const Body& b = *bodyAt(p);
        EXPECT_EQ(a.bodyId, b.bodyId);
        EXPECT_EQ(a.alive, b.alive);
        expectSameVector(a.position, b.position, "position", k);
        expectSameVector(a.lastPosition, b.lastPosition, "last position", k);
        expectSameVector(a.velocity, b.velocity, "velocity", k);
        expectSameVector(a.acceleration, b.acceleration, "acceleration", k);
        expectSameVector(a.gravityForce, b.gravityForce, "gravity force", k);
        expectSameBits(a.radius, b.radius, "radius", k);
        expectSameBits(a.mass, b.mass, "mass", k);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.color[0]),
                  std::bit_cast<std::uint32_t>(b.color[0]));
    }
}

inline const Mix kMixes[] = {
    {"two bodies", 2, 1, true, false, 0.0, 1.0},
    {"two odd bodies", 2, 2, true, false, 0.5, 1.0},
    {"three, merging", 3, 3, true, false, 0.1, 0.05},
    {"seven, bouncing", 7, 4, false, false, 0.1, 0.1},
    {"seven, adaptive", 7, 5, true, true, 0.0, 2.0},
    {"twelve, adaptive, bouncing", 12, 6, false, true, 0.0, 3.0},
    {"twenty, adaptive, merging", 20, 15, true, true, 0.0, 0.1},
    {"forty, merging crowd", 40, 7, true, false, 0.05, 0.3},
    {"eighty, dense, merging in cascades", 80, 13, true, false, 0.02, 0.12},
    {"eighty, dense, bouncing", 80, 14, false, false, 0.0, 0.12},
    {"forty, odd values", 40, 8, true, false, 0.3, 1.0},
    {"ninety-nine, bouncing crowd", 99, 9, false, false, 0.05, 0.4},
    {"one hundred fifty, adaptive", 150, 10, true, true, 0.0, 20.0},
    {"five hundred, merging", 500, 11, true, false, 0.02, 1.5},
    {"five hundred, bouncing, odd", 500, 12, false, false, 0.1, 3.0},
};

} // namespace gravitas
