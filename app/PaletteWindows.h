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

    // Adds the docks, hidden and floating, to the main window; items are the menu items that show
    // and hide them, in the order of Palette.
    PaletteWindows(QMainWindow& mainWindow, const std::array<QAction*, kCount>& items,
                   QObject* parent);

    // The palettes told when they are shown and hidden; the pointers may be null.
    void setPalettes(const PaletteHooks& palettes);

    PaletteDock* dock(Palette palette) const { return slot(palette).dock; }
    bool visible(Palette palette) const { return slot(palette).visible; }
    // Hides a shown palette, shows a hidden one.
    void toggle(Palette palette) { toggle(palette, true); }
    // Places the view, body and simulation palettes at the top right of the screen; returns the
    // left edge of the leftmost.
    int place();

    // The object names of the palettes shown, as the window layout keeps them.
    QStringList shownNames() const;
    // Shows the palettes of those names and hides the others, after the main window restored
    // the docks' places; a floating palette kept on a screen that is gone comes back at the
    // primary screen's top right.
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

    std::array<Slot, kCount> slots_;
};
