// Every vector width of the pair kernels that this processor runs, in one process: the gravity
// pass against the plain nested loops, serial and in tiles, and the potential pass against the
// portable width, bit for bit, on rows of every length around the lane counts.

#include "GravityPass.h"
#include "PairKernelChoice.h"
#include "PlainStep.h"
#include "PotentialPass.h"
#include "SimTestSupport.h"
#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace gravitas;

namespace {

// Positions and masses with zeros of both signs, infinities, NaNs of both signs, subnormals and
// coincident bodies, so that skipped pairs and NaN signs fall in every lane.
void fillOdd(World& world, int count, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double odd[] = {0.0, -0.0, kNaN, -kNaN, kInf, -kInf, 4.9e-324, 1e-13};
    auto value = [&](double usual) { return rng() % 10 == 0 ? odd[rng() % 8] : usual; };
    world.gravitationalConstant = 1.0;
    for (int k = 0; k < count; ++k) {
        Vector p(value(unit(rng)), value(unit(rng)), value(unit(rng)));
        if (k > 0 && rng() % 10 == 0)
            p = bodyAt(world.bodies->getFirst())->position;
        Body* b = addBody(world, p, Vector(), value(0.5 + 0.4 * unit(rng)));
        b->gravityForce = Vector(value(0.0), 0.0, -0.0);
    }
}

std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

TEST(PairKernels, EveryWidthGivesThePlainLoopsBits) {
    WorkerPool pool(3);
    for (const PairKernels* kernels : runnablePairKernels()) {
        SCOPED_TRACE(kernels->name);
        for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 23, 300, 333}) {
            SCOPED_TRACE(std::to_string(n) + " bodies");
            for (WorkerPool* shared : {static_cast<WorkerPool*>(nullptr), &pool}) {
                World fast, plain;
                fillOdd(fast, n, n);
                fillOdd(plain, n, n);
                GravityPass(*kernels).run(*fast.bodies, 1.0, shared);
                plainComputeGravity(plain);
                for (ListNode *f = fast.bodies->getFirst(), *p = plain.bodies->getFirst(); f;
                     f = f->next, p = p->next) {
                    const Vector& a = bodyAt(f)->gravityForce;
                    const Vector& b = bodyAt(p)->gravityForce;
                    ASSERT_EQ(bits(a.x), bits(b.x));
                    ASSERT_EQ(bits(a.y), bits(b.y));
                    ASSERT_EQ(bits(a.z), bits(b.z));
                }
            }
        }
    }
}

TEST(PairKernels, EveryWidthGivesTheSamePotential) {
    WorkerPool pool(3);
    for (const int n : {2, 3, 5, 8, 9, 13, 17, 40, 333}) {
        SCOPED_TRACE(std::to_string(n) + " bodies");
        World world;
        fillOdd(world, n, 100 + n);
        // One NaN-free world too, where the sum is a number to compare.
        World plain;
        for (int k = 0; k < n; ++k)
            addBody(plain, Vector(k, k * k % 7, -k % 3), Vector(), 1.0 + k);
        for (const World* w : {&world, &plain}) {
            const double expected = *PotentialPass(*runnablePairKernels().front())
                                         .run(*w->bodies, w->gravitationalConstant, nullptr);
            for (const PairKernels* kernels : runnablePairKernels()) {
                SCOPED_TRACE(kernels->name);
                EXPECT_EQ(bits(*PotentialPass(*kernels).run(*w->bodies, w->gravitationalConstant,
                                                            nullptr)),
                          bits(expected));
                EXPECT_EQ(
                    bits(*PotentialPass(*kernels).run(*w->bodies, w->gravitationalConstant, &pool)),
                    bits(expected));
            }
        }
    }
}

// The width that GRAVITAS_SIMD names is the one the passes use, and without it the widest.
TEST(PairKernels, TheChosenWidthIsTheOneAskedFor) {
    const char* wanted = std::getenv("GRAVITAS_SIMD");
    if (wanted && *wanted)
        EXPECT_STREQ(pairKernels().name, wanted);
    else
        EXPECT_EQ(&pairKernels(), runnablePairKernels().back());
}

} // namespace
