#include "MainWindow.h"

#include <QCloseEvent>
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

MainWindow::MainWindow() : mdi_(new QMdiArea), status_(new QLabel) {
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

void MainWindow::setDocumentModified(bool modified) {
    documentModified_ = modified;
    setWindowModified(modified);
}

// A view window that activates or closes sets the main window's modified flag to its own; the
// flag shows the document's.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ModifiedChange && isWindowModified() != documentModified_)
        setWindowModified(documentModified_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closeRequested(event);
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
    // What follows may ask modally: say it once the drag-and-drop exchange has finished.
    QTimer::singleShot(0, this, [this, path] { emit fileDropped(path); });
}
