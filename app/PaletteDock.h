#pragma once

#include <QDockWidget>

// A palette window. Only a close (its close box, a close event) counts as the user hiding it:
// visibilityChanged also fires when another tab of a docked group is chosen.
class PaletteDock : public QDockWidget {
    Q_OBJECT
public:
    PaletteDock(const QString& title, const QString& objectName, QWidget* parent);

    // Shows a palette of fields in a scroll area, so that a palette taller than the room the
    // screen leaves stays whole and scrolls instead of pushing the window off the screen.
    void setScrolledPalette(QWidget* palette);
    // The palette set by setScrolledPalette, or the dock's own widget.
    QWidget* palette() const;

signals:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent* event) override;
};
