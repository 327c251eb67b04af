#include "Controller.h"

#include "DocumentLimits.h"
#include "EditingShortcutFilter.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "MainWindow.h"
#include "Menus.h"
#include "ModalPause.h"
#include "MovieRecording.h"
#include "PaletteDock.h"
#include "TimerGuard.h"
#include "View.h"
#include "WorldSpeed.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>
#include <QUndoView>

#include <algorithm>
#include <chrono>

namespace {
// Menu item text showing the name as typed: '&' is not a mnemonic.
QString menuTitle(const std::string& name) {
    return QString::fromUtf8(name).replace('&', "&&");
}
} // namespace

Controller::Controller(Dialogs& dialogs)
    : dialogs_(dialogs), w_(std::make_unique<World>()), mainWindow_(new MainWindow(*this)) {
    editState_.reserve(10);
    undoStack_ = new QUndoStack(this);
    // The limit can be set only while the stack is empty.
    undoStack_->setUndoLimit(kUndoLimit);
    connect(undoStack_, &QUndoStack::cleanChanged, &modified_, &ModifiedState::setUndoClean);
    menus_ = buildMenus(*mainWindow_->menuBar(), *this);
    movie_ = new MovieRecording([this] { return mainViewport(); }, *mainWindow_->statusBar(), this);
    connect(movie_, &MovieRecording::failed, this, [this](const QString& error) {
        recordingEnded();
        reportRecordingFailure(error.toStdString());
    });
    menus_.menuMoreBodies->setVisible(false);
    connect(&modified_, &ModifiedState::modifiedChanged, mainWindow_.get(),
            &QWidget::setWindowModified);
    updateWindowTitle();
    syncRecentMenu();
    applyPreferences();
    connect(menus_.menuBody, &QMenu::aboutToShow, this, [this] { syncBodyMenu(); });
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        auto* view = qobject_cast<GravitasGLWindowController*>(window);
        if (view && view != main_ && viewWindows_.contains(view))
            viewWindowBecameMain(view);
    });

    const struct {
        const char* title;
        const char* name;
    } palettes[] = {
        {QT_TR_NOOP("Simulation"), "SimPalette"},    {QT_TR_NOOP("View"), "ViewPalette"},
        {QT_TR_NOOP("Body"), "BodyPalette"},         {QT_TR_NOOP("Text Output"), "TextPalette"},
        {QT_TR_NOOP("Undo History"), "UndoPalette"}, {QT_TR_NOOP("Graphs"), "GraphsPalette"}};
    for (int i = 0; i < kPalettes; ++i) {
        auto* dock = new PaletteDock(tr(palettes[i].title), palettes[i].name, mainWindow_.get());
        mainWindow_->addDockWidget(Qt::RightDockWidgetArea, dock);
        // Hidden first: a shown dock made floating gets its native window, and the main window
        // its own, before the main window holds an OpenGL view (see applicationDidFinishLaunching).
        dock->hide();
        dock->setFloating(true);
        docks_[i] = dock;
        const auto palette = static_cast<Palette>(i);
        connect(dock, &PaletteDock::closedByUser, this, [this, palette] {
            if (paletteVisible_[int(palette)])
                togglePalette(palette, false);
        });
    }

    auto* history = new QUndoView(undoStack_);
    history->setObjectName("undoHistory");
    history->setEmptyLabel(tr("<nothing done yet>"));
    docks_[int(Palette::Undo)]->setWidget(history);

    accelerationTimer_ = new QTimer(this);
    accelerationTimer_->setInterval(200);
    connect(accelerationTimer_, &QTimer::timeout, this, [this] {
        if (!timersPaused())
            getAccelerations();
    });
    accelerationTimer_->start();

    // The simulation runs while this timer is active.
    updateTimer_ = new QTimer(this);
    updateTimer_->setTimerType(Qt::PreciseTimer);
    connect(updateTimer_, &QTimer::timeout, this, [this] {
        if (!timersPaused())
            stepSim();
    });

    qApp->installEventFilter(new EditingShortcutFilter(this));
    togglePrintEtcEnabled(false);
    setBodyListEnabled(false);
    setBodyListener(this);
    w_->setCollisionLog(&monitor_.collisions());
}

Controller::~Controller() {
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
}

bool Controller::running() const {
    return updateTimer_->isActive();
}

QMdiArea* Controller::mdiArea() const {
    return mainWindow_->mdiArea();
}

GravitasGL* Controller::mainViewport() const {
    return main_ ? main_->AGLview() : nullptr;
}

View* Controller::mainView() {
    return main_ ? main_->AGLview()->view() : nullptr;
}

const View* Controller::mainView() const {
    return main_ ? main_->AGLview()->view() : nullptr;
}

QDockWidget* Controller::simPaletteDock() const {
    return docks_[int(Palette::Simulation)];
}
QDockWidget* Controller::viewPaletteDock() const {
    return docks_[int(Palette::View)];
}
QDockWidget* Controller::bodyPaletteDock() const {
    return docks_[int(Palette::Body)];
}
QDockWidget* Controller::textPaletteDock() const {
    return docks_[int(Palette::Text)];
}
QDockWidget* Controller::undoPaletteDock() const {
    return docks_[int(Palette::Undo)];
}
QDockWidget* Controller::graphsPaletteDock() const {
    return docks_[int(Palette::Graphs)];
}

// --- Run loop

void Controller::setWorldSpeed(float milliseconds) {
    const float s = clampWorldSpeed(milliseconds);
    w_->msPerUpdate = s;
    if (running())
        setUpdateTimerWithSpeed(s);
}

void Controller::setUpdateTimerWithSpeed(float milliseconds) {
    // Starting the timer while it runs restarts it at the new interval.
    updateTimer_->start(timerIntervalMs(milliseconds));
}

void Controller::runSim() {
    setUpdateTimerWithSpeed(w_->msPerUpdate);
    menus_.menuSimStep->setEnabled(false);
    menus_.menuSimRun->setChecked(true);
    simControlsChanged();
}

void Controller::stopSim() {
    updateTimer_->stop();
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
    // An edit since the last step (or a run that never left design mode) moves the base the
    // drifts are measured from.
    if (!monitor_.hasBase())
        monitor_.startRun(*w_);
    else if (editCount() != editsAtLastStep_)
        monitor_.rebase(*w_);
    const std::size_t eventsBefore = monitor_.collisions().events().size();
    const auto start = std::chrono::steady_clock::now();
    w_->step();
    const auto end = std::chrono::steady_clock::now();
    noteChange();
    ++ownChanges_;
    liveStateMoved();
    editsAtLastStep_ = editCount();
    if (monitor_.afterStep(*w_, std::chrono::duration<double>(end.time_since_epoch()).count(),
                           std::chrono::duration<double>(end - start).count()))
        showConservation();

    const std::vector<CollisionEvent>& events = monitor_.collisions().events();
    if (palettes_.text && palettes_.text->wantsText()) {
        palettes_.text->writeLine();
        for (std::size_t i = eventsBefore; i < events.size(); ++i)
            palettes_.text->writeEvent(events[i]);
    }
    movie_->simulationStepped();
    if (monitor_.stopAtFirstCollision && events.size() > eventsBefore && running())
        stopSim();
}

void Controller::showConservation() {
    if (editing_)
        mainWindow_->showConservation(std::nullopt);
    else
        mainWindow_->showConservation(monitor_.drifts().energy);
}

// The accelerations follow from the bodies alone: while nothing changed since the last pass the
// O(N^2) pass would give them again.
void Controller::getAccelerations() {
    if (running() || changeCount() == accelerationsAt_)
        return;
    w_->computeAccelerations();
    noteChange();
    ++ownChanges_;
    accelerationsAt_ = changeCount();
}

void Controller::simControlsChanged() {
    if (palettes_.simulation)
        palettes_.simulation->setControlsState();
    mainWindow_->showStatus(editing_    ? tr("Design mode")
                            : running() ? tr("Running")
                                        : tr("Stopped"));
}

// --- Body list

std::vector<std::string>::iterator Controller::bodyListEntry(std::string_view title) {
    return std::find(bodyList_.begin(), bodyList_.end(), title);
}

void Controller::worldCreateBody(Body& body) {
    bodyList_.emplace_back(body.name);
    bodyListChanged();
    noteChange();
}

void Controller::worldDeleteBody(Body& body) {
    const auto entry = bodyListEntry(body.name);
    if (entry == bodyList_.end())
        return;
    bodyList_.erase(entry);
    bodyListChanged();
    noteChange();
}

void Controller::worldRenameBody(Body& body, std::string_view newName) {
    const auto entry = bodyListEntry(body.name);
    if (entry == bodyList_.end())
        return;
    // The stored name may be cut to the field; the item takes the name as stored.
    setNameField(body.name, newName);
    *entry = body.name;
    bodyListChanged();
    noteChange();
}

void Controller::bodyListChanged() {
    bodyMenuStale_ = true;
    ++bodyListRevision_;
}

// Touches only the menu's few items, however many bodies there are.
void Controller::syncBodyMenu() {
    if (!bodyMenuStale_)
        return;
    bodyMenuStale_ = false;
    QMenu* menu = menus_.menuBody;
    const QList<QAction*> items = bodyMenuItems();
    const std::size_t shown = std::min(bodyList_.size(), kBodyMenuLength);
    for (std::size_t i = 0; i < shown; ++i) {
        const QByteArray title = QByteArray::fromStdString(bodyList_[i]);
        QAction* item;
        if (i < std::size_t(items.size())) {
            item = items[i];
        } else {
            item = new QAction(menu);
            menu->insertAction(menus_.menuMoreBodies, item);
            item->setEnabled(bodyListEnabled_);
            connect(item, &QAction::triggered, this, [this, item] { selectBodyFromMenu(item); });
        }
        if (item->data().toByteArray() != title) {
            item->setData(title);
            item->setText(menuTitle(bodyList_[i]));
        }
    }
    for (qsizetype i = qsizetype(shown); i < items.size(); ++i)
        delete items[i];
    menus_.menuMoreBodies->setVisible(bodyList_.size() > shown);
}

QList<QAction*> Controller::bodyMenuItems() const {
    QList<QAction*> items = menus_.menuBody->actions();
    items.erase(items.begin(), items.begin() + items.indexOf(menus_.menuBodySpacer) + 1);
    items.removeOne(menus_.menuMoreBodies);
    return items;
}

QList<QAction*> Controller::bodyListItems() {
    syncBodyMenu();
    return bodyMenuItems();
}

void Controller::selectBodyFromMenu(QAction* item) {
    selectBodyNamed(item->data().toByteArray().toStdString());
}

void Controller::selectBodyNamed(const std::string& title) {
    const Body* body = w_->findBodyNamed(title.c_str());
    if (body && main_) {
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
    bodyListEnabled_ = enabled;
    menus_.menuMoreBodies->setEnabled(enabled);
    for (QAction* item : bodyListItems())
        item->setEnabled(enabled);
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

Controller::PaletteSlot Controller::paletteSlot(Palette palette) const {
    switch (palette) {
    case Palette::Simulation:
        return {menus_.menuSimPalette, palettes_.simulation};
    case Palette::View:
        return {menus_.menuViewPalette, palettes_.view};
    case Palette::Body:
        return {menus_.menuBodyInfoPalette, palettes_.body};
    case Palette::Undo:
        return {menus_.menuUndoHistory, nullptr};
    case Palette::Text:
        break;
    case Palette::Graphs:
        return {menus_.menuGraphsPalette, palettes_.graphs};
    }
    return {menus_.menuSimOutput, nullptr};
}

void Controller::togglePalette(Palette palette, bool closeWindow) {
    const PaletteSlot slot = paletteSlot(palette);
    PaletteDock* dock = docks_[int(palette)];
    bool& visible = paletteVisible_[int(palette)];
    if (visible) {
        if (slot.told)
            slot.told->becomeInvisible();
        if (closeWindow)
            dock->hide();
        slot.item->setChecked(false);
        visible = false;
    } else {
        if (slot.told)
            slot.told->becomeVisible();
        dock->show();
        dock->raise();
        slot.item->setChecked(true);
        visible = true;
    }
}

void Controller::showSimulationPaletteFromMenu() {
    togglePalette(Palette::Simulation, true);
}
void Controller::showViewPaletteFromMenu() {
    togglePalette(Palette::View, true);
}
void Controller::showBodyPaletteFromMenu() {
    togglePalette(Palette::Body, true);
}
void Controller::showOutputPaletteFromMenu() {
    togglePalette(Palette::Text, true);
}
void Controller::showUndoHistoryFromMenu() {
    togglePalette(Palette::Undo, true);
}
void Controller::showGraphsPaletteFromMenu() {
    togglePalette(Palette::Graphs, true);
}

int Controller::placePalettes() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // Top right of the usable area, each palette a little lower and further left.
    const QRect area = screen->availableGeometry();
    const struct {
        Palette palette;
        int dx, dy;
    } places[] = {{Palette::View, 4, 0}, {Palette::Body, 34, 25}, {Palette::Simulation, 64, 50}};
    int left = area.x() + area.width();
    for (const auto& place : places) {
        PaletteDock* dock = docks_[int(place.palette)];
        dock->adjustSize();
        const int frameWidth = dock->frameGeometry().width();
        const int x = area.x() + area.width() - frameWidth - place.dx;
        dock->move(x, area.y() + place.dy);
        left = std::min(left, x);
    }
    return left;
}

// --- View windows

GravitasGLWindowController* Controller::newWindow() {
    // Placing and sizing a new window is no change of the user's.
    const QuietChanges quiet(*this);
    auto* window = new GravitasGLWindowController(*this);
    connect(window->AGLview(), &GravitasGL::runOrStopRequested, this,
            &Controller::runOrStopFromView);
    connect(window->AGLview(), &GravitasGL::cameraMovedByInput, &modified_,
            &ModifiedState::noteChange);
    connect(window, &GravitasGLWindowController::movedOrResized, this,
            [this] { noteDocumentChange(); });
    mdiArea()->addSubWindow(window);
    viewWindows_.append(window);
    setWindowTitleAndMinSize(window, QString::fromUtf8(window->AGLview()->view()->name));
    window->show();
    window->setContentSize(GravitasGLWindowController::kDefaultContentSize);
    window->AGLview()->setFocus();
    mdiArea()->setActiveSubWindow(window);
    if (main_ != window)
        viewWindowBecameMain(window);
    return window;
}

void Controller::newView() {
    if (viewWindows_.size() >= kMaxViewWindows) {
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
    if (!window)
        return;
    // "[*]" marks the modified flag in a window title; doubled it shows as typed.
    QString shown = title;
    shown.replace("[*]", "[*][*]");
    if (window->windowTitle() == shown && window->minimumWidth() > 0)
        return;
    // Wide enough for the title beside the title bar's buttons, and as tall as wide.
    const QFontMetrics metrics(window->font());
    const int buttons =
        4 * window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const int m = metrics.horizontalAdvance(title) * 11 / 10 + buttons;
    window->setMinimumSize(m, m);
    window->setWindowTitle(shown);
}

void Controller::retitleMainView(const QString& title) {
    setWindowTitleAndMinSize(main_, title);
}

void Controller::closeAllWindows() {
    const QList<GravitasGLWindowController*> windows = viewWindows_;
    for (GravitasGLWindowController* window : windows)
        window->close();
}

void Controller::viewWindowBecameMain(GravitasGLWindowController* window) {
    main_ = window;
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
    const qsizetype index = viewWindows_.indexOf(window);
    viewWindows_.removeAll(window);
    if (main_ != window) {
        // Another window stays main: what needs a main window stays available.
        if (main_)
            viewWindowBecameMain(main_);
        return;
    }
    main_ = nullptr;
    // The next window in creation order becomes main.
    if (!viewWindows_.isEmpty()) {
        GravitasGLWindowController* next = viewWindows_[std::min(index, viewWindows_.size() - 1)];
        viewWindowBecameMain(next);
        mdiArea()->setActiveSubWindow(next);
    }
}
