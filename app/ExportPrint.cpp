// Picture output of the main view: export to a picture file and printing.
#include "Controller.h"

#include "GravitasGL.h"
#include "PictureFile.h"
#include "PictureSizes.h"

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
                                tr("JPEG images (*.jpg *.jpeg)")},
                               FileKind::Picture);
    // The panel is modal: the window may have closed meanwhile.
    GravitasGL* viewport = mainViewport();
    if (!chosen || !viewport)
        return;
    const QString path = withRequiredExtension(*chosen, kPictureEndings.first(), others);
    const std::vector<QSize> sizes = pictureSizes(viewport->size() * viewport->devicePixelRatioF());
    QStringList labels;
    for (const QSize& size : sizes)
        labels << pictureSizeLabel(size, labels.isEmpty());
    const std::optional<int> size = dialogs_.chooseItem(tr("Export View"), tr("Size:"), labels, 0);
    // The sizes have this view's aspect ratio.
    if (!size || *size < 0 || std::size_t(*size) >= sizes.size() || mainViewport() != viewport)
        return;
    // A larger picture is drawn off-screen, so it needs no screen of its size.
    const QImage picture =
        *size == 0 ? viewport->captureView() : viewport->captureView(sizes[std::size_t(*size)]);
    if (picture.isNull()) {
        dialogs_.alert(tr("Export Failed"),
                       tr("A picture of %1 pixels could not be drawn.").arg(labels[*size]),
                       {tr("OK")});
        return;
    }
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
