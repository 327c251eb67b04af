#pragma once

#include "PaletteDock.h"

#include <QObject>
#include <QStringList>

#include <array>

class QAction;
class QMainWindow;
class RefreshingPalette;
struct PaletteHooks;

// The palette windows: a dock for each palette, whether it is shown, the check of the menu item
// that shows it, and where the docks stand at start-up. A palette that refreshes itself is told
// when it is shown and hidden.
class PaletteWindows : public QObject {
    Q_OBJECT
public:
    enum class Palette { Simulation, View, Body, Text, Undo, Graphs };
    static constexpr int kCount = 6;

    // Adds the docks, hidden, to the main window: the palettes docked as tabs of one group at the
    // right of the view windows, the Graphs floating; items are the menu items that show and hide
    // them, in the order of Palette.
    PaletteWindows(QMainWindow& mainWindow, const std::array<QAction*, kCount>& items,
                   QObject* parent);

    // The palettes told when they are shown and hidden; the pointers may be null.
    void setPalettes(const PaletteHooks& palettes);

    PaletteDock* dock(Palette palette) const { return slot(palette).dock; }
    bool visible(Palette palette) const { return slot(palette).visible; }
    // Hides a shown palette, shows a hidden one.
    void toggle(Palette palette) { toggle(palette, true); }
    // The size the Graphs palette first opens at, within the screen's usable area: large enough
    // that every axis label and several rows of the table show whole.
    static QSize graphsSize(QSize wanted, const QRect& area);
    // The rectangle within `area` nearest to `frame`, of the same size where that fits.
    static QRect keptInside(const QRect& frame, const QRect& area);

    // The object names of the palettes shown, as the window layout keeps them.
    QStringList shownNames() const;
    // Shows the palettes of those names and hides the others, after the main window restored
    // the docks' places; a floating palette kept where no screen now shows it whole (a screen
    // that is gone or became smaller) moves onto the nearest screen.
    void restoreShown(const QStringList& shown);

private:
    struct Slot {
        PaletteDock* dock = nullptr;
        QAction* item = nullptr;
        RefreshingPalette* told = nullptr;
        bool visible = false;
    };
    const Slot& slot(Palette palette) const { return slots_[std::size_t(palette)]; }
    Slot& slot(Palette palette) { return slots_[std::size_t(palette)]; }
    // closeWindow is false when the dock closed itself.
    void toggle(Palette palette, bool closeWindow);
    // The Graphs palette, the first time it is shown, at its size in the middle of the screen.
    void placeGraphs();

    QMainWindow& mainWindow_;
    bool graphsPlaced_ = false;

    std::array<Slot, kCount> slots_;
};
