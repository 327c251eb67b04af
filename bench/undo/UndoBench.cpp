// Deleting every body as an undo step, its undo and its redo, beside deleting them and making as
// many bodies again without undo; zeroing the total momentum as a step, undone and redone,
// beside zeroing it three times; measured in the same run: the steps must stay linear in the
// bodies, as the plain commands are.

#include "NameField.h"
#include "OrbitHelpers.h"
#include "Session.h"
#include "SessionState.h"
#include "UndoCommands.h"
#include "World.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <string>

using namespace gravitas;

namespace {

// A session whose body list is left out: the commands are measured, not the list's upkeep.
class BenchSession : public Session {
public:
    BenchSession() : Session([] { return false; }) { setBodyListener(nullptr); }
};

void fill(World& world, int n) {
    for (int i = 0; i < n; ++i) {
        Body& body = *world.createBody();
        body.position = Vector(i, 0.5 * i, -i);
        body.mass = 1.0 + i;
    }
}

// One round: delete all, undo, redo, undo; the world ends as it started.
void BM_DeleteAllUndoRedo(benchmark::State& state) {
    const int n = int(state.range(0));
    BenchSession session;
    fill(session.world(), n);
    QUndoStack stack;
    for (auto _ : state) {
        auto* command =
            new BodiesCommand(session, "Delete All Bodies", BodiesCommand::Kind::Deleted,
                              bodyEntries(session.world()));
        session.world().bodies->removeAll();
        stack.push(command);
        stack.undo();
        stack.redo();
        stack.undo();
        stack.clear();
    }
    state.counters["bodies/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same work without undo: delete all, make them again, twice.
void BM_DeleteAllPlain(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    fill(world, n);
    for (auto _ : state) {
        for (int round = 0; round < 2; ++round) {
            world.bodies->removeAll();
            fill(world, n);
        }
    }
    state.counters["bodies/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The step records every body before and after and finds each again for undo and redo.
void BM_ZeroMomentumUndoRedo(benchmark::State& state) {
    const int n = int(state.range(0));
    BenchSession session;
    fill(session.world(), n);
    QUndoStack stack;
    for (auto _ : state) {
        bodyAt(session.world().bodies->getFirst())->velocity.x += 1.0;
        const PendingEdit edit = beginBodiesEdit(session, "Zero Total Momentum");
        zeroTotalMomentum(session.world());
        stack.push(edit().release());
        stack.undo();
        stack.redo();
        stack.clear();
    }
    state.counters["bodies/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ZeroMomentumPlain(benchmark::State& state) {
    const int n = int(state.range(0));
    World world;
    fill(world, n);
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            bodyAt(world.bodies->getFirst())->velocity.x += 1.0;
            zeroTotalMomentum(world);
        }
    }
    state.counters["bodies/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DeleteAllUndoRedo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAllPlain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroMomentumUndoRedo)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroMomentumPlain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
