// gravitas_bench_session: starts the application as a user does, opens a document, runs it (or
// leaves it stopped) for a fixed time under the current display and reports what the user feels:
// frames and steps a second, the CPU taken, the longest stall of the event loop, the time each
// menu takes to open, a click's pick, Stop and Quit, and the batch runner's step rate on the same
// document.

#include "Controller.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "InstallPalettes.h"
#include "MainWindow.h"
#include "QtDialogs.h"
#include "RunGravitas.h"
#include "RunLoop.h"
#include "Session.h"
#include "World.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace gravitas;

namespace {
constexpr const char* kUsage =
    "usage: gravitas_bench_session [--seconds S] [--stopped] [--graphs] [--no-batch] [--views N]\n"
    "       [--minimised] DOCUMENT.nbs\n"
    "With --minimised, the run goes on for S seconds more with the view windows minimised and\n"
    "S more with the main window minimised, and their CPU is printed beside the shown views'.\n"
    "With --views, N - 1 views are added by View > New View after opening, and the resident\n"
    "memory is printed after opening, after the views and after the run.\n"
    "Runs DOCUMENT in the application for S seconds (default 10), or leaves it stopped with\n"
    "--stopped, with the Graphs palette open when --graphs is given, and prints the time until\n"
    "the document is shown and until its energy is, frames/s, steps/s, CPU, the worst lateness\n"
    "of a 10 ms timer, the graphs' samples/s, the time each menu takes to open, a click's pick,\n"
    "the time Stop and Quit take, and (unless --no-batch) gravitas-run's steps/s on the same\n"
    "document.\n";

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::uint64_t framesDrawn(const Controller& controller) {
    std::uint64_t frames = 0;
    for (const GravitasGLWindowController* window : controller.viewWindows().all())
        frames += window->AGLview()->frameCount();
    return frames;
}

// VmRSS of /proc/self/status.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return -1.0;
}

// Runs the event loop until the condition holds, looking every millisecond, without spinning;
// false after the timeout.
bool processUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    bool held = condition();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        held = condition();
        if (held || clock.elapsed() > timeoutMs)
            loop.quit();
    });
    if (!held) {
        poll.start(1);
        loop.exec();
    }
    return held;
}

// The time from asking the event loop for a zero-delay timer until it fires: how long the loop
// takes to answer after what came before.
double millisecondsUntilTheLoopAnswers() {
    QElapsedTimer clock;
    clock.start();
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    processUntil([&fired] { return fired; }, 600000);
    return clock.nsecsElapsed() / 1e6;
}

// Records the longest gap between the firings of a 10 ms timer beyond its interval: the worst
// lateness of the UI thread.
class StallMonitor {
public:
    StallMonitor() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const double ms = clock_.nsecsElapsed() / 1e6;
            clock_.restart();
            longest_ = std::max(longest_, ms - kIntervalMs);
        });
        clock_.start();
        timer_.start(kIntervalMs);
    }
    double longestMs() const { return longest_; }

private:
    static constexpr int kIntervalMs = 10;
    QTimer timer_;
    QElapsedTimer clock_;
    double longest_ = 0.0;
};

// Opens the menu as a click on its title does and times it until its first paint is done.
double millisecondsToOpen(QMenu* menu, const QPoint& at) {
    struct PaintSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                seen = true;
            return false;
        }
    } paint;
    menu->installEventFilter(&paint);
    QElapsedTimer clock;
    clock.start();
    menu->popup(at);
    processUntil([&paint] { return paint.seen; }, 600000);
    QApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    menu->removeEventFilter(&paint);
    menu->hide();
    QApplication::processEvents();
    return ms;
}

// gravitas-run's steps a second on the document, its log sent to /dev/null.
double batchStepsPerSecond(const char* document, long steps) {
    const std::string command = std::string("'") + GRAVITAS_RUN + "' --steps " +
                                std::to_string(steps) + " '" + document + "' >/dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        return -1.0;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return steps / took.count();
}
} // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    bool stopped = false;
    bool graphs = false;
    bool batch = true;
    bool minimised = false;
    int views = 0;
    const char* document = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--stopped") == 0)
            stopped = true;
        else if (std::strcmp(argv[i], "--graphs") == 0)
            graphs = true;
        else if (std::strcmp(argv[i], "--no-batch") == 0)
            batch = false;
        else if (std::strcmp(argv[i], "--minimised") == 0)
            minimised = true;
        else if (std::strcmp(argv[i], "--views") == 0 && i + 1 < argc)
            views = std::atoi(argv[++i]);
        else if (argv[i][0] != '-' && !document)
            document = argv[i];
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (!document || !(seconds > 0.0)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const char* lpThreads = std::getenv("LP_NUM_THREADS");
    std::printf("document\t%s\nLP_NUM_THREADS\t%s\n", document,
                lpThreads ? lpThreads : "unset (llvmpipe's default)");

    // The defaults, whatever the user's settings hold (a thread count among them).
    const QTemporaryDir settings;
    setenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()).constData(), 1);
    int qtArgc = 1;
    const std::unique_ptr<QApplication> app = makeApplication(qtArgc, argv);
    QtDialogs dialogs;
    auto owned = std::make_unique<Controller>(dialogs);
    Controller& controller = *owned;
    dialogs.setParent(controller.mainWindow());
    installPalettes(controller);
    if (!controller.applicationDidFinishLaunching())
        return 1;
    millisecondsUntilTheLoopAnswers();

    QElapsedTimer openClock;
    openClock.start();
    if (!controller.openFile(QString::fromLocal8Bit(document)))
        return 1;
    millisecondsUntilTheLoopAnswers();
    std::printf("open (until the loop answers)\t%.0f ms\n", openClock.nsecsElapsed() / 1e6);
    processUntil([&controller] { return framesDrawn(controller) > 0; }, 600000);
    std::printf("open (until the bodies are drawn)\t%.0f ms\n", openClock.nsecsElapsed() / 1e6);
    std::printf("bodies\t%d\n", controller.session().world().bodies->getCount());
    {
        // The energy comes off the UI thread; the loop answers meanwhile.
        StallMonitor whileMeasuring;
        processUntil([&controller] { return controller.session().worldTotals().has_value(); },
                     600000);
        std::printf("energy shown\t%.0f ms after opening (worst lateness meanwhile %.0f ms)\n",
                    openClock.nsecsElapsed() / 1e6, whileMeasuring.longestMs());
    }

    if (views > 0) {
        std::printf("resident memory, 1 view\t%.1f MB\n", residentMegabytes());
        for (int i = 1; i < views; ++i)
            controller.newView();
        processUntil(
            [&controller, views] { return framesDrawn(controller) >= std::uint64_t(views); },
            600000);
        std::printf("resident memory, %d views\t%.1f MB\n", views, residentMegabytes());
    }
    if (graphs)
        controller.paletteWindows().toggle(PaletteWindows::Palette::Graphs);
    if (!stopped) {
        controller.edit(); // leave design mode
        controller.session().run();
    }
    // Settle into the run before measuring.
    processUntil([] { return false; }, 1000);
    const World& world = controller.session().world();
    struct Phase {
        double wall, steps, framesPerSecond, cores;
    };
    // Runs the event loop for the given seconds and measures what it did.
    const auto measure = [&] {
        const double startElapsed = world.elapsedTime;
        const std::uint64_t startFrames = framesDrawn(controller);
        const double startCpu = cpuSeconds();
        QElapsedTimer clock;
        clock.start();
        processUntil([&clock, seconds] { return clock.elapsed() >= seconds * 1000.0; },
                     int(seconds * 1000.0) + 1000);
        const double wall = clock.nsecsElapsed() / 1e9;
        return Phase{wall, (world.elapsedTime - startElapsed) / world.timeStep,
                     (framesDrawn(controller) - startFrames) / wall,
                     (cpuSeconds() - startCpu) / wall};
    };
    const std::uint64_t startSamples = controller.session().runMonitor().sampleCount();
    StallMonitor stalls;
    const Phase shown = measure();
    const double steps = shown.steps;
    const double wall = shown.wall;
    std::printf("state\t%s\nseconds\t%.1f\n", stopped ? "stopped" : "running", wall);
    std::printf("Graphs palette\t%s\n",
                controller.paletteWindows().visible(PaletteWindows::Palette::Graphs) ? "open"
                                                                                     : "closed");
    std::printf("graph samples/s\t%.1f\n",
                (controller.session().runMonitor().sampleCount() - startSamples) / wall);
    std::printf("frames/s\t%.1f\n", shown.framesPerSecond);
    std::printf("steps/s\t%.1f\n", steps / wall);
    std::printf("CPU (cores)\t%.2f\n", shown.cores);
    std::printf("longest stall\t%.0f ms\n", stalls.longestMs());
    if (minimised) {
        // The same time again with the view windows minimised in the main window, then with the
        // main window minimised; the CPU beside that of the shown views.
        const auto hidden = [&](const char* what, const std::function<void(bool)>& minimise) {
            minimise(true);
            processUntil([] { return false; }, 1000);
            const Phase phase = measure();
            minimise(false);
            std::printf("%s: frames/s\t%.1f\n%s: steps/s\t%.1f\n", what, phase.framesPerSecond,
                        what, phase.steps / phase.wall);
            std::printf("%s: CPU (cores)\t%.2f (%.2f of the shown views')\n", what, phase.cores,
                        phase.cores / shown.cores);
        };
        hidden("view windows minimised", [&controller](bool on) {
            for (GravitasGLWindowController* window : controller.viewWindows().all())
                on ? window->showMinimized() : window->showNormal();
        });
        hidden("main window minimised", [&controller](bool on) {
            on ? controller.mainWindow()->showMinimized() : controller.mainWindow()->showNormal();
        });
        // A minimised view window's frame counts as a change of the document: Quit would ask.
        controller.modifiedState().markSaved();
    }
    if (views > 0)
        std::printf("resident memory after the run\t%.1f MB\n", residentMegabytes());

    // Menus are opened as a click on their titles does.
    QMenuBar* bar = controller.mainWindow()->menuBar();
    for (QAction* title : bar->actions()) {
        if (QMenu* menu = title->menu()) {
            const QPoint at = bar->mapToGlobal(bar->actionGeometry(title).bottomLeft());
            std::printf("menu %s\t%.0f ms\n", qPrintable(menu->title().remove('&')),
                        millisecondsToOpen(menu, at));
        }
    }
    // A click in the middle of the main view, as the mouse gives it: its pick.
    if (GravitasGLWindowController* window = controller.viewWindows().all().empty()
                                                 ? nullptr
                                                 : controller.viewWindows().all().front()) {
        GravitasGL* view = window->AGLview();
        const QPointF centre(view->width() / 2.0, view->height() / 2.0);
        QElapsedTimer clickClock;
        clickClock.start();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, centre, view->mapToGlobal(centre), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        }
        std::printf("click (pick)\t%.1f ms\n", clickClock.nsecsElapsed() / 1e6);
    }
    // Stop abandons a step in progress: the time until it returns.
    QElapsedTimer stopClock;
    stopClock.start();
    controller.session().stop();
    std::printf("stop\t%.1f ms\n", stopClock.nsecsElapsed() / 1e6);
    if (!stopped) {
        // Stopped, the accelerations and the energy of the state it stopped at are computed.
        controller.session().runLoop().refreshAccelerations();
        controller.session().worldTotals();
    }
    // Quit, as the menu does (the document is not modified: no question), with what is still
    // being computed abandoned; the controller's end included.
    QElapsedTimer quitClock;
    quitClock.start();
    controller.mainWindow()->close();
    QApplication::processEvents();
    dialogs.setParent(nullptr);
    owned.reset();
    std::printf("quit (window closed, application ended)\t%.1f ms\n",
                quitClock.nsecsElapsed() / 1e6);
    if (!batch)
        return 0;

    // Enough steps for a second or so at the application's rate, at least 5.
    const long batchSteps = std::max(5L, long(steps / wall));
    std::printf("gravitas-run steps/s\t%.1f\n", batchStepsPerSecond(document, batchSteps));
    return 0;
}
