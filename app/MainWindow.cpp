/*
 * Sets up the main window and turns what happens to it into signals: a dropped file and a wish to
 * close are passed on, and the receiver decides. The status bar holds the status text and, apart
 * from it, the energy drift. The document's modified flag is kept in a member as well, because the
 * window's own flag can be changed from outside.
 */
#include "MainWindow.h"

#include "Conservation.h"
#include "NumberText.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>

using namespace gravitas;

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

MainWindow::MainWindow() : mdi_(new QMdiArea), status_(new QLabel), conservation_(new QLabel) {
    setWindowTitle("Gravitas");
    setObjectName("MainWindow");
    mdi_->setActivationOrder(QMdiArea::CreationOrder);
    mdi_->setBackground(QColor(96, 96, 104));
    setCentralWidget(mdi_);
    statusBar()->addWidget(status_);
    conservation_->setObjectName("conservation");
    // A permanent widget stays visible while a temporary message, such as a menu item's status
    // tip, hides the ordinary status label.
    statusBar()->addPermanentWidget(conservation_);
    setAcceptDrops(true);
}

void MainWindow::showStatus(const QString& text) {
    status_->setText(text);
}

QString MainWindow::statusText() const {
    return status_->text();
}

void MainWindow::showConservation(std::optional<double> energyDrift) {
    // No value means nothing to judge. The tool tip goes too, or the empty label would still
    // explain an old figure.
    if (!energyDrift) {
        conservation_->clear();
        conservation_->setToolTip({});
        return;
    }
    const ConservationLevel level = conservationLevel(*energyDrift);
    const QString drift = QString::fromStdString(formatG(*energyDrift));
    QString colour, verdict;
    switch (level) {
    case ConservationLevel::Fine:
        colour = "#1a7f37";
        verdict = tr("fine");
        break;
    case ConservationLevel::Watch:
        colour = "#b36b00";
        verdict = tr("watch it");
        break;
    case ConservationLevel::Bad:
        colour = "#c62828";
        verdict = tr("bad");
        break;
    }
    conservation_->setText(tr("Energy drift %1 (%2)").arg(drift, verdict));
    conservation_->setStyleSheet(QString("QLabel { color: %1; }").arg(colour));
    // By the formula in the tip, with E0 = -2, ΣΔE = -0.5 and E = -2.502, the drift is |-0.002| /
    // 2 = 0.001.
    conservation_->setToolTip(
        tr("How far the total energy has moved since the run started or the world was last "
           "edited, beyond what collisions changed by design, relative to its value then: "
           "|E - E0 - ΣΔE| / |E0|, where ΣΔE is the energy that merges and bounces changed "
           "(Simulation > Graphs lists it). Exact motion keeps it zero, so the drift and its "
           "colour judge the integration error only. Below %1 it is fine, below %2 worth "
           "watching, above that the results cannot be trusted: try a smaller time step or the "
           "adaptive step.")
            .arg(QString::fromStdString(formatG(kDriftWatch)),
                 QString::fromStdString(formatG(kDriftBad))));
}

void MainWindow::setDocumentModified(bool modified) {
    // Set first: setWindowModified sends ModifiedChange at once, and changeEvent, finding the old
    // value here, would turn the flag back.
    documentModified_ = modified;
    setWindowModified(modified);
}

// A view window that activates or closes sets the main window's modified flag to its own; the
// flag shows the document's.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Setting the flag sends this event again; that inner call finds the two equal, which ends it.
    if (event->type() == QEvent::ModifiedChange && isWindowModified() != documentModified_)
        setWindowModified(documentModified_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Accepted before the signal, so that a receiver's ignore() has the last word. The receiver
    // must be connected directly, as the event lives only during this call.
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
    // Read now, because the event and its data are gone when the timer fires; the lambda keeps its
    // own copy of the path.
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // What follows may ask modally: say it once the drag-and-drop exchange has finished.
    QTimer::singleShot(0, this, [this, path] { emit fileDropped(path); });
}
