/*
 * Provides a dock that reports when it is closed and can wrap its content in a vertically
 * scrolling area.
 */
#include "PaletteDock.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

PaletteDock::PaletteDock(const QString& title, const QString& objectName, QWidget* parent)
    : QDockWidget(title, parent) {
    setObjectName(objectName);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
}

// The base class runs first because it may refuse the event. Hiding the dock with hide() sends no
// close event and so emits nothing.
void PaletteDock::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    if (event->isAccepted())
        emit closedByUser();
}

void PaletteDock::setScrolledPalette(QWidget* palette) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the palette grow with the dock instead of staying at its own size.
    scroll->setWidgetResizable(true);
    scroll->setWidget(palette);
    // As wide as the palette with a vertical scroll bar beside it, so it never scrolls sideways.
    scroll->setMinimumWidth(
        std::max(palette->minimumSizeHint().width(), palette->sizeHint().width()) +
        scroll->verticalScrollBar()->sizeHint().width());
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(scroll);
}

// Looks through the scroll area, so callers get the same palette whether it was wrapped or not;
// null when no widget is set.
QWidget* PaletteDock::palette() const {
    if (auto* scroll = qobject_cast<QScrollArea*>(widget()))
        return scroll->widget();
    return widget();
}
