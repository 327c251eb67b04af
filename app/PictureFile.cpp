/*
 * Chooses an encoder from the file name's ending, then hands TIFF to its own writer, or encodes
 * PNG and JPEG into memory and passes the finished bytes to the atomic file writer.
 */
#include "PictureFile.h"

#include "AtomicFile.h"
#include "TiffFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

using namespace gravitas;

FileOutcome writePictureFile(const std::string& path, const QImage& image) {
    // Only the part after the last dot counts: "view.old.PNG" gives "png", and a name without a
    // dot gives an empty ending, which falls through to TIFF.
    const QString ending = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    const char* format = ending == "png"                       ? "png"
                         : ending == "jpg" || ending == "jpeg" ? "jpeg"
                                                               : nullptr;
    if (!format)
        return writeTiffFile(path, image);
    // Encoded in memory first, so that the file is written whole or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (ending != "png")
        writer.setQuality(95);
    if (!writer.write(image))
        return FileOutcome::failure(path + ": " + writer.errorString().toStdString());
    return writeFileAtomically(path,
                               std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
