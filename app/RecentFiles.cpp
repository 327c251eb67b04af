/*
 * Keeps no list of its own: add and remove read the settings, edit the list and write it back at
 * once.
 */
#include "RecentFiles.h"

#include "Settings.h"

#include <QFileInfo>

QStringList RecentFiles::paths() const {
    QStringList paths = settings_.recentFiles();
    paths.removeDuplicates();
    return paths.mid(0, kMaxFiles);
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = this->paths();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    settings_.setRecentFiles(paths.mid(0, kMaxFiles));
}

void RecentFiles::remove(const QString& path) {
    QStringList paths = this->paths();
    // Compared with the text as stored, so a relative path does not match an entry made by add.
    paths.removeAll(path);
    settings_.setRecentFiles(paths);
}

void RecentFiles::clear() {
    settings_.setRecentFiles({});
}
