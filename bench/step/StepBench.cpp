#include "World.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
void fillRing(World& world, int count) {
    world.gravitationalConstant = 1.0;
    for (int i = 0; i < count; ++i) {
        Body* b = world.createBody();
        const double angle = 6.283185307179586 * i / count;
        b->position = Vector(100.0 * std::cos(angle), 100.0 * std::sin(angle), 0.0);
        b->velocity = Vector(-std::sin(angle), std::cos(angle), 0.0);
        b->radius = 0.01;
    }
}

void BM_FixedStep(benchmark::State& state) {
    World world;
    fillRing(world, static_cast<int>(state.range(0)));
    for (auto _ : state)
        world.step();
}
BENCHMARK(BM_FixedStep)->Arg(10)->Arg(100)->Arg(1000);

void BM_AdaptiveStep(benchmark::State& state) {
    World world;
    fillRing(world, static_cast<int>(state.range(0)));
    world.adaptiveTimeStepping = true;
    for (auto _ : state)
        world.step();
}
BENCHMARK(BM_AdaptiveStep)->Arg(10)->Arg(100);
} // namespace
