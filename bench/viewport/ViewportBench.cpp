// Time of one frame with 100, 1,000, 5,000 and 20,000 bodies, without traces and with the full
// default trace history, to show where drawing stops keeping up with 24 frames a second (41 ms),
// and with 100,000 and 250,000 bodies of a pixel or two, without traces.

#include "GravitasGL.h"
#include "ModalPause.h"
#include "Session.h"
#include "View.h"
#include "World.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <GL/gl.h>

#include <random>

using namespace gravitas;

namespace {
// Exposes the frame so that it can be timed without the window system's composition.
class BenchViewport : public GravitasGL {
public:
    using GravitasGL::GravitasGL;
    void drawOneFrame() {
        makeCurrent();
        paintGL();
        glFinish();
    }
};

void fill(World& world, int bodies, bool traces) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> coordinate(-500.0, 500.0);
    std::uniform_real_distribution<float> channel(0.2f, 1.0f);
    for (int i = 0; i < bodies; ++i) {
        Body* b = world.createBody();
        b->position = {coordinate(random), coordinate(random), coordinate(random)};
        b->velocity = {coordinate(random) / 50, coordinate(random) / 50, coordinate(random) / 50};
        b->radius = 4.0;
        b->color[0] = channel(random);
        b->color[1] = channel(random);
        b->color[2] = channel(random);
        b->traceEnabled = traces;
    }
    // Fill the whole trace history with points spread along the bodies' paths.
    while (traces && world.tracePoints->getCount() < world.traceHistoryPoints) {
        world.recordTraces();
        for (ListNode* n = world.bodies->getFirst(); n; n = n->next)
            bodyAt(n)->position += bodyAt(n)->velocity;
    }
}

void BM_Frame(benchmark::State& state) {
    Session session(timersPaused);
    fill(session.world(), static_cast<int>(state.range(0)), state.range(1) != 0);
    BenchViewport viewport(session, session.addView());
    viewport.redrawTimer()->stop();
    viewport.resize(800, 600);
    viewport.show();
    QApplication::processEvents();
    viewport.grabFramebuffer(); // sets GL up
    viewport.view()->cameraPosition = {0, 0, 2000};
    for (auto _ : state)
        viewport.drawOneFrame();
    state.counters["trace points"] = session.world().tracePoints->getCount();
}
BENCHMARK(BM_Frame)
    ->ArgNames({"bodies", "traces"})
    ->ArgsProduct({{100, 1000, 5000, 20000}, {0, 1}})
    ->Args({100000, 0})
    ->Args({250000, 0})
    ->Unit(benchmark::kMillisecond);

// A frame for a recording of a view the screen has just drawn: drawn again and read back
// (captureView, reading 0) or read back as shown (currentPicture, reading 1).
void BM_RecordingFrame(benchmark::State& state) {
    Session session(timersPaused);
    fill(session.world(), static_cast<int>(state.range(0)), false);
    BenchViewport viewport(session, session.addView());
    viewport.redrawTimer()->stop();
    viewport.resize(800, 600);
    viewport.show();
    QApplication::processEvents();
    viewport.grabFramebuffer();
    viewport.view()->cameraPosition = {0, 0, 2000};
    viewport.captureView();
    const bool read = state.range(1) != 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(read ? viewport.currentPicture() : viewport.captureView());
}
BENCHMARK(BM_RecordingFrame)
    ->ArgNames({"bodies", "reading"})
    ->ArgsProduct({{1000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
