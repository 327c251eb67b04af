#include "Controller.h"

#include "BodyMenu.h"
#include "DocumentLimits.h"
#include "EditingShortcutFilter.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "LogLine.h"
#include "MainWindow.h"
#include "Menus.h"
#include "ModalPause.h"
#include "MovieRecording.h"
#include "PaletteDock.h"
#include "PaletteWindows.h"
#include "RunLoop.h"
#include "TimerGuard.h"
#include "View.h"
#include "ViewWindows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QUndoStack>
#include <QUndoView>

#include <chrono>

using namespace gravitas;

using Palette = PaletteWindows::Palette;

Controller::Controller(Dialogs& dialogs)
    : dialogs_(dialogs), w_(std::make_unique<World>()), mainWindow_(new MainWindow) {
    editState_.reserve(10);
    undoStack_ = new QUndoStack(this);
    // The limit can be set only while the stack is empty.
    undoStack_->setUndoLimit(kUndoLimit);
    connect(undoStack_, &QUndoStack::cleanChanged, &modified_, &ModifiedState::setUndoClean);
    menus_ = buildMenus(*mainWindow_->menuBar(), *this);
    movie_ = new MovieRecording([this] { return mainViewport(); }, *mainWindow_->statusBar(), this);
    connect(movie_, &MovieRecording::failed, this, [this](const QString& error) {
        recordingEnded();
        reportRecordingFailure(FileOutcome::failure(error.toStdString()));
    });
    bodyMenu_ = new BodyMenu(menus_.menuBody, menus_.menuBodySpacer, menus_.menuMoreBodies, this);
    connect(bodyMenu_, &BodyMenu::itemTriggered, this, &Controller::selectBodyFromMenu);
    connect(mainWindow_.get(), &MainWindow::fileDropped, this, &Controller::openDroppedFile);
    connect(mainWindow_.get(), &MainWindow::closeRequested, this, [this](QCloseEvent* event) {
        if (!confirmDiscard()) {
            event->ignore();
            return;
        }
        saveWindowLayout();
        QCoreApplication::quit();
    });
    connect(&modified_, &ModifiedState::modifiedChanged, mainWindow_.get(),
            &MainWindow::setDocumentModified);
    updateWindowTitle();
    syncRecentMenu();
    // The run loop's copy of the world starts its threads on its worker: the note comes over to
    // the UI thread.
    w_->setThreadShortfallHandler([this](int started, int asked) {
        QMetaObject::invokeMethod(
            this, [this, started, asked] { logThreadShortfall(started, asked); },
            Qt::QueuedConnection);
    });
    applyPreferences();
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        auto* view = qobject_cast<GravitasGLWindowController*>(window);
        if (view && view != viewWindows_.main() && viewWindows_.all().contains(view))
            viewWindowBecameMain(view);
    });

    paletteWindows_ = new PaletteWindows(*mainWindow_,
                                         {menus_.menuSimPalette, menus_.menuViewPalette,
                                          menus_.menuBodyInfoPalette, menus_.menuSimOutput,
                                          menus_.menuUndoHistory, menus_.menuGraphsPalette},
                                         this);

    auto* history = undoHistory_ = new QUndoView(undoStack_);
    history->setObjectName("undoHistory");
    history->setEmptyLabel(tr("<nothing done yet>"));
    history->setMinimumSize(history->fontMetrics().averageCharWidth() * 36,
                            history->fontMetrics().height() * 12);
    paletteWindows_->dock(Palette::Undo)->setWidget(history);

    runLoop_ = std::make_unique<RunLoop>(*this, nullptr);
    runLoop_->setLogWanted([this] { return palettes_.text && palettes_.text->wantsText(); });
    runLoop_->setMonitor(&monitor_, [this] { return editCount() != editsAtLastStep_; });
    connect(runLoop_.get(), &RunLoop::stepped, this, &Controller::worldStepped);
    connect(runLoop_.get(), &RunLoop::stoppedAtCollision, this, &Controller::stopSim);
    connect(runLoop_.get(), &RunLoop::longStep, this, [this](int seconds) {
        mainWindow_->showStatus(seconds > 0
                                    ? tr("Running: a step in progress for %1 s").arg(seconds)
                                : running() ? tr("Running")
                                            : tr("Stopped"));
    });

    qApp->installEventFilter(new EditingShortcutFilter(this));
    togglePrintEtcEnabled(false);
    setBodyListEnabled(false);
    setBodyListener(this);
    w_->setCollisionLog(&monitor_.collisions());
}

Controller::~Controller() {
    // Quitting during a long step abandons it.
    runLoop_->stop();
    setBodyListener(nullptr);
    // Finished while the views it records still stand.
    delete movie_;
    palettes_ = {};
    disconnect(mdiArea(), nullptr, this, nullptr);
    mainWindow_.reset();
    delete splash_;
}

void Controller::setPalettes(const PaletteHooks& palettes) {
    palettes_ = palettes;
    paletteWindows_->setPalettes(palettes);
}

bool Controller::running() const {
    return runLoop_->running();
}

QMdiArea* Controller::mdiArea() const {
    return mainWindow_->mdiArea();
}

GravitasGL* Controller::mainViewport() const {
    return viewWindows_.main() ? viewWindows_.main()->AGLview() : nullptr;
}

View* Controller::mainView() {
    return viewWindows_.main() ? viewWindows_.main()->AGLview()->view() : nullptr;
}

const View* Controller::mainView() const {
    return viewWindows_.main() ? viewWindows_.main()->AGLview()->view() : nullptr;
}

QDockWidget* Controller::simPaletteDock() const {
    return paletteWindows_->dock(Palette::Simulation);
}
QDockWidget* Controller::viewPaletteDock() const {
    return paletteWindows_->dock(Palette::View);
}
QDockWidget* Controller::bodyPaletteDock() const {
    return paletteWindows_->dock(Palette::Body);
}
QDockWidget* Controller::textPaletteDock() const {
    return paletteWindows_->dock(Palette::Text);
}
QDockWidget* Controller::undoPaletteDock() const {
    return paletteWindows_->dock(Palette::Undo);
}
bool Controller::simPaletteVisible() const {
    return paletteWindows_->visible(Palette::Simulation);
}
bool Controller::viewPaletteVisible() const {
    return paletteWindows_->visible(Palette::View);
}
bool Controller::bodyPaletteVisible() const {
    return paletteWindows_->visible(Palette::Body);
}
bool Controller::textPaletteVisible() const {
    return paletteWindows_->visible(Palette::Text);
}
bool Controller::undoPaletteVisible() const {
    return paletteWindows_->visible(Palette::Undo);
}
QDockWidget* Controller::graphsPaletteDock() const {
    return paletteWindows_->dock(Palette::Graphs);
}
bool Controller::graphsPaletteVisible() const {
    return paletteWindows_->visible(Palette::Graphs);
}

// --- Run loop

void Controller::editWorld(const std::function<void(World&)>& change) {
    runLoop_->edit(change);
}

std::optional<WorldTotals> Controller::worldTotals() {
    return runLoop_->totals();
}

bool Controller::accelerationsPending() const {
    return runLoop_->accelerationsPending();
}

void Controller::setWorldSpeed(float milliseconds) {
    runLoop_->setWorldSpeed(milliseconds);
}

void Controller::setUpdateTimerWithSpeed(float milliseconds) {
    runLoop_->setUpdateTimerWithSpeed(milliseconds);
}

void Controller::runSim() {
    runLoop_->run();
    undoHistory_->setEnabled(false);
    menus_.menuSimStep->setEnabled(false);
    menus_.menuSimRun->setChecked(true);
    simControlsChanged();
}

void Controller::stopSim() {
    runLoop_->stop();
    undoHistory_->setEnabled(true);
    // Stepping stays disabled in design mode.
    menus_.menuSimStep->setEnabled(!editing_);
    menus_.menuSimRun->setChecked(false);
    simControlsChanged();
}

void Controller::toggleSim() {
    if (running())
        stopSim();
    else
        runSim();
}

void Controller::stepSim() {
    editWorld([this](World& world) {
        // An edit since the last step (or a run that never left design mode) moves the base the
        // drifts are measured from.
        if (!monitor_.hasBase())
            monitor_.startRun(world);
        else if (editCount() != editsAtLastStep_)
            monitor_.rebase(world);
        const std::size_t eventsBefore = monitor_.collisions().events().size();
        const auto start = std::chrono::steady_clock::now();
        world.step();
        const auto end = std::chrono::steady_clock::now();
        noteChange();
        ++ownChanges_;
        monitor_.afterStep(world, std::chrono::duration<double>(end.time_since_epoch()).count(),
                           std::chrono::duration<double>(end - start).count());
        const std::vector<CollisionEvent>& events = monitor_.collisions().events();
        std::string lines;
        if (palettes_.text && palettes_.text->wantsText()) {
            lines = logLine(world);
            for (std::size_t i = eventsBefore; i < events.size(); ++i)
                lines += eventLine(events[i]);
        }
        worldStepped(lines, 1);
    });
}

void Controller::worldStepped(const std::string& lines, int steps) {
    liveStateMoved();
    if (steps > 0)
        editsAtLastStep_ = editCount();
    if (monitor_.sampleCount() != samplesShown_) {
        samplesShown_ = monitor_.sampleCount();
        showConservation();
    }
    if (!lines.empty() && palettes_.text && palettes_.text->wantsText())
        palettes_.text->writeLines(lines);
    for (int i = 0; i < steps; ++i)
        movie_->simulationStepped();
}

std::uint64_t Controller::editCount() const {
    return changeCount() - ownChanges_ - runLoop_->ownChanges();
}

void Controller::showConservation() {
    if (editing_)
        mainWindow_->showConservation(std::nullopt);
    else
        mainWindow_->showConservation(monitor_.drifts().energy);
}

void Controller::getAccelerations() {
    runLoop_->refreshAccelerations();
}

void Controller::simControlsChanged() {
    if (palettes_.simulation)
        palettes_.simulation->setControlsState();
    mainWindow_->showStatus(editing_    ? tr("Design mode")
                            : running() ? tr("Running")
                                        : tr("Stopped"));
}

// --- Body list

void Controller::worldCreateBody(Body& body) {
    bodyMenu_->append(body.name);
    noteChange();
}

void Controller::worldDeleteBody(Body& body) {
    if (bodyMenu_->remove(body.name))
        noteChange();
}

void Controller::worldRenameBody(Body& body, std::string_view newName) {
    // The stored name may be cut to the field; the item takes the name as stored.
    const bool renamed = bodyMenu_->retitle(body.name, [&body, newName] {
        setNameField(body.name, newName);
        return std::string(body.name);
    });
    if (renamed)
        noteChange();
}

QList<QAction*> Controller::bodyListItems() {
    return bodyMenu_->items();
}

const std::vector<std::string>& Controller::bodyList() const {
    return bodyMenu_->titles();
}

std::uint64_t Controller::bodyListRevision() const {
    return bodyMenu_->revision();
}

void Controller::selectBodyFromMenu(QAction* item) {
    selectBodyNamed(item->data().toByteArray().toStdString());
}

void Controller::selectBodyNamed(const std::string& title) {
    const Body* body = w_->findBodyNamed(title.c_str());
    if (body && viewWindows_.main()) {
        mainView()->selectedBodyId = body->bodyId;
        noteChange();
    }
}

void Controller::showBodyList() {
    if (!bodyPaletteVisible())
        showBodyPaletteFromMenu();
    QDockWidget* dock = bodyPaletteDock();
    dock->raise();
    dock->activateWindow();
    emit bodyListRequested();
}

void Controller::setBodyListEnabled(bool enabled) {
    bodyMenu_->setEnabled(enabled);
}

// --- Menus

void Controller::togglePrintEtcEnabled(bool enabled) {
    for (QAction* item :
         {menus_.menuFilePrint, menus_.menuExportView, menus_.menuDeleteThis, menus_.menuPanDown,
          menus_.menuPanLeft, menus_.menuPanRight, menus_.menuPanUp, menus_.menuSelectNext,
          menus_.menuSelectPrev, menus_.menuZin, menus_.menuZout, menus_.menuFrameAll,
          menus_.menuCircularOrbit})
        item->setEnabled(enabled);
    // Stop Recording stays available without a view.
    menus_.menuRecordMovie->setEnabled(enabled || movie_->active());
}

void Controller::handleViewKeyCommands(QAction* item) {
    GravitasGL* viewport = mainViewport();
    if (!viewport)
        return;
    const MenuItems& m = menus_;
    if (item == m.menuDeleteThis)
        viewport->keyDelete();
    else if (item == m.menuPanDown)
        viewport->keyPanDown();
    else if (item == m.menuPanUp)
        viewport->keyPanUp();
    else if (item == m.menuPanRight)
        viewport->keyPanRight();
    else if (item == m.menuPanLeft)
        viewport->keyPanLeft();
    else if (item == m.menuSelectNext)
        viewport->keySelectNext();
    else if (item == m.menuSelectPrev)
        viewport->keySelectPrev();
    else if (item == m.menuZin)
        viewport->keyZoomIn();
    else if (item == m.menuZout)
        viewport->keyZoomOut();
    else if (item == m.menuFrameAll)
        frameAllBodies();
}

void Controller::setPanType(QAction* item) {
    for (QAction* plane : {menus_.menuViewXY, menus_.menuViewXZ, menus_.menuViewYZ})
        plane->setChecked(false);
    if (item == menus_.menuViewXY)
        panType_ = PanXY;
    else if (item == menus_.menuViewYZ)
        panType_ = PanYZ;
    else if (item == menus_.menuViewXZ)
        panType_ = PanXZ;
    else
        return;
    item->setChecked(true);
}

// --- Palettes

void Controller::showSimulationPaletteFromMenu() {
    paletteWindows_->toggle(Palette::Simulation);
}
void Controller::showViewPaletteFromMenu() {
    paletteWindows_->toggle(Palette::View);
}
void Controller::showBodyPaletteFromMenu() {
    paletteWindows_->toggle(Palette::Body);
}
void Controller::showOutputPaletteFromMenu() {
    paletteWindows_->toggle(Palette::Text);
}
void Controller::showUndoHistoryFromMenu() {
    paletteWindows_->toggle(Palette::Undo);
}

void Controller::showGraphsPaletteFromMenu() {
    paletteWindows_->toggle(Palette::Graphs);
}

// --- View windows

GravitasGLWindowController* Controller::newWindow() {
    // Placing and sizing a new window is no change of the user's.
    const QuietChanges quiet(*this);
    auto* window = new GravitasGLWindowController(*this);
    connect(window, &GravitasGLWindowController::willClose, this,
            [this, window] { viewWindowWillClose(window); });
    connect(window->AGLview(), &GravitasGL::runOrStopRequested, this,
            &Controller::runOrStopFromView);
    connect(window->AGLview(), &GravitasGL::cameraMovedByInput, &modified_,
            &ModifiedState::noteChange);
    connect(window, &GravitasGLWindowController::movedOrResized, this,
            [this] { noteDocumentChange(); });
    mdiArea()->addSubWindow(window);
    viewWindows_.add(window);
    setWindowTitleAndMinSize(window, QString::fromUtf8(window->AGLview()->view()->name));
    window->show();
    window->setContentSize(GravitasGLWindowController::kDefaultContentSize);
    window->AGLview()->setFocus();
    mdiArea()->setActiveSubWindow(window);
    if (viewWindows_.main() != window)
        viewWindowBecameMain(window);
    return window;
}

void Controller::newView() {
    if (viewWindows_.all().size() >= kMaxViewWindows) {
        dialogs_.alert(tr("New View"),
                       tr("At most %n view windows can be open at once.", nullptr, kMaxViewWindows),
                       {tr("OK")});
        return;
    }
    newWindow();
    noteDocumentChange();
}

void Controller::setWindowTitleAndMinSize(GravitasGLWindowController* window,
                                          const QString& title) {
    ViewWindows::setTitleAndMinSize(window, title);
}

void Controller::retitleMainView(const QString& title) {
    setWindowTitleAndMinSize(viewWindows_.main(), title);
}

void Controller::closeAllWindows() {
    viewWindows_.closeAll();
}

void Controller::viewWindowBecameMain(GravitasGLWindowController* window) {
    viewWindows_.setMain(window);
    if (palettes_.view)
        palettes_.view->setCEnabled(true);
    togglePrintEtcEnabled(true);
    setBodyListEnabled(true);
}

void Controller::viewWindowWillClose(GravitasGLWindowController* window) {
    noteDocumentChange();
    if (palettes_.view)
        palettes_.view->setCEnabled(false);
    togglePrintEtcEnabled(false);
    setBodyListEnabled(false);
    const bool wasMain = viewWindows_.main() == window;
    GravitasGLWindowController* next = viewWindows_.remove(window);
    if (!wasMain) {
        // Another window stays main: what needs a main window stays available.
        if (GravitasGLWindowController* main = viewWindows_.main())
            viewWindowBecameMain(main);
        return;
    }
    // The next window in creation order becomes main.
    if (next) {
        viewWindowBecameMain(next);
        mdiArea()->setActiveSubWindow(next);
    }
}
