// gravitas_bench_app: the application's commands that remove or replace every body, on N bodies
// in design mode with one view window and the view and body palettes shown: Delete All Bodies and
// its undo, Reset and its undo, Revert to Design, New Simulation, Open of an N-body document
// (over N bodies) and leaving design mode. Removing and replacing must stay linear in the bodies.
// Run it under an X server (xvfb-run) with GALLIUM_DRIVER=llvmpipe.

#include "BodyListener.h"
#include "Controller.h"
#include "DocumentFormat.h"
#include "InstallPalettes.h"
#include "MainWindow.h"
#include "NameField.h"
#include "RunGravitas.h"
#include "View.h"
#include "World.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

using namespace gravitas;

namespace {

// Answers every question as a user who goes on would: "Don't Save" where asked to save first,
// else the first button; no panel is answered.
class GoOnDialogs : public Dialogs {
public:
    int alert(const QString&, const QString&, const QStringList& buttons) override {
        return std::max(0, int(buttons.indexOf(QObject::tr("Don't Save"))));
    }
    std::optional<OpenPanelAnswer> openDocumentPanel() override { return std::nullopt; }
    std::optional<SavePanelAnswer> saveDocumentPanel() override { return std::nullopt; }
    std::optional<QString> saveFilePanel(const QString&, const QString&, const QStringList&,
                                         const QStringList&, FileKind) override {
        return std::nullopt;
    }
    std::optional<QString> openFilePanel(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> folderPanel(const QString&) override { return std::nullopt; }
    bool printDialog(QPrinter&) override { return false; }
    std::optional<Preferences> preferencesDialog(const Preferences&) override {
        return std::nullopt;
    }
    std::optional<gravitas::GeneratorSettings>
    generateDialog(const gravitas::GeneratorSettings&) override {
        return std::nullopt;
    }
    std::optional<MovieChoice> movieDialog(const MovieChoice&) override { return std::nullopt; }
    std::optional<int> chooseItem(const QString&, const QString&, const QStringList&,
                                  int) override {
        return std::nullopt;
    }
};

Controller* gController = nullptr;
QTemporaryDir* gFolder = nullptr;

// Runs the event loop until a zero-delay timer asked for now fires: what came before is done.
void untilTheLoopAnswers() {
    bool fired = false;
    QTimer::singleShot(0, [&fired] { fired = true; });
    while (!fired)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A fresh untitled simulation in design mode with one view window and n bodies; not modified.
void startWith(int n) {
    Controller& c = *gController;
    c.newProgram();
    for (int i = 0; i < n; ++i) {
        Body& body = *c.session().world().createBody();
        body.position = Vector(i % 100, (i / 100) % 100, i / 10000) * 10.0;
        body.radius = 1.0;
    }
    c.session().noteChange();
    c.session().clearUndoStack();
    c.modifiedState().markSaved();
    untilTheLoopAnswers();
}

// An n-body document whose bodies have names of their own, so that opening renames each.
QString documentOf(int n) {
    const QString path = gFolder->filePath(QString("bodies-%1.nbs").arg(n));
    if (QDir().exists(path))
        return path;
    BodyListener* listener = bodyListener();
    setBodyListener(nullptr);
    {
        World world;
        for (int i = 0; i < n; ++i) {
            Body& body = *world.createBody();
            body.position = Vector(i % 100, (i / 100) % 100, i / 10000) * 10.0;
            body.radius = 1.0;
            setNameField(body.name, "Star " + std::to_string(i));
        }
        View view(0);
        if (!writeDocumentFile(path.toStdString(), world, {&view}, DocumentSections{}).ok())
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    }
    setBodyListener(listener);
    return path;
}

// Times `command` on the state `prepare` makes, once per iteration, with the events it posted
// (deferred deletions among them). The refreshes that follow on the palettes' and the run loop's
// timers are not timed: the energy and the accelerations are computed again after any change,
// in O(N^2).
void timeCommand(benchmark::State& state, const std::function<void(int)>& prepare,
                 const std::function<void()>& command) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        prepare(n);
        const auto start = std::chrono::steady_clock::now();
        command();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        untilTheLoopAnswers();
    }
    state.counters["bodies"] = double(gController->session().world().bodies->getCount());
}

void BM_DeleteAll(benchmark::State& state) {
    timeCommand(state, startWith, [] { gController->deleteAllBodies(); });
}

void BM_UndoDeleteAll(benchmark::State& state) {
    timeCommand(
        state,
        [](int n) {
            startWith(n);
            gController->deleteAllBodies();
            untilTheLoopAnswers();
        },
        [] { gController->session().undoStack().undo(); });
}

void BM_Reset(benchmark::State& state) {
    timeCommand(state, startWith, [] { gController->resetSimFromMenu(); });
}

void BM_Revert(benchmark::State& state) {
    timeCommand(
        state,
        [](int n) {
            startWith(n);
            gController->edit(); // leaves design mode, which keeps the design
            untilTheLoopAnswers();
        },
        [] { gController->revertSim(); });
}

void BM_New(benchmark::State& state) {
    timeCommand(state, startWith, [] { gController->menuNew(); });
}

void BM_Open(benchmark::State& state) {
    const QString path = documentOf(int(state.range(0)));
    timeCommand(state, startWith, [&path] { gController->openFile(path); });
}

void BM_UndoReset(benchmark::State& state) {
    timeCommand(
        state,
        [](int n) {
            startWith(n);
            gController->resetSimFromMenu();
            untilTheLoopAnswers();
        },
        [] { gController->session().undoStack().undo(); });
}

// Leaving design mode, as Space in a view does before it runs.
void BM_LeaveDesignMode(benchmark::State& state) {
    timeCommand(state, startWith, [] { gController->edit(); });
}

// Three rounds of 10,000 bodies, two of 100,000 (the quadratic code took minutes).
void registerBenchmarks() {
    const struct {
        const char* name;
        void (*run)(benchmark::State&);
    } flows[] = {{"BM_DeleteAll", BM_DeleteAll}, {"BM_UndoDeleteAll", BM_UndoDeleteAll},
                 {"BM_Reset", BM_Reset},         {"BM_UndoReset", BM_UndoReset},
                 {"BM_Revert", BM_Revert},       {"BM_New", BM_New},
                 {"BM_Open", BM_Open},           {"BM_LeaveDesignMode", BM_LeaveDesignMode}};
    for (const auto& flow : flows)
        for (const auto& [bodies, rounds] : {std::pair(10000, 3), std::pair(100000, 2)})
            benchmark::RegisterBenchmark(flow.name, flow.run)
                ->Arg(bodies)
                ->Iterations(rounds)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    // The defaults, whatever the user's settings hold.
    QTemporaryDir folder;
    gFolder = &folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    int qtArgc = 1;
    const std::unique_ptr<QApplication> app = makeApplication(qtArgc, argv);
    GoOnDialogs dialogs;
    Controller controller(dialogs);
    installPalettes(controller);
    if (!controller.applicationDidFinishLaunching())
        return 1;
    // The simulation palette shows the energy, computed again after each change in O(N^2) on
    // one thread: most of a minute at 100,000 bodies between the iterations.
    if (controller.paletteWindows().visible(PaletteWindows::Palette::Simulation))
        controller.paletteWindows().toggle(PaletteWindows::Palette::Simulation);
    gController = &controller;
    untilTheLoopAnswers();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
