/*
 * Joins the session to the main window, its menus, palettes and view windows. Commands mostly
 * change the session, and the display follows from the session's signals, so a change made
 * elsewhere shows in the same way. A view window lives along two paths: adding a view to the
 * session opens its window through openWindowFor(), while closing a window reaches
 * viewWindowWillClose(), which removes the view. The main view is kept both in viewWindows_ and in
 * the session's views, and viewWindowBecameMain() sets the two together.
 */
#include "Controller.h"

#include "World.h"

#include "BodyMenu.h"
#include "DocumentLimits.h"
#include "EditingShortcutFilter.h"
#include "ElapsedTimeStatus.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "LogLine.h"
#include "MainWindow.h"
#include "ModalPause.h"
#include "MovieRecording.h"
#include "PaletteDock.h"
#include "PaletteWindows.h"
#include "RunLoop.h"
#include "View.h"
#include "ViewMenuCommands.h"
#include "ViewWindows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>

using namespace gravitas;

using Palette = PaletteWindows::Palette;

// The order matters: buildMenus() comes first because the body menu and the palette windows are
// handed its items, and the movie recorder exists before togglePrintEtcEnabled() asks whether it
// is active.
Controller::Controller(Dialogs& dialogs)
    : dialogs_(dialogs), session_(timersPaused), mainWindow_(new MainWindow) {
    connect(&session_, &Session::undoCleanChanged, &modified_, &ModifiedState::setUndoClean);
    connect(&session_, &Session::undoStackWillClear, &modified_,
            &ModifiedState::undoStackWillClear);
    buildMenus();
    movie_ = new MovieRecording([this] { return mainViewport(); }, *mainWindow_->statusBar(), this);
    mainWindow_->statusBar()->addPermanentWidget(new ElapsedTimeStatus(session_));
    // The menu item is put back before the alert opens, so it no longer offers to stop a recording
    // that has ended.
    connect(movie_, &MovieRecording::failed, this, [this](const QString& error) {
        recordingEnded();
        reportRecordingFailure(FileOutcome::failure(error.toStdString()));
    });
    bodyMenu_ = new BodyMenu(session_.bodyList(), menus_.menuBody, menus_.menuBodySpacer,
                             menus_.menuMoreBodies, this);
    connect(bodyMenu_, &BodyMenu::itemTriggered, this, &Controller::selectBodyFromMenu);
    connect(mainWindow_.get(), &MainWindow::fileDropped, this, &Controller::openDroppedFile);
    // Ignoring the event keeps the window open when the user declines. The layout is saved while
    // the window and palettes still stand, before quitting.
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
    session_.world().setThreadShortfallHandler([this](int started, int asked) {
        QMetaObject::invokeMethod(
            this, [this, started, asked] { logThreadShortfall(started, asked); },
            Qt::QueuedConnection);
    });
    applyPreferences();
    // Qt also sends a null window when none is active; the cast then gives null and the main view
    // stays as it was. A window not on the list, such as one still being added, is passed over
    // too.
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

    auto* historyPalette = new QWidget;
    auto* layout = new QVBoxLayout(historyPalette);
    historyInForce_ = new QLabel;
    historyInForce_->setObjectName("historyInForce");
    historyInForce_->setWordWrap(true);
    layout->addWidget(historyInForce_);
    auto* history = undoHistory_ = new QUndoView(&session_.undoGroup());
    history->setObjectName("undoHistory");
    history->setEmptyLabel(tr("<nothing done yet>"));
    history->setMinimumSize(history->fontMetrics().averageCharWidth() * 36,
                            history->fontMetrics().height() * 12);
    layout->addWidget(history);
    paletteWindows_->dock(Palette::Undo)->setWidget(historyPalette);
    showHistoryInForce();

    // The palette is looked up at each call, since setPalettes() fills it in only after
    // construction; until then no log text is wanted.
    session_.runLoop().setLogWanted(
        [this] { return palettes_.text && palettes_.text->wantsText(); });
    connect(&session_, &Session::stepped, this, &Controller::worldStepped);
    connect(&session_, &Session::runningChanged, this, &Controller::runStateChanged);
    connect(&session_, &Session::viewAdded, this, &Controller::openWindowFor);
    connect(&session_, &Session::viewRemoved, this, &Controller::closeWindowOf);
    connect(&session_, &Session::viewRenamed, this, &Controller::retitleWindowOf);
    connect(&session_, &Session::viewsRenumbered, this, &Controller::renumberWindows);
    connect(&session_, &Session::designModeChanged, this, &Controller::designModeChanged);
    session_.setDesignLoader(
        [this](const Dictionary& design) { loadToCurrentStateFromDict(design, true, true, true); });
    // A positive count shows the wait, as in "a step in progress for 3 s"; zero puts back the
    // plain run state.
    connect(&session_.runLoop(), &RunLoop::longStep, this, [this](int seconds) {
        mainWindow_->showStatus(seconds > 0
                                    ? tr("Running: a step in progress for %1 s").arg(seconds)
                                : session_.running() ? tr("Running")
                                                     : tr("Stopped"));
    });

    // Installed on the application, the filter sees events before the widgets they are meant for.
    // The controller is its parent and deletes it.
    qApp->installEventFilter(new EditingShortcutFilter(this));
    // There is no view window yet; viewWindowBecameMain() enables these commands when the first
    // one opens.
    togglePrintEtcEnabled(false);
    setBodyListEnabled(false);
}

// The signals are cut first so that stopping and tearing down cannot call back into a
// half-dismantled controller. session_ is a member and outlives this body, so it is still whole
// while the windows that refer to it are destroyed.
Controller::~Controller() {
    disconnect(&session_, nullptr, this, nullptr);
    disconnect(&session_.runLoop(), nullptr, this, nullptr);
    // Quitting during a long step abandons it.
    session_.runLoop().stop();
    // Finished while the views it records still stand.
    delete movie_;
    palettes_ = {};
    // Deleting the main window can change the active subwindow, which would otherwise reach the
    // handler set up in the constructor.
    disconnect(mdiArea(), nullptr, this, nullptr);
    mainWindow_.reset();
    delete splash_;
}

void Controller::setPalettes(const PaletteHooks& palettes) {
    palettes_ = palettes;
    paletteWindows_->setPalettes(palettes);
}

QMdiArea* Controller::mdiArea() const {
    return mainWindow_->mdiArea();
}

// --- Running

void Controller::runStateChanged(bool running) {
    undoHistory_->setEnabled(!running);
    // Stepping stays disabled in design mode.
    menus_.menuSimStep->setEnabled(!running && !session_.editing());
    // The check mark follows the session, not the click, so a stop made by another command, such
    // as newBody(), shows as well.
    menus_.menuSimRun->setChecked(running);
    menus_.menuSimRun->setIconText(running ? tr("Stop") : tr("Run"));
    simControlsChanged();
}

// Touches no menu or label itself: runStateChanged() does that when the session reports the
// change.
void Controller::toggleSim() {
    if (session_.running())
        session_.stop();
    else
        session_.run();
}

void Controller::worldStepped(const std::string& lines, int steps) {
    liveStateMoved();
    // One call may cover many steps without a new sample, so the drift is redrawn only when the
    // count has moved.
    if (session_.runMonitor().sampleCount() != samplesShown_) {
        samplesShown_ = session_.runMonitor().sampleCount();
        showConservation();
    }
    // Asked again here because the log palette may have stopped wanting text since the lines were
    // made.
    if (!lines.empty() && palettes_.text && palettes_.text->wantsText())
        palettes_.text->writeLines(lines);
    // The recorder is told once per step, so a delivery of 5 steps counts as 5 and not as 1.
    for (int i = 0; i < steps; ++i)
        movie_->simulationStepped();
}

void Controller::showConservation() {
    if (session_.editing())
        mainWindow_->showConservation(std::nullopt);
    else
        mainWindow_->showConservation(session_.runMonitor().drifts().energy);
}

// Design mode is tested first, so its label wins over the run state.
void Controller::simControlsChanged() {
    if (palettes_.simulation)
        palettes_.simulation->setControlsState();
    mainWindow_->showStatus(session_.editing()   ? tr("Design mode")
                            : session_.running() ? tr("Running")
                                                 : tr("Stopped"));
}

// --- Body list

QList<QAction*> Controller::bodyListItems() {
    return bodyMenu_->items();
}

// Uses the item's data, because its text doubles each '&': a body named "A & B" reads "A && B"
// there.
void Controller::selectBodyFromMenu(QAction* item) {
    session_.selectBodyNamed(item->data().toByteArray().toStdString());
}

// The palette is brought forward before the signal, so the list it asks for appears in a visible
// palette.
void Controller::showBodyList() {
    bringBodyPaletteForward();
    emit bodyListRequested();
}

// toggle() would hide a palette that is already showing, hence the test. Raising brings the dock
// to the front of a tab group, and activating does so for one that floats.
void Controller::bringBodyPaletteForward() {
    if (!paletteWindows_->visible(Palette::Body))
        paletteWindows_->toggle(Palette::Body);
    QDockWidget* dock = paletteWindows_->dock(Palette::Body);
    dock->raise();
    dock->activateWindow();
}

void Controller::setBodyListEnabled(bool enabled) {
    bodyMenu_->setEnabled(enabled);
}

// --- Menus

void Controller::togglePrintEtcEnabled(bool enabled) {
    // These commands act on a view window, so they are switched together as the main view comes
    // and goes.
    for (QAction* item :
         {menus_.menuFilePrint,     menus_.menuExportView,    menus_.menuDeleteThis,
          menus_.menuPanDown,       menus_.menuPanLeft,       menus_.menuPanRight,
          menus_.menuPanUp,         menus_.menuSelectNext,    menus_.menuSelectPrev,
          menus_.menuZin,           menus_.menuZout,          menus_.menuFrameAll,
          menus_.menuCircularOrbit, menus_.menuKeepAllFramed, menus_.menuViewTop,
          menus_.menuViewFront,     menus_.menuViewSide,      menus_.menuResetCamera,
          menus_.menuFullScreen,    menus_.menuFollowBody})
        item->setEnabled(enabled);
    // Stop Recording stays available without a view.
    menus_.menuRecordMovie->setEnabled(enabled || movie_->active());
}

// --- View windows

GravitasGLWindowController* Controller::newWindow() {
    // The session's viewAdded signal runs openWindowFor() before addView() returns, so the window
    // can already be found by its id.
    return viewWindowWithId(session_.addView());
}

void Controller::openWindowFor(int viewId) {
    // Placing and sizing a new window is no change of the user's.
    const QuietChanges quiet(*this);
    auto* window = new GravitasGLWindowController(session_, viewId);
    connect(window, &GravitasGLWindowController::willClose, this,
            [this, window] { viewWindowWillClose(window); });
    connect(window->AGLview(), &GravitasGL::runOrStopRequested, this,
            &Controller::runOrStopFromView);
    connect(window->AGLview(), &GravitasGL::cameraMovedByInput, &modified_,
            &ModifiedState::noteChange);
    connect(window->AGLview(), &GravitasGL::bodyThrown, this, &Controller::placeBody);
    connect(window->AGLview(), &GravitasGL::placingEndRequested, menus_.menuPlaceBody,
            [this] { menus_.menuPlaceBody->setChecked(false); });
    // A window opened while "Place body" is checked starts in that mode; placingChanged() only
    // reaches windows that exist when the item changes.
    window->AGLview()->setPlacingBodies(menus_.menuPlaceBody->isChecked());
    connect(window->AGLview(), &GravitasGL::followRequested, this,
            [this, window](int bodyId) { followBodyInView(session_, window->viewId(), bodyId); });
    // A minimised window's bar is not its frame; coming back to the frame it had is no change.
    connect(window, &GravitasGLWindowController::movedOrResized, this, [this, window] {
        if (window->isMinimized() || session_.views().frame(window->viewId()) == window->geometry())
            return;
        session_.views().setFrame(window->viewId(), window->geometry());
        noteDocumentChange();
    });
    // Read before the window is shown: showing and sizing it fires movedOrResized, whose handler
    // overwrites the stored frame.
    const QRect frame = session_.views().frame(viewId);
    mdiArea()->addSubWindow(window);
    viewWindows_.add(window);
    ViewWindows::setTitleAndMinSize(window, QString::fromUtf8(window->AGLview()->view()->name));
    window->show();
    window->setContentSize(GravitasGLWindowController::kDefaultContentSize);
    window->AGLview()->setFocus();
    mdiArea()->setActiveSubWindow(window);
    // Activation may already have made the window main through subWindowActivated; this covers the
    // case in which no such signal came.
    if (viewWindows_.main() != window)
        viewWindowBecameMain(window);
    // A view that Undo brings back stands where it stood; a new one beside the others.
    if (frame.isValid())
        window->setGeometry(frame);
    else
        viewWindows_.placeBesideTheOthers(window);
}

// Finds nothing when the user closed the window, because viewWindowWillClose() takes it off the
// list before it removes the view. The window is closed here only when the view went first, as by
// an undo.
void Controller::closeWindowOf(int viewId) {
    const QuietChanges quiet(*this);
    if (GravitasGLWindowController* window = viewWindowWithId(viewId))
        window->close();
}

void Controller::retitleWindowOf(int viewId) {
    if (GravitasGLWindowController* window = viewWindowWithId(viewId))
        ViewWindows::setTitleAndMinSize(window, QString::fromUtf8(window->AGLview()->view()->name));
}

void Controller::newView() {
    if (viewWindows_.all().size() >= kMaxViewWindows) {
        dialogs_.alert(tr("New View"),
                       tr("At most %n view windows can be open at once.", nullptr, kMaxViewWindows),
                       {tr("OK")});
        return;
    }
    newWindow();
    // Opening is quiet inside openWindowFor(), so the user's own new view is noted as a change
    // here.
    noteDocumentChange();
}

// Also called for a window that is already main, to switch back on what viewWindowWillClose()
// switched off.
void Controller::viewWindowBecameMain(GravitasGLWindowController* window) {
    viewWindows_.setMain(window);
    session_.views().setMainId(window->viewId());
    if (palettes_.view)
        palettes_.view->setCEnabled(true);
    togglePrintEtcEnabled(true);
    setBodyListEnabled(true);
}

// Everything that needs a view is switched off first and comes back through viewWindowBecameMain()
// if a main window remains. After the last window closes it therefore stays off.
void Controller::viewWindowWillClose(GravitasGLWindowController* window) {
    noteDocumentChange();
    if (palettes_.view)
        palettes_.view->setCEnabled(false);
    togglePrintEtcEnabled(false);
    setBodyListEnabled(false);
    const bool wasMain = viewWindows_.main() == window;
    // The window leaves the list before its view leaves the session; the other way round,
    // closeWindowOf() would find it and close it a second time.
    GravitasGLWindowController* next = viewWindows_.remove(window);
    session_.removeView(window->viewId());
    if (!wasMain) {
        // Another window stays main: what needs a main window stays available.
        if (GravitasGLWindowController* main = viewWindows_.main())
            viewWindowBecameMain(main);
        return;
    }
    // The next window in creation order becomes main.
    if (next) {
        // Made main before it is activated, so the activation handler sees the main window and has
        // nothing left to do.
        viewWindowBecameMain(next);
        mdiArea()->setActiveSubWindow(next);
    }
}
