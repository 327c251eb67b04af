// Picture output of the main view: TIFF export and printing.
#include "Controller.h"

#include "GravitasGL.h"
#include "TiffFile.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

void Controller::exportTIFF() {
    if (!mainViewport())
        return;
    const std::optional<QString> chosen =
        dialogs_.saveFilePanel("Export View to TIFF", "tiff", {"tif"});
    // The panel is modal: the window may have closed meanwhile.
    GravitasGL* viewport = mainViewport();
    if (!chosen || !viewport)
        return;
    const QString path = withRequiredExtension(*chosen, "tiff", {"tif"});
    const QImage picture = viewport->captureView();
    reportWriteFailure(writeTiffFile(localPath(path), picture), "picture");
}

void Controller::printScreen() {
    GravitasGL* viewport = mainViewport();
    if (!viewport)
        return;
    const QImage picture = viewport->captureView();
    QPrinter printer(QPrinter::HighResolution);
    if (!dialogs_.printDialog(printer))
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs_.alert("Print Failed", "The picture could not be printed.", {"OK"});
        return;
    }
    // Fit the picture to the printable area, keeping its aspect ratio.
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawImage(0, 0, picture);
    painter.end();
}
