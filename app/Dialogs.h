#pragma once

#include "DocumentFormat.h"
#include "GeneratorSettings.h"
#include "MovieSettings.h"
#include "Settings.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class QPrinter;

struct OpenPanelAnswer {
    QString path;
    gravitas::DocumentSections sections; // the panel's check boxes
};

struct SavePanelAnswer {
    QString path; // with the extension "nbs" already added
    gravitas::DocumentSections sections;
    bool currentState = false; // the pop-up: false "Save design state", true "Save current state"
};

// What the Record Movie dialogue asks.
struct MovieChoice {
    static constexpr int kMinSide = 16, kMaxSide = 8192, kMaxRate = 240, kMaxSteps = 1000000;
    MovieSettings::Format format = MovieSettings::Format::Mp4;
    // The MP4 file, or the folder of the pictures (made when missing).
    QString path;
    // The frames' size in pixels, and the movie's playing rate.
    QSize size;
    int framesPerSecond = 30;
    // A frame after every so many steps; 0 takes them at the movie's rate of wall time.
    int everySteps = 0;
    bool operator==(const MovieChoice&) const = default;
};

// Every modal question the application asks: alerts, file panels, the print dialogue. The
// program uses QtDialogs; tests answer them with a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal alert; returns the index of the chosen button (0 for the first). Dismissing an
    // alert of several buttons chooses the last.
    virtual int alert(const QString& title, const QString& message, const QStringList& buttons) = 0;
    // The open panel with its "Load ..." check boxes.
    virtual std::optional<OpenPanelAnswer> openDocumentPanel() = 0;
    // The "Save Datafile" panel with its "Save ..." check boxes and design/current pop-up.
    virtual std::optional<SavePanelAnswer> saveDocumentPanel() = 0;
    // A plain save panel. With a required extension (no dot, e.g. "tiff") the returned path has
    // it added when missing (see withRequiredExtension); alsoAccepted names other endings kept.
    // nameFilters ("PNG images (*.png)"), when given, are offered instead of one filter of those
    // endings; a name typed without an ending then gets the chosen filter's first. The panel
    // starts in the folder last used for that kind of file.
    virtual std::optional<QString> saveFilePanel(const QString& title,
                                                 const QString& requiredExtension,
                                                 const QStringList& alsoAccepted = {},
                                                 const QStringList& nameFilters = {},
                                                 FileKind kind = FileKind::Document) = 0;
    // A plain open panel offering files that match the name filter ("Tables (*.csv)") and all
    // files, starting in the documents' last folder.
    virtual std::optional<QString> openFilePanel(const QString& title,
                                                 const QString& nameFilter) = 0;
    // A folder panel: an existing folder (the panel can make a new one); none when cancelled.
    virtual std::optional<QString> folderPanel(const QString& title) = 0;
    // The print dialogue for the given printer; true when the user chose to print.
    virtual bool printDialog(QPrinter& printer) = 0;
    // The Preferences dialogue showing the current ones; the edited ones, none when cancelled.
    virtual std::optional<Preferences> preferencesDialog(const Preferences& current) = 0;
    // The Generate dialogue showing the given settings; the chosen ones, none when cancelled.
    virtual std::optional<gravitas::GeneratorSettings>
    generateDialog(const gravitas::GeneratorSettings& initial) = 0;
    // The Record Movie dialogue showing the initial choice; the one made, none when cancelled.
    virtual std::optional<MovieChoice> movieDialog(const MovieChoice& initial) = 0;
    // A choice of one of the items, `current` chosen at first; the index chosen, none when
    // cancelled.
    virtual std::optional<int> chooseItem(const QString& title, const QString& label,
                                          const QStringList& items, int current) = 0;
};

// The path with ".<extension>" appended unless it already ends in it or in one of alsoAccepted
// (compared without regard to case).
QString withRequiredExtension(const QString& path, const QString& extension,
                              const QStringList& alsoAccepted = {});

// A path chosen in a panel, in the file system's encoding.
std::string localPath(const QString& path);
