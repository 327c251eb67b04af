// Picture output of the main view: export to a picture file and printing.
#include "Controller.h"

#include "GravitasGL.h"
#include "PictureFile.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

void Controller::exportView() {
    if (!mainViewport())
        return;
    const QStringList others = kPictureEndings.mid(1);
    const std::optional<QString> chosen =
        dialogs_.saveFilePanel(tr("Export View"), kPictureEndings.first(), others,
                               {tr("TIFF images (*.tiff *.tif)"), tr("PNG images (*.png)"),
                                tr("JPEG images (*.jpg *.jpeg)")});
    // The panel is modal: the window may have closed meanwhile.
    GravitasGL* viewport = mainViewport();
    if (!chosen || !viewport)
        return;
    const QString path = withRequiredExtension(*chosen, kPictureEndings.first(), others);
    const QImage picture = viewport->captureView();
    reportWriteFailure(writePictureFile(localPath(path), picture), tr("picture"));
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
        dialogs_.alert(tr("Print Failed"), tr("The picture could not be printed."), {tr("OK")});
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
