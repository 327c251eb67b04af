// Saving, reading and loading a document of 10,000 bodies, through a file, as open and save do; and
// the memory a world of the largest size a document may have takes by itself, which peak_memory.sh
// compares with the peaks of loading and saving such a document.

#include "DocumentFormat.h"
#include "LoadedDocument.h"
#include "PropertyListFile.h"
#include "View.h"
#include "World.h"

#include "DocumentLimits.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace gravitas;

namespace {

constexpr int kBodies = 10000;

void fill(World& world) {
    for (int i = 0; i < kBodies; ++i) {
        Body* b = world.createBody();
        b->position = Vector(i * 1.1, -i / 3.0, 1e6 / (i + 1));
        b->velocity = Vector(0.1 * i, 0.2, -0.3 / (i + 1));
        b->mass = 1.0 + i;
        b->radius = 0.5 + i * 1e-4;
        b->color[0] = 0.1f;
        b->color[1] = 0.7f;
        b->color[2] = 1.0f / 3.0f;
    }
}

std::string benchPath() {
    return (std::filesystem::temp_directory_path() / "gravitas-bench-document.nbs").string();
}

void saveDocumentFile(benchmark::State& state) {
    World world;
    fill(world);
    View view(0);
    const std::string path = benchPath();
    for (auto _ : state) {
        Dictionary document;
        saveDocument(world, {&view}, {}, document);
        if (!writePropertyListFile(path, document).ok())
            state.SkipWithError("cannot write the document");
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
    std::filesystem::remove(path);
}
BENCHMARK(saveDocumentFile)->Unit(benchmark::kMillisecond);

void loadDocumentFile(benchmark::State& state) {
    const std::string path = benchPath();
    {
        World world;
        fill(world);
        View view(0);
        Dictionary document;
        saveDocument(world, {&view}, {}, document);
        if (!writePropertyListFile(path, document).ok()) {
            state.SkipWithError("cannot write the document");
            return;
        }
    }
    for (auto _ : state) {
        const PropertyListReadResult file = readPropertyListFile(path);
        if (!file.outcome.ok()) {
            state.SkipWithError(file.outcome.error().c_str());
            break;
        }
        World world;
        const LoadedDocument loaded = loadDocumentAndViews(file.dictionary, world);
        benchmark::DoNotOptimize(world.nextBodyId);
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
    std::filesystem::remove(path);
}
BENCHMARK(loadDocumentFile)->Unit(benchmark::kMillisecond);

// Reading alone, as the application's Open does before it loads: the file into a dictionary.
void readDocument(benchmark::State& state) {
    const std::string path = benchPath();
    {
        World world;
        fill(world);
        View view(0);
        Dictionary document;
        saveDocument(world, {&view}, {}, document);
        if (!writePropertyListFile(path, document).ok()) {
            state.SkipWithError("cannot write the document");
            return;
        }
    }
    for (auto _ : state) {
        const DocumentFileRead read = readDocumentFile(path);
        if (!read.outcome.ok()) {
            state.SkipWithError(read.outcome.error().c_str());
            break;
        }
        benchmark::DoNotOptimize(read.dictionary.size());
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
    std::filesystem::remove(path);
}
BENCHMARK(readDocument)->Unit(benchmark::kMillisecond);

// The heap a world of kMaxBodies default bodies holds, as counters (bytes in use before and after).
void worldOfMostBodies(benchmark::State& state) {
    double bytes = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        World world;
        for (int i = 0; i < kMaxBodies; ++i)
            world.createBody();
        bytes = double(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(world.nextBodyId);
    }
    state.counters["world_MB"] = bytes / 1e6;
    state.counters["bytes_per_body"] = bytes / kMaxBodies;
}
BENCHMARK(worldOfMostBodies)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
