// The plain reference step built with -mfma (FmaProbe's library) against the world's step, bit
// for bit: a fused multiply-add anywhere in it changes these worlds' steps in the last bits.

#include "PlainStep.h"
#include "RandomWorlds.h"

#include <gtest/gtest.h>

#include <string>

using namespace gravitas;

namespace {

TEST(ModelFlags, KeepAStepUnfusedWhereFmaIsAvailable) {
#if defined(__x86_64__)
    if (!__builtin_cpu_supports("fma"))
        GTEST_SKIP() << "this CPU has no FMA";
#endif
    for (const Mix& mix : kMixes) {
        // Worlds without edge values: which NaN an operation returns may change with the
        // optimisation level (the probe is always optimised, the world's step is not in a debug
        // build), whether it fuses or not.
        if (mix.oddity != 0.0)
            continue;
        SCOPED_TRACE(mix.name);
        World world;
        World probe;
        fill(world, mix);
        fill(probe, mix);
        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE("step " + std::to_string(step + 1));
            world.step();
            plainStep(probe);
            expectSameWorld(world, probe);
            if (HasFailure())
                return;
        }
    }
}

} // namespace
