// How fast a recording takes frames: the wall-time mode needs 30 a second, or it drops frames.
#include "MovieRecorder.h"

#include <QPainter>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdlib.h>
#include <vector>

namespace {

constexpr int kFrames = 60;

// A body moving across a black view, as a simple scene gives.
std::vector<QImage> orbitFrames(QSize size) {
    std::vector<QImage> frames;
    for (int i = 0; i < kFrames; ++i) {
        QImage image(size, QImage::Format_RGB888);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(230, 20, 20));
        // The centre goes from 10/80 to 69/80 of the width. At 1280 by 720 that is x 160 to 1104
        // with radius 60, so the whole disc stays in view.
        const int r = size.height() / 12;
        painter.drawEllipse(QPoint(size.width() * (i + 10) / (kFrames + 20), size.height() / 2), r,
                            r);
        // The painter is still active on the image, so Qt makes this copy a deep one.
        frames.push_back(image);
    }
    return frames;
}

// Args: the format (0 MP4, 1 PNG frames) and the width (16:9).
void BM_RecordFrames(benchmark::State& state) {
    const bool mp4 = state.range(0) == 0;
    // Integer division gives 1280 by 720 and 1920 by 1080.
    const QSize size(int(state.range(1)), int(state.range(1)) * 9 / 16);
    // Drawn once ahead of the loop, so painting the frames is not timed.
    const std::vector<QImage> frames = orbitFrames(size);
    // Not const, because mkdtemp writes the name it chose over the X characters in place.
    std::string folder =
        (std::filesystem::temp_directory_path() / "gravitas-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    for (auto _ : state) {
        MovieSettings settings;
        settings.format = mp4 ? MovieSettings::Format::Mp4 : MovieSettings::Format::PngSequence;
        settings.path = folder + (mp4 ? "/movie.mp4" : "/frames");
        settings.size = size;
        // The counters below take kFrames per iteration as recorded, which a dropped frame would
        // make untrue.
        settings.whenFull = FrameQueue::WhenFull::Wait;
        gravitas::FileOutcome recorded;
        std::unique_ptr<MovieRecorder> recorder = MovieRecorder::start(settings, recorded);
        if (!recorder) {
            state.SkipWithError(recorded.error().c_str());
            break;
        }
        for (const QImage& frame : frames)
            recorder->addFrame(frame);
        // Timed together with addFrame, so whatever work is left for the end counts in the rate.
        recorded = recorder->finish();
        if (!recorded.ok()) {
            state.SkipWithError(recorded.error().c_str());
            break;
        }
        // Deleting the output is not timed, and the next iteration finds the path unused.
        // remove_all handles both the single movie file and a folder of frames.
        state.PauseTiming();
        std::filesystem::remove_all(settings.path);
        state.ResumeTiming();
    }
    // Also clears what an iteration that broke off on an error left behind.
    std::filesystem::remove_all(folder);
    // kIsRate divides by the elapsed time: 10 iterations in 4 s are 600 frames, so 150 frames/s
    // and 5 for "of 30/s", where 1 just keeps up.
    const double frameCount = double(kFrames) * double(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(frameCount, benchmark::Counter::kIsRate);
    state.counters["of 30/s"] = benchmark::Counter(frameCount / 30.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordFrames)
    ->ArgsProduct({{0, 1}, {1280, 1920}})
    ->ArgNames({"format", "width"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
