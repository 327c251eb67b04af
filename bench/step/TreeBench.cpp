// The tree method: its force error against the exact pass by opening angle, the whole step from
// 10,000 bodies up with its cost per N log N, its share of the broad phase, and the exact step
// beside it. The test worlds are made here by a seeded generator: a Plummer sphere and a thin
// exponential disc in rotation, total mass 1, G = 1.

#include "Body.h"
#include "ContactCandidates.h"
#include "WorkerPool.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace gravitas;

namespace {

constexpr double kPi = 3.14159265358979323846;

enum Shape { Plummer = 0, Disc = 1 };

void addPlummer(World& world, int n, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < n; ++i) {
        const double u = std::max(unit(rng), 1e-9);
        const double r = std::min(1.0 / std::sqrt(std::pow(u, -2.0 / 3.0) - 1.0), 50.0);
        const double c = 2.0 * unit(rng) - 1.0, s = std::sqrt(1.0 - c * c);
        const double phi = 2.0 * kPi * unit(rng);
        // Isotropic speeds near the local circular speed: enough for a step to move them.
        const double v = 0.5 * std::pow(1.0 + r * r, -0.25);
        const double vc = 2.0 * unit(rng) - 1.0, vs = std::sqrt(1.0 - vc * vc);
        const double vphi = 2.0 * kPi * unit(rng);
        Body* b = world.createBody();
        b->position = Vector(r * s * std::cos(phi), r * s * std::sin(phi), r * c);
        b->velocity = Vector(v * vs * std::cos(vphi), v * vs * std::sin(vphi), v * vc);
        b->mass = 1.0 / n;
        b->radius = 1e-4;
    }
}

// Scale length 1, thickness 0.05, on circular orbits about the enclosed mass.
void addDisc(World& world, int n, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> thickness(0.0, 0.05);
    for (int i = 0; i < n; ++i) {
        // The radius of an exponential surface density: the sum of two exponentials.
        const double r =
            -std::log(std::max(unit(rng), 1e-12)) - std::log(std::max(unit(rng), 1e-12));
        const double phi = 2.0 * kPi * unit(rng);
        const double enclosed = 1.0 - (1.0 + r) * std::exp(-r);
        const double v = std::sqrt(enclosed / std::max(r, 1e-3));
        Body* b = world.createBody();
        b->position = Vector(r * std::cos(phi), r * std::sin(phi), thickness(rng));
        b->velocity = Vector(-v * std::sin(phi), v * std::cos(phi), 0.0);
        b->mass = 1.0 / n;
        b->radius = 1e-4;
    }
}

std::unique_ptr<World> makeWorld(Shape shape, int n) {
    auto world = std::make_unique<World>();
    world->gravitationalConstant = 1.0;
    world->timeStep = 1e-3;
    world->mergeOnCollision = true;
    std::mt19937_64 rng(shape == Plummer ? 20270104 : 20270105);
    if (shape == Plummer)
        addPlummer(*world, n, rng);
    else
        addDisc(*world, n, rng);
    return world;
}

std::vector<Vector> forcesOf(World& world) {
    world.clearGravity();
    world.computeGravity();
    std::vector<Vector> f;
    for (ListNode* n = world.bodies->getFirst(); n; n = n->next)
        f.push_back(bodyAt(n)->gravityForce);
    return f;
}

// The exact pass's forces, once per world.
const std::vector<Vector>& exactForces(Shape shape, int n) {
    static std::map<std::pair<int, int>, std::vector<Vector>> cache;
    auto& forces = cache[{shape, n}];
    if (forces.empty()) {
        const auto world = makeWorld(shape, n);
        forces = forcesOf(*world);
    }
    return forces;
}

// The relative force error of every body against the exact pass at theta = range(1) / 10, on a
// world of range(2) bodies; the percentiles are counters (the time is that of one tree pass).
void BM_TreeForceError(benchmark::State& state) {
    const Shape shape = static_cast<Shape>(state.range(0));
    const double theta = static_cast<double>(state.range(1)) / 10.0;
    const int n = static_cast<int>(state.range(2));
    const std::vector<Vector>& exact = exactForces(shape, n);
    const auto world = makeWorld(shape, n);
    world->gravityMethod = GravityMethod::Tree;
    world->openingAngle = theta;
    std::vector<Vector> tree;
    for (auto _ : state)
        tree = forcesOf(*world);
    std::vector<double> errors;
    for (std::size_t i = 0; i < tree.size(); ++i)
        errors.push_back((tree[i] - exact[i]).magnitude() / exact[i].magnitude());
    std::sort(errors.begin(), errors.end());
    const auto at = [&](double q) { return errors[std::size_t(q * double(errors.size() - 1))]; };
    state.counters["p50"] = at(0.5);
    state.counters["p90"] = at(0.9);
    state.counters["p99"] = at(0.99);
    state.counters["max"] = errors.back();
    // What the measure states, from its sample of at most 64 bodies.
    state.counters["sampled p50"] = world->measure()->forceError;
    state.SetLabel(shape == Plummer ? "plummer" : "disc");
}
BENCHMARK(BM_TreeForceError)
    ->ArgsProduct({{Plummer, Disc}, {3, 5, 7, 10}, {100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A whole step with the tree at theta = 0.5 and the default thread count (range(1): 1 for one
// thread); "per N log2 N" is the step's time over N log2 N, which stays level when the cost grows
// as N log N.
void BM_TreeStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto world = makeWorld(Plummer, n);
    world->gravityMethod = GravityMethod::Tree;
    if (state.range(1) == 1)
        world->setThreadCount(1);
    world->step();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world->step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perStep = seconds / double(state.iterations());
    state.counters["steps/s"] = 1.0 / perStep;
    state.counters["ns per N log2 N"] = perStep * 1e9 / (double(n) * std::log2(double(n)));
    state.counters["bodies"] = world->bodies->getCount();
}
BENCHMARK(BM_TreeStep)
    ->ArgsProduct({{10000, 30000, 100000, 250000}, {0}})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The broad phase of one collision pass (a step takes two) on the stepped cluster of N bodies,
// serial (range(1) = 0) or shared, and the step of the same world timed just before: "of step" is
// two broad phases over one step.
void BM_TreeBroadPhase(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto world = makeWorld(Plummer, n);
    world->gravityMethod = GravityMethod::Tree;
    world->step();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kSteps = 5;
    for (int i = 0; i < kSteps; ++i)
        world->step();
    const double step =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kSteps;
    // The swept boxes of the last step: from where each body was a step ago.
    std::vector<Body*> bodies;
    for (ListNode* node = world->bodies->getFirst(); node; node = node->next) {
        Body* b = bodyAt(node);
        b->lastPosition = b->position - b->velocity * world->timeStep;
        bodies.push_back(b);
    }
    ContactCandidates candidates;
    // As the tree's step takes it: shared among the default threads (range(1) = 1), or serial.
    WorkerPool pool(defaultThreadCount());
    WorkerPool* const shared = state.range(1) == 1 ? &pool : nullptr;
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(candidates.find(bodies, shared).size());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["of step"] = 2.0 * total / double(state.iterations()) / step;
    state.counters["step ms"] = step * 1e3;
}
BENCHMARK(BM_TreeBroadPhase)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The exact step beside the tree's, at N where it still runs in a benchmark's time.
void BM_ExactStepBeside(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto world = makeWorld(Plummer, n);
    world->step();
    for (auto _ : state)
        world->step();
}
BENCHMARK(BM_ExactStepBeside)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
