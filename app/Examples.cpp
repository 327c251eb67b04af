#include "Examples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString examplesFolder() {
    const QString installed =
        QCoreApplication::applicationDirPath() + "/../share/gravitas/examples";
    for (const QString& folder : {installed, QStringLiteral(GRAVITAS_SOURCE_EXAMPLES)})
        if (QFileInfo(folder).isDir())
            return QDir(folder).canonicalPath();
    return {};
}

QList<Example> listExamples() {
    const QString folder = examplesFolder();
    if (folder.isEmpty())
        return {};
    QList<Example> examples;
    const QFileInfoList files =
        QDir(folder).entryInfoList({"*.nbs"}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files)
        examples.append({file.completeBaseName(), file.absoluteFilePath()});
    return examples;
}
