/*
 * Keeps each palette's dock, menu check and shown flag in step through one private toggle(),
 * whether the change comes from a caller, a close box or a restored layout. The constructor makes
 * the docks and fills the slots, and setPalettes() later adds the objects to be told. It tells
 * them nothing itself, so it has to come before the first palette is shown. Questions about what
 * is shown are answered from the slot's flag, not from the dock.
 */
#include "PaletteWindows.h"

#include "PaletteDock.h"
#include "PaletteHooks.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <algorithm>

PaletteWindows::PaletteWindows(QMainWindow& mainWindow, const std::array<QAction*, kCount>& items,
                               QObject* parent)
    : QObject(parent), mainWindow_(mainWindow) {
    // Indexed by Palette, so the rows must keep the enum's order. The titles are only marked for
    // translation here and translated by tr() below; the names become the object names by which
    // shownNames() and restoreShown() know the palettes.
    const struct {
        const char* title;
        const char* name;
    } palettes[kCount] = {
        {QT_TR_NOOP("Simulation"), "SimPalette"},    {QT_TR_NOOP("View"), "ViewPalette"},
        {QT_TR_NOOP("Body"), "BodyPalette"},         {QT_TR_NOOP("Text Output"), "TextPalette"},
        {QT_TR_NOOP("Undo History"), "UndoPalette"}, {QT_TR_NOOP("Graphs"), "GraphsPalette"}};
    // Tabs of one group beside the view windows: on a small screen side by side palettes leave
    // no room for a view, and stacked ones do not fit its height. The graph needs a window's
    // width, so it floats.
    mainWindow.setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks |
                              QMainWindow::AllowNestedDocks);
    mainWindow.setTabPosition(Qt::RightDockWidgetArea, QTabWidget::North);
    PaletteDock* first = nullptr;
    // View comes first because the other docked palettes are tabbed onto the first one. This is
    // not the enum's order, so the table and the items are indexed by the palette's value: View is
    // 1 and gets "ViewPalette".
    for (const Palette palette : {Palette::View, Palette::Body, Palette::Simulation, Palette::Text,
                                  Palette::Undo, Palette::Graphs}) {
        const int i = int(palette);
        auto* dock = new PaletteDock(tr(palettes[i].title), palettes[i].name, &mainWindow);
        mainWindow.addDockWidget(Qt::RightDockWidgetArea, dock);
        dock->hide();
        if (palette == Palette::Graphs) {
            // Hidden first: a shown dock made floating gets its native window, and the main
            // window its own, before the main window holds an OpenGL view (see
            // applicationDidFinishLaunching).
            dock->setFloating(true);
        } else if (first) {
            mainWindow.tabifyDockWidget(first, dock);
        } else {
            first = dock;
        }
        slot(palette).dock = dock;
        slot(palette).item = items[std::size_t(i)];
        // The dock has already closed, hence false. Without the test, toggle() would show a
        // palette again that was marked hidden.
        connect(dock, &PaletteDock::closedByUser, this, [this, palette] {
            if (visible(palette))
                toggle(palette, false);
        });
    }
}

// Text and Undo have no object to tell; their pointer stays null, which toggle() allows for.
void PaletteWindows::setPalettes(const PaletteHooks& palettes) {
    slot(Palette::Simulation).told = palettes.simulation;
    slot(Palette::View).told = palettes.view;
    slot(Palette::Body).told = palettes.body;
    slot(Palette::Graphs).told = palettes.graphs;
}

// The palette is told before its dock is hidden or shown. The menu item is set here because the
// change may not have come from the menu.
void PaletteWindows::toggle(Palette palette, bool closeWindow) {
    Slot& s = slot(palette);
    if (s.visible) {
        if (s.told)
            s.told->becomeInvisible();
        if (closeWindow)
            s.dock->hide();
        s.item->setChecked(false);
        s.visible = false;
    } else {
        if (palette == Palette::Graphs && !graphsPlaced_)
            placeGraphs();
        if (s.told)
            s.told->becomeVisible();
        s.dock->show();
        // Brings its tab to the front of the group, where showing alone could leave it behind
        // another.
        s.dock->raise();
        s.item->setChecked(true);
        s.visible = true;
    }
}

// The screen's limit is applied last and wins over the minimum: a wanted 700 x 400 becomes 860 x
// 600 on a large screen, but 810 x 540 in an area of 900 x 600.
QSize PaletteWindows::graphsSize(QSize wanted, const QRect& area) {
    return wanted.expandedTo({860, 600}).boundedTo(area.size() * 9 / 10);
}

QRect PaletteWindows::keptInside(const QRect& frame, const QRect& area) {
    // Shrinking to the area first keeps the lower bound of each clamp from passing the upper one.
    QRect kept(frame.topLeft(), frame.size().boundedTo(area.size()));
    // QRect::right() is left + width - 1, hence the + 1: in an area 1920 wide starting at 0, a
    // frame 400 wide at 1800 moves to 1919 - 400 + 1 = 1520.
    kept.moveLeft(std::clamp(kept.left(), area.left(), area.right() - kept.width() + 1));
    kept.moveTop(std::clamp(kept.top(), area.top(), area.bottom() - kept.height() + 1));
    return kept;
}

void PaletteWindows::placeGraphs() {
    // Set before the screen is looked up, so placing is tried once, and a place the user chose
    // later is kept.
    graphsPlaced_ = true;
    PaletteDock* dock = slot(Palette::Graphs).dock;
    const QScreen* screen = mainWindow_.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    dock->resize(graphsSize(dock->sizeHint(), area));
    // The size is read back from the dock, since its minimum size may have changed the one asked
    // for.
    QRect frame(QPoint(), dock->size());
    frame.moveCenter(area.center());
    dock->move(frame.topLeft());
}

QStringList PaletteWindows::shownNames() const {
    QStringList shown;
    for (const Slot& s : slots_)
        if (s.visible)
            shown << s.dock->objectName();
    return shown;
}

// Expects the slots to be marked hidden, as they are after construction, because toggle() flips
// that mark.
void PaletteWindows::restoreShown(const QStringList& shown) {
    // Graphs restored as shown keep their restored place; otherwise their first showing centres
    // them.
    graphsPlaced_ = shown.contains(dock(Palette::Graphs)->objectName());
    for (int i = 0; i < kCount; ++i) {
        const auto palette = static_cast<Palette>(i);
        PaletteDock* dock = slot(palette).dock;
        // Shown below as the menu item shows it, which tells the palette too.
        dock->hide();
        if (dock->isFloating()) {
            const QRect frame = dock->geometry();
            const QScreen* screen = QGuiApplication::screenAt(frame.center());
            // A frame whose centre lies on no screen goes to the primary one.
            if (!screen)
                screen = QGuiApplication::primaryScreen();
            if (screen)
                dock->setGeometry(keptInside(frame, screen->availableGeometry()));
        }
    }
    // A second pass, so every dock is hidden and in place before the first is shown; names that
    // match no dock are ignored.
    for (int i = 0; i < kCount; ++i)
        if (shown.contains(slot(static_cast<Palette>(i)).dock->objectName()))
            toggle(static_cast<Palette>(i));
}
