#include "FullScreenWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

FullScreenWindow::FullScreenWindow(QWidget* content, QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName("fullScreenView");
    setWindowTitle(content->windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    content->show();
    // A window manager makes a full-screen window cover its screen; without one the geometry
    // must say so.
    if (const QScreen* screen = owner ? owner->screen() : nullptr)
        setGeometry(screen->geometry());
    showFullScreen();
    content->setFocus();
}

// The content passes on the keys it does not use.
void FullScreenWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        emit leaveRequested();
    else
        QWidget::keyPressEvent(event);
}

// The owner takes the content back and deletes the window.
void FullScreenWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit leaveRequested();
}
