/*
 * Keeps three things in step for each palette: its dock, the check of its menu item and the
 * visible flag. The two-argument toggle is where that flag changes, whether the cause is the menu,
 * the dock's own close or a restored layout. It also tells the palette object that setPalettes
 * stored, so hooks set after restoreShown miss the showing done there.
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
    : QObject(parent) {
    // The rows, the menu items and the slots share the order of Palette, as the loop casts its
    // index to it. The names are what shownNames returns and restoreShown looks up, so a renamed
    // palette no longer matches a saved layout.
    const struct {
        const char* title;
        const char* name;
    } palettes[kCount] = {
        {QT_TR_NOOP("Simulation"), "SimPalette"},    {QT_TR_NOOP("View"), "ViewPalette"},
        {QT_TR_NOOP("Body"), "BodyPalette"},         {QT_TR_NOOP("Text Output"), "TextPalette"},
        {QT_TR_NOOP("Undo History"), "UndoPalette"}, {QT_TR_NOOP("Graphs"), "GraphsPalette"}};
    for (int i = 0; i < kCount; ++i) {
        auto* dock = new PaletteDock(tr(palettes[i].title), palettes[i].name, &mainWindow);
        mainWindow.addDockWidget(Qt::RightDockWidgetArea, dock);
        // Hidden first: a shown dock made floating gets its native window, and the main window
        // its own, before the main window holds an OpenGL view (see applicationDidFinishLaunching).
        dock->hide();
        dock->setFloating(true);
        const auto palette = static_cast<Palette>(i);
        slot(palette).dock = dock;
        slot(palette).item = items[std::size_t(i)];
        // The dock has already closed itself here, so only the flag, the check and the palette are
        // left to update. Without the test, toggle would show a palette that is flagged hidden.
        connect(dock, &PaletteDock::closedByUser, this, [this, palette] {
            if (visible(palette))
                toggle(palette, false);
        });
    }
}

void PaletteWindows::setPalettes(const PaletteHooks& palettes) {
    slot(Palette::Simulation).told = palettes.simulation;
    slot(Palette::View).told = palettes.view;
    slot(Palette::Body).told = palettes.body;
    slot(Palette::Graphs).told = palettes.graphs;
}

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
        if (s.told)
            s.told->becomeVisible();
        s.dock->show();
        s.dock->raise();
        s.item->setChecked(true);
        s.visible = true;
    }
}

int PaletteWindows::place() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // Top right of the usable area, each palette a little lower and further left.
    const QRect area = screen->availableGeometry();
    const struct {
        Palette palette;
        int dx, dy;
    } places[] = {{Palette::View, 4, 0}, {Palette::Body, 34, 25}, {Palette::Simulation, 64, 50}};
    // Starts at the right edge, so that the first palette placed already lowers it.
    int left = area.x() + area.width();
    for (const auto& place : places) {
        PaletteDock* dock = slot(place.palette).dock;
        // The size must be settled first, since x is reckoned from the frame's width. In an area
        // 1920 wide from 0, a View frame of 300 goes to 1920 - 300 - 4 = 1616.
        dock->adjustSize();
        const int frameWidth = dock->frameGeometry().width();
        const int x = area.x() + area.width() - frameWidth - place.dx;
        dock->move(x, area.y() + place.dy);
        left = std::min(left, x);
    }
    return left;
}

QStringList PaletteWindows::shownNames() const {
    QStringList shown;
    for (const Slot& s : slots_)
        if (s.visible)
            shown << s.dock->objectName();
    return shown;
}

// Expects the slots to be flagged hidden still: toggle flips the flag, so a palette already
// flagged visible would end up hidden.
void PaletteWindows::restoreShown(const QStringList& shown) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (int i = 0; i < kCount; ++i) {
        const auto palette = static_cast<Palette>(i);
        PaletteDock* dock = slot(palette).dock;
        // Shown below as the menu item shows it, which tells the palette too.
        dock->hide();
        // The centre decides: a palette partly off a screen stays where it is while its centre is
        // on one.
        if (dock->isFloating() && primary &&
            !QGuiApplication::screenAt(dock->geometry().center())) {
            const QRect area = primary->availableGeometry();
            dock->move(area.right() - dock->frameGeometry().width(), area.top());
        }
        if (shown.contains(dock->objectName()))
            toggle(palette);
    }
}
