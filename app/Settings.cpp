/*
 * Keeps the preferences, last folders, recent documents and window layout, in an INI file through
 * QSettings or, where no file can be used, in a map that lasts for the session. The constructor
 * makes that choice once: store_ is set or stays null, and value() and setValue() are the one
 * place that looks at it for reading and writing entries. The file can be edited by hand, so the
 * readers check type, range or existence and fall back to a default instead of failing.
 */
#include "Settings.h"

#include "CleanText.h"
#include "WorkerPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Document leaves the switch for the last return, which also covers a value outside the
// enumeration.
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

// The part before the slash becomes the section in the INI file. Changing a key makes values
// already stored under the old one unreachable.
const char* const kThreads = "engine/threads";
const char* const kUpdateInterval = "engine/defaultUpdateInterval";
const char* const kShowSplash = "windows/showSplash";
const char* const kTraceNewBodies = "bodies/traceNewBodies";
const char* const kRecent = "documents/recent";
const char* const kGeometry = "windows/mainGeometry";
const char* const kState = "windows/mainState";
const char* const kShown = "windows/shownPalettes";

// The home folder stands in when the system names no such folder or names one that does not exist.
QString homeOr(const QString& folder) {
    return folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder;
}

// A stored list of texts; anything else reads as empty.
QStringList textList(const QVariant& value) {
    if (!value.isValid())
        return {};
    // QSettings reads a list of one text back from an INI file as a plain string, so a string is
    // taken as a list with one entry.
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

// Text typed into the file by hand comes back as a string, not a byte array, and so reads as
// empty, the same as a missing entry.
QByteArray bytes(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray ? value.toByteArray() : QByteArray();
}

// Why the settings cannot be kept in the file ("is not a regular file", "cannot be written
// (reason)"), or empty when they can: QSettings would hang on a FIFO, and would drop every
// change without a word where it cannot write. It writes a new file beside the old one and
// renames it, so the folder must take new files.
std::string whyNotKept(const QString& file) {
    const QByteArray path = QFile::encodeName(file);
    struct stat info {};
    // stat() follows symbolic links, so a link to a regular file is accepted. The type is checked
    // without opening the file, since opening a FIFO could block.
    if (::stat(path.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return "is not a regular file";
        if (::access(path.constData(), W_OK) != 0)
            return std::string("cannot be written (") + std::strerror(errno) + ")";
    } else if (errno != ENOENT) {
        // A file that does not exist yet is no obstacle; other errors, such as a folder on the way
        // that may not be searched, are.
        return std::string("cannot be written (") + std::strerror(errno) + ")";
    }
    // The nearest folder that exists must be one the program may add to.
    QString folder = QFileInfo(file).absolutePath();
    while (::stat(QFile::encodeName(folder).constData(), &info) != 0 && errno == ENOENT &&
           folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    const QByteArray folderPath = QFile::encodeName(folder);
    if (::stat(folderPath.constData(), &info) != 0)
        return std::string("cannot be written (") + std::strerror(errno) + ")";
    if (!S_ISDIR(info.st_mode))
        return std::string("cannot be written (") + std::strerror(ENOTDIR) + ")";
    // Adding a file to a folder takes both the write and the search permission.
    if (::access(folderPath.constData(), W_OK | X_OK) != 0)
        return std::string("cannot be written (") + std::strerror(errno) + ")";
    return {};
}
} // namespace

// An empty result tells the constructor to keep the settings in memory. The organization and
// application names must have been set by then, as they form the folder and the file name.
QString Settings::userFile() {
    // What QSettings would choose, but for the file system's root when HOME is unset.
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") && qEnvironmentVariableIsEmpty("HOME"))
        return {};
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
           QCoreApplication::organizationName() + '/' + QCoreApplication::applicationName() +
           ".conf";
}

// An empty or refused path returns with store_ still null, which is what selects the map from then
// on. The path is examined before QSettings gets it, since by then a special file could already
// have blocked the program.
Settings::Settings(const QString& file) {
    if (file.isEmpty()) {
        std::fputs("gravitas: HOME is not set; the settings are kept for this session only\n",
                   stderr);
        return;
    }
    if (const std::string refused = whyNotKept(file); !refused.empty()) {
        std::fprintf(stderr,
                     "gravitas: the settings file %s %s; using the defaults, which are kept for "
                     "this session only\n",
                     gravitas::escapedControls(QFile::encodeName(file).toStdString()).c_str(),
                     refused.c_str());
        return;
    }
    store_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
    if (store_->status() == QSettings::NoError)
        return;
    std::fprintf(stderr, "gravitas: the settings file %s cannot be read; using the defaults\n",
                 gravitas::escapedControls(QFile::encodeName(file).toStdString()).c_str());
    // Drops whatever was read before the error, so that the defaults apply throughout and not just
    // to the entries that were lost.
    store_->clear();
}

// Empty when the settings live in memory only.
QString Settings::fileName() const {
    return store_ ? store_->fileName() : QString();
}

// A missing key gives an invalid QVariant from either place, which the readers take as not set.
QVariant Settings::value(const char* key) const {
    return store_ ? store_->value(key) : memory_.value(key);
}

void Settings::setValue(const char* key, const QVariant& value) {
    if (store_)
        store_->setValue(key, value);
    else
        memory_.insert(key, value);
}

// The remembered folder may have been deleted or unmounted since, so it is used only if it still
// exists. Next comes the standard folder, where logs share the one for documents, and last the
// home folder.
QString Settings::lastFolder(FileKind kind) const {
    const QString last = value(folderKey(kind)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const auto location = kind == FileKind::Picture ? QStandardPaths::PicturesLocation
                                                    : QStandardPaths::DocumentsLocation;
    return homeOr(QStandardPaths::writableLocation(location));
}

// Takes the path of the chosen file and keeps its folder: /data/run.nbs leaves /data.
void Settings::rememberFolder(FileKind kind, const QString& chosenFile) {
    setValue(folderKey(kind), QFileInfo(chosenFile).absolutePath());
}

// Starts from the default values and replaces each one only by a valid stored value, so one bad
// entry does not cost the others.
Preferences Settings::preferences() const {
    Preferences preferences;
    bool ok = false;
    // A missing or non-numeric entry clears ok, and a number such as -1 fails the range test;
    // either way the default count stays.
    const int threads = value(kThreads).toInt(&ok);
    if (ok && threads >= 0 && threads <= gravitas::kMaxThreads)
        preferences.threadCount = threads;
    const float interval = value(kUpdateInterval).toFloat(&ok);
    if (ok && std::isfinite(interval) && interval >= 0.0f && interval <= kMaxUpdateInterval)
        preferences.defaultUpdateInterval = interval;
    // A switch is a real bool in memory but the text "true" or "false" when read from an INI file.
    // Other texts are refused because toBool() would take nearly any of them, even "no", as true.
    const auto readSwitch = [this](const char* key, bool& into) {
        if (const QVariant on = value(key);
            on.typeId() == QMetaType::Bool || on.toString() == "true" || on.toString() == "false")
            into = on.toBool();
    };
    readSwitch(kShowSplash, preferences.showSplash);
    readSwitch(kTraceNewBodies, preferences.traceNewBodies);
    return preferences;
}

void Settings::setPreferences(const Preferences& preferences) {
    setValue(kThreads, preferences.threadCount);
    setValue(kUpdateInterval, preferences.defaultUpdateInterval);
    setValue(kShowSplash, preferences.showSplash);
    setValue(kTraceNewBodies, preferences.traceNewBodies);
}

QStringList Settings::recentFiles() const {
    return textList(value(kRecent));
}

void Settings::setRecentFiles(const QStringList& paths) {
    setValue(kRecent, paths);
}

QByteArray Settings::mainWindowGeometry() const {
    return bytes(value(kGeometry));
}

QByteArray Settings::mainWindowState() const {
    return bytes(value(kState));
}

QStringList Settings::shownPalettes() const {
    return textList(value(kShown));
}

// The geometry and the state are both needed. The palette list is not asked for, since an empty
// one is a valid layout with no palettes shown.
bool Settings::hasWindowLayout() const {
    return !mainWindowGeometry().isEmpty() && !mainWindowState().isEmpty();
}

void Settings::setWindowLayout(const QByteArray& geometry, const QByteArray& state,
                               const QStringList& shownPalettes) {
    setValue(kGeometry, geometry);
    setValue(kState, state);
    setValue(kShown, shownPalettes);
}

// Writes pending changes at once instead of waiting for QSettings to do so, and does nothing when
// the settings live in memory.
void Settings::sync() {
    if (store_)
        store_->sync();
}
