// One frame of the Graphs palette's chart with N points per line and L lines (the energy graph
// has three): new points handed over, the axes fitted, the chart drawn into an image the size of
// the palette's graph. The graphs refresh at most 24 times a second (41 ms a frame).

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_ChartFrame(benchmark::State& state) {
    const int points = static_cast<int>(state.range(0));
    const int lines = static_cast<int>(state.range(1));
    QChartView view;
    view.resize(600, 360);
    view.setRenderHint(QPainter::Antialiasing, false);
    QChart* chart = view.chart();
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    QList<QLineSeries*> series;
    for (int l = 0; l < lines; ++l) {
        auto* s = new QLineSeries;
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        series.push_back(s);
    }
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int l = 0; l < lines; ++l) {
            QList<QPointF> data;
            data.reserve(points);
            for (int i = 0; i < points; ++i)
                data.push_back({double(i), std::sin(0.001 * i * (l + 1) + frame) + l});
            series[l]->replace(data);
        }
        x->setRange(0, points);
        y->setRange(-1, lines);
        QPainter painter(&image);
        view.render(&painter);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChartFrame)
    ->ArgsProduct({{1000, 10000}, {1, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
