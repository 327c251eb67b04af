/*
 * Reads and writes the program's persistent values through one QSettings store, under the fixed
 * keys below. Reads check the type or range of what is stored, since the file can hold anything,
 * and fall back to a default or an empty value. Writes store what they are given unchecked, so the
 * checks on reading are what callers rely on. Written values reach the disk at the latest when
 * sync() is called or the store is destroyed.
 */
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>

namespace {
const char* folderKey(FileKind kind) {
    switch (kind) {
    case FileKind::Picture:
        return "folders/pictures";
    case FileKind::Log:
        return "folders/logs";
    case FileKind::Document:
        break;
    }
    return "folders/documents";
}

const char* const kThreads = "engine/threads";
const char* const kUpdateInterval = "engine/defaultUpdateInterval";
const char* const kRecent = "documents/recent";
const char* const kGeometry = "windows/mainGeometry";
const char* const kState = "windows/mainState";
const char* const kShown = "windows/shownPalettes";

QString homeOr(const QString& folder) {
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

// A stored list of texts; anything else reads as empty.
QStringList textList(const QVariant& value) {
    if (!value.isValid())
        return {};
    // QSettings may hand a one-element list back as a plain string, so a single string counts as a
    // list of one.
    if (value.typeId() == QMetaType::QString)
        return {value.toString()};
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
        return {};
    QStringList texts;
    for (const QVariant& item : value.toList())
        if (item.typeId() == QMetaType::QString && !item.toString().isEmpty())
            texts.append(item.toString());
    return texts;
}

// The type is compared first because QVariant would otherwise convert a string or a number into
// bytes.
QByteArray bytes(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}
} // namespace

Settings::Settings() {
    if (store_.status() == QSettings::NoError)
        return;
    std::fprintf(stderr, "gravitas: the settings file %s cannot be read; using the defaults\n",
                 QFile::encodeName(store_.fileName()).constData());
    store_.clear();
}

QString Settings::lastFolder(FileKind kind) const {
    const QString last = store_.value(folderKey(kind)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    // Logs have no standard place of their own and share the documents folder; homeOr covers a
    // location that is empty or does not exist.
    const auto location = kind == FileKind::Picture ? QStandardPaths::PicturesLocation
                                                    : QStandardPaths::DocumentsLocation;
    return homeOr(QStandardPaths::writableLocation(location));
}

void Settings::rememberFolder(FileKind kind, const QString& chosenFile) {
    // Only the folder is kept: "/home/u/run.log" stores "/home/u".
    store_.setValue(folderKey(kind), QFileInfo(chosenFile).absolutePath());
}

Preferences Settings::preferences() const {
    Preferences preferences;
    bool ok = false;
    const int threads = store_.value(kThreads).toInt(&ok);
    // A value out of range is dropped, not clamped: 300 threads gives the default 0, not 256. A
    // missing key leaves ok false, with the same result, and the interval is judged separately.
    if (ok && threads >= 0 && threads <= kMaxThreads)
        preferences.threadCount = threads;
    const float interval = store_.value(kUpdateInterval).toFloat(&ok);
    if (ok && std::isfinite(interval) && interval >= 0.0f && interval <= kMaxUpdateInterval)
        preferences.defaultUpdateInterval = interval;
    return preferences;
}

void Settings::setPreferences(const Preferences& preferences) {
    store_.setValue(kThreads, preferences.threadCount);
    store_.setValue(kUpdateInterval, preferences.defaultUpdateInterval);
}

QStringList Settings::recentFiles() const {
    return textList(store_.value(kRecent));
}

void Settings::setRecentFiles(const QStringList& paths) {
    store_.setValue(kRecent, paths);
}

QByteArray Settings::mainWindowGeometry() const {
    return bytes(store_.value(kGeometry));
}

QByteArray Settings::mainWindowState() const {
    return bytes(store_.value(kState));
}

QStringList Settings::shownPalettes() const {
    return textList(store_.value(kShown));
}

bool Settings::hasWindowLayout() const {
    // The palette list is left out of the test, because a layout with no palette shown is valid.
    return !mainWindowGeometry().isEmpty() && !mainWindowState().isEmpty();
}

void Settings::setWindowLayout(const QByteArray& geometry, const QByteArray& state,
                               const QStringList& shownPalettes) {
    store_.setValue(kGeometry, geometry);
    store_.setValue(kState, state);
    store_.setValue(kShown, shownPalettes);
}

void Settings::sync() {
    store_.sync();
}
