/*
 * Prepares paths chosen in panels for use, by encoding them or completing their ending.
 */
#include "Dialogs.h"

#include <QFile>

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString withRequiredExtension(const QString& path, const QString& extension,
                              const QStringList& alsoAccepted) {
    if (extension.isEmpty())
        return path;
    // With "tiff" required and "tif" also accepted, "a.TIF" stays and "a.v2" becomes "a.v2.tiff".
    for (const QString& ending : QStringList{extension} + alsoAccepted)
        if (path.endsWith('.' + ending, Qt::CaseInsensitive))
            return path;
    return path + '.' + extension;
}
