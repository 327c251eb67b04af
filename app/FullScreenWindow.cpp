#include "FullScreenWindow.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QVBoxLayout>

FullScreenWindow::FullScreenWindow(QWidget* content, QWidget* owner)
    : QWidget(owner, Qt::Window) {
    setObjectName("fullScreenView");
    setWindowTitle(content->windowTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FullScreenWindow::leaveRequested);
    content->show();
    showFullScreen();
    content->setFocus();
}

// The owner takes the content back and deletes the window.
void FullScreenWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    emit leaveRequested();
}
