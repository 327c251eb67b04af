/*
 * Finds the folder of example documents and lists its .nbs files with translated titles.
 * listExamples() asks examplesFolder() on each call, so nothing is cached, and a missing folder
 * gives an empty list.
 */
#include "Examples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// The titles of the examples in examples/, marked for the translations. An example not named here
// keeps its file's name in every language.
[[maybe_unused]] constexpr const char* kShippedTitles[] = {
    QT_TRANSLATE_NOOP("Examples", "Binary Star with Planet"),
    QT_TRANSLATE_NOOP("Examples", "Bouncing Bodies"),
    QT_TRANSLATE_NOOP("Examples", "Earth and Moon"),
    QT_TRANSLATE_NOOP("Examples", "Figure Eight"),
    QT_TRANSLATE_NOOP("Examples", "Head-On Merge"),
    QT_TRANSLATE_NOOP("Examples", "Merging Star Cluster"),
    QT_TRANSLATE_NOOP("Examples", "Pythagorean Three-Body Problem"),
    QT_TRANSLATE_NOOP("Examples", "Solar System"),
};
} // namespace

QString examplesFolder() {
    const QString installed =
        QCoreApplication::applicationDirPath() + "/../share/gravitas/examples";
    // The installed folder wins when both exist. The canonical path removes the ".." and resolves
    // links.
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
    // The base name is both translation key and fallback, since translate() returns its source
    // text when it finds no translation. Order follows the file names, not the translated titles.
    for (const QFileInfo& file : files)
        examples.append({QCoreApplication::translate("Examples", file.completeBaseName().toUtf8()),
                         file.absoluteFilePath()});
    return examples;
}
