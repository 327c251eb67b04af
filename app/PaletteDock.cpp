/*
 * Tells a real close from a mere hide: the base class handles the event first, and closedByUser
 * follows only if it was accepted.
 */
#include "PaletteDock.h"

#include <QCloseEvent>

PaletteDock::PaletteDock(const QString& title, const QString& objectName, QWidget* parent)
    : QDockWidget(title, parent) {
    setObjectName(objectName);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
}

void PaletteDock::closeEvent(QCloseEvent* event) {
    QDockWidget::closeEvent(event);
    if (event->isAccepted())
        emit closedByUser();
}
