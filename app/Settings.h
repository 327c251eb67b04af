#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// The kinds of file whose panels each start in the folder last used for that kind.
enum class FileKind { Document, Picture, Log };

// What the Preferences dialogue edits.
struct Preferences {
    // Threads sharing the gravity pass; 0 lets the engine choose (the processors less one).
    int threadCount = 0;
    // The milliseconds per update a new simulation starts with.
    float defaultUpdateInterval = 0.0f;
    // Whether the splash opens at start.
    bool showSplash = true;
    // Whether a body made with New Body or Place Body leaves a trace.
    bool traceNewBodies = true;
    bool operator==(const Preferences&) const = default;
};

// The program's settings, kept with QSettings in the user's file for the application's
// organisation and name (userFile()). A settings file that cannot be read is ignored, with a
// message on standard error: every value is then at its default, and the next write replaces the
// file. A value of the wrong kind reads as its default. A settings file that is not a regular
// file (a FIFO would hang the reader), or that cannot be written, is reported on standard error
// once and neither read nor written: the settings then live in memory for the session, and so
// they do when there is no file (HOME unset).
class Settings {
public:
    static constexpr float kMaxUpdateInterval = 60000.0f;

    // The user's settings file: Gravitas/Gravitas.conf (the organisation and application names)
    // in XDG_CONFIG_HOME, else in HOME's .config; empty when neither is set.
    static QString userFile();

    // Settings kept in the file; in memory only when it is empty (HOME unset, which is said on
    // standard error).
    explicit Settings(const QString& file = userFile());

    // The file the settings are kept in; empty while they are kept in memory only.
    QString fileName() const;

    // The folder a panel for this kind of file starts in: the last one used, while it exists,
    // or the user's documents (pictures for pictures) folder.
    QString lastFolder(FileKind kind) const;
    // Remembers the folder of a file chosen in a panel.
    void rememberFolder(FileKind kind, const QString& chosenFile);

    Preferences preferences() const;
    void setPreferences(const Preferences& preferences);

    QStringList recentFiles() const;
    void setRecentFiles(const QStringList& paths);

    // The main window's geometry and state (docks included), as saveGeometry and saveState make
    // them, and which palettes were shown, by object name; all empty until first saved.
    QByteArray mainWindowGeometry() const;
    QByteArray mainWindowState() const;
    QStringList shownPalettes() const;
    bool hasWindowLayout() const;
    void setWindowLayout(const QByteArray& geometry, const QByteArray& state,
                         const QStringList& shownPalettes);

    // Writes pending changes to the file.
    void sync();

private:
    QVariant value(const char* key) const;
    void setValue(const char* key, const QVariant& value);

    // The file's settings, or none when they are kept in `memory_`.
    std::unique_ptr<QSettings> store_;
    QVariantMap memory_;
};
