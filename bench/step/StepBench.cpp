// The world's step: gravity pairs per second beside the divider limit measured in the same run,
// the scaling over threads, the collision passes' share, the adaptive step, and the 3-body step
// with its log line.

#include "GravityPass.h"
#include "LogLine.h"
#include "NumberText.h"
#include "PairKernelChoice.h"
#include "PotentialPass.h"
#include "WorkerPool.h"
#include "World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <emmintrin.h>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

// Four packed divisions and one packed square root per element, on independent elements in an
// L1-resident array: what one core's divider allows the gravity pass per pair.
double dividerPass(std::vector<double>& a, std::vector<double>& b) {
    __m128d total = _mm_setzero_pd();
    for (std::size_t k = 0; k < a.size(); k += 2) {
        const __m128d v = _mm_loadu_pd(&a[k]);
        const __m128d w = _mm_loadu_pd(&b[k]);
        const __m128d one = _mm_set1_pd(1.0);
        const __m128d r = _mm_add_pd(
            _mm_add_pd(_mm_div_pd(v, w), _mm_div_pd(w, v)),
            _mm_add_pd(_mm_div_pd(_mm_add_pd(v, one), w), _mm_div_pd(v, _mm_add_pd(w, one))));
        total = _mm_add_pd(total, _mm_add_pd(r, _mm_sqrt_pd(v)));
    }
    return _mm_cvtsd_f64(total);
}

constexpr std::size_t kDividerElements = 1024;

// Pairs per second, the best of several repetitions.
double dividerLimit() {
    static const double limit = [] {
        std::vector<double> a(kDividerElements), b(kDividerElements);
        for (std::size_t k = 0; k < a.size(); ++k) {
            a[k] = 1.0 + 1e-3 * static_cast<double>(k);
            b[k] = 2.0 + 1e-3 * static_cast<double>(k);
        }
        double best = 0.0;
        for (int repetition = 0; repetition < 7; ++repetition) {
            const auto start = std::chrono::steady_clock::now();
            constexpr int kPasses = 20000;
            for (int p = 0; p < kPasses; ++p)
                benchmark::DoNotOptimize(dividerPass(a, b));
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::max(best, kPasses * static_cast<double>(a.size()) / took.count());
        }
        return best;
    }();
    return limit;
}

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

// One step of a ring of n bodies. The ring contracts, and after some hundred steps its bodies
// start to merge, so that a long run would time ever fewer bodies: it is rebuilt, untimed, after
// the first merge.
void stepRing(benchmark::State& state, World& world, int n) {
    world.step();
    if (world.bodies->getCount() == n)
        return;
    state.PauseTiming();
    const bool adaptive = world.adaptiveTimeStepping;
    world.reset();
    fillRing(world, n);
    world.adaptiveTimeStepping = adaptive;
    state.ResumeTiming();
}

// Argument 0 stands for the default count.
int threadsFor(std::int64_t code) {
    return code == 0 ? defaultThreadCount() : static_cast<int>(code);
}

void reportPairs(benchmark::State& state, double pairsPerIteration, int threads) {
    const double pairs = pairsPerIteration * static_cast<double>(state.iterations());
    state.counters["pairs/s"] = benchmark::Counter(pairs, benchmark::Counter::kIsRate);
    state.counters["threads"] = threads;
    state.counters["limit pairs/s"] = dividerLimit();
    // Divided by the limit after timing: the rate over the elapsed time, per limit.
    state.counters["of limit"] =
        benchmark::Counter(pairs / dividerLimit(), benchmark::Counter::kIsRate);
}

void BM_DividerLimit(benchmark::State& state) {
    std::vector<double> a(kDividerElements, 1.5), b(kDividerElements, 2.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(dividerPass(a, b));
    state.counters["pairs/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kDividerElements), benchmark::Counter::kIsRate);
    state.counters["best pairs/s"] = dividerLimit();
}
BENCHMARK(BM_DividerLimit);

void threadArguments(benchmark::internal::Benchmark* b) {
    for (int n : {10, 100, 1000, 3000, 5000})
        for (int threads : {1, 2, 4, 8, 0})
            b->Args({n, threads});
}

void BM_GravityPass(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int threads = threadsFor(state.range(1));
    World world;
    world.setThreadCount(threads);
    fillRing(world, n);
    for (auto _ : state) {
        world.clearGravity();
        world.computeGravity();
    }
    reportPairs(state, n * (n - 1) / 2.0, threads);
}
BENCHMARK(BM_GravityPass)->Apply(threadArguments)->UseRealTime();

// One serial gravity pass at each vector width this processor runs (argument 1 indexes them,
// narrowest first: portable, sse2, avx2, avx512), whatever GRAVITAS_SIMD chose.
void BM_GravityPassWidth(benchmark::State& state) {
    const std::vector<const PairKernels*> widths = runnablePairKernels();
    const auto index = static_cast<std::size_t>(state.range(1));
    if (index >= widths.size()) {
        state.SkipWithError("this processor lacks the width");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    World world;
    fillRing(world, n);
    GravityPass pass(*widths[index]);
    for (auto _ : state) {
        world.clearGravity();
        pass.run(*world.bodies, world.gravitationalConstant, nullptr);
    }
    state.SetLabel(widths[index]->name);
    reportPairs(state, n * (n - 1) / 2.0, 1);
}
BENCHMARK(BM_GravityPassWidth)->ArgsProduct({{100, 1000, 3000}, {0, 1, 2, 3}});

// The potential pass at each width, as above.
void BM_PotentialPassWidth(benchmark::State& state) {
    const std::vector<const PairKernels*> widths = runnablePairKernels();
    const auto index = static_cast<std::size_t>(state.range(1));
    if (index >= widths.size()) {
        state.SkipWithError("this processor lacks the width");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    World world;
    fillRing(world, n);
    PotentialPass pass(*widths[index]);
    for (auto _ : state)
        benchmark::DoNotOptimize(pass.run(*world.bodies, world.gravitationalConstant, nullptr));
    state.SetLabel(widths[index]->name);
    reportPairs(state, n * (n - 1) / 2.0, 1);
}
BENCHMARK(BM_PotentialPassWidth)->ArgsProduct({{1000, 3000}, {0, 1, 2, 3}});

void BM_FixedStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int threads = threadsFor(state.range(1));
    World world;
    world.setThreadCount(threads);
    fillRing(world, n);
    for (auto _ : state)
        stepRing(state, world, n);
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    reportPairs(state, 4 * (n * (n - 1) / 2.0), threads);
}
BENCHMARK(BM_FixedStep)->Apply(threadArguments)->UseRealTime();

// One collision pass on a stepped ring (no contacts); a fixed step takes two.
void BM_CollisionPass(benchmark::State& state) {
    World world;
    fillRing(world, static_cast<int>(state.range(0)));
    world.step();
    for (auto _ : state)
        benchmark::DoNotOptimize(world.collide());
}
BENCHMARK(BM_CollisionPass)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000)->Arg(5000);

// The energy in its parts, the momenta and their scales, as the graphs sample them; the
// potential's pairs are shared out as the gravity pass's are. `of step` is the time of one
// measure over the time of one fixed step of the same world, measured just before.
void BM_Measure(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int threads = threadsFor(state.range(1));
    World world;
    world.setThreadCount(threads);
    fillRing(world, n);
    const auto stepStart = std::chrono::steady_clock::now();
    constexpr int kSteps = 3;
    for (int k = 0; k < kSteps; ++k)
        world.step();
    const std::chrono::duration<double> stepTook = std::chrono::steady_clock::now() - stepStart;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.measure());
    state.counters["threads"] = threads;
    state.counters["of step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * stepTook.count() / kSteps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Measure)->Apply(threadArguments)->UseRealTime();

// A row of 64 bodies that overlap their neighbours, so that every step bounces 63 pairs; L = 1
// records them in a collision log (each pair stays one event, counted), L = 0 records nothing.
void BM_StepWithContacts(benchmark::State& state) {
    World world;
    world.gravitationalConstant = 1.0;
    world.mergeOnCollision = false;
    world.restitution = 1.0;
    for (int i = 0; i < 64; ++i) {
        Body* b = world.createBody();
        b->position = Vector(1.9 * i, 0.0, 0.0);
        b->velocity = Vector(0.0, (i % 2) ? 0.01 : -0.01, 0.0);
    }
    CollisionLog log;
    if (state.range(0) != 0)
        world.setCollisionLog(&log);
    for (auto _ : state)
        world.step();
    state.counters["events"] = static_cast<double>(log.events().size());
}
BENCHMARK(BM_StepWithContacts)->Arg(0)->Arg(1);

void BM_AdaptiveStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    fillRing(world, n);
    world.adaptiveTimeStepping = true;
    for (auto _ : state)
        stepRing(state, world, n);
}
BENCHMARK(BM_AdaptiveStep)->Arg(10)->Arg(100);

// The log line as it was formatted before, kept as the baseline.
void baselineAppend(std::string& out, double value, bool exact) {
    char buffer[512];
    const auto result =
        exact ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17)
              : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

std::string baselineLogLine(const World& world, bool exact) {
    std::string line;
    baselineAppend(line, world.elapsedTime, exact);
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        line += '\t';
        line += b.name;
        for (const Vector* v : {&b.position, &b.velocity, &b.acceleration})
            for (double c : {v->x, v->y, v->z}) {
                line += '\t';
                baselineAppend(line, c, exact);
            }
    }
    line += '\n';
    return line;
}

void fillFigureEight(World& world) {
    world.gravitationalConstant = 1.0;
    world.timeStep = 0.01;
    const double p[3][4] = {{0.97000436, -0.24308753, 0.466203685, 0.43236573},
                            {-0.97000436, 0.24308753, 0.466203685, 0.43236573},
                            {0.0, 0.0, -0.93240737, -0.86473146}};
    for (const auto& q : p) {
        Body* b = world.createBody();
        b->position = Vector(q[0], q[1], 0.0);
        b->velocity = Vector(q[2], q[3], 0.0);
        b->radius = 0.01;
    }
}

// Argument: 0 for "%f", 1 for "%.17g"; the second: 0 for the baseline formatter, 1 for ours.
void BM_ThreeBodyStepWithLog(benchmark::State& state) {
    const bool exact = state.range(0) == 1;
    const bool ours = state.range(1) == 1;
    World world;
    world.setThreadCount(1);
    fillFigureEight(world);
    std::size_t length = 0;
    for (auto _ : state) {
        world.step();
        const std::string line = ours
                                     ? logLine(world, exact ? LogNumbers::Exact : LogNumbers::Fixed)
                                     : baselineLogLine(world, exact);
        length += line.size();
    }
    benchmark::DoNotOptimize(length);
    state.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThreeBodyStepWithLog)->ArgsProduct({{0, 1}, {0, 1}});

} // namespace
