#include "MainWindow.h"

#include "Controller.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>

namespace {
// The first local file among the dragged URLs, or an empty text.
QString droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}
} // namespace

MainWindow::MainWindow(Controller& controller)
    : controller_(controller), mdi_(new QMdiArea), status_(new QLabel) {
    setWindowTitle("Gravitas");
    setObjectName("MainWindow");
    mdi_->setActivationOrder(QMdiArea::CreationOrder);
    mdi_->setBackground(QColor(96, 96, 104));
    setCentralWidget(mdi_);
    statusBar()->addWidget(status_);
    setAcceptDrops(true);
}

void MainWindow::showStatus(const QString& text) {
    status_->setText(text);
}

QString MainWindow::statusText() const {
    return status_->text();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!controller_.confirmDiscard()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // The confirmation is modal: ask once the drag-and-drop exchange has finished.
    QTimer::singleShot(0, &controller_, [this, path] { controller_.openDroppedFile(path); });
}
