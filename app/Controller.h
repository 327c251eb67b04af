#pragma once

#include "CurrentDocument.h"
#include "Dialogs.h"
#include "Dictionary.h"
#include "DocumentFormat.h"
#include "HelpWindow.h"
#include "MenuItems.h"
#include "ModifiedState.h"
#include "PaletteDialogs.h"
#include "PaletteHooks.h"
#include "PaletteWindows.h"
#include "RecentFiles.h"
#include "Session.h"
#include "Settings.h"
#include "UndoCommands.h"
#include "ViewWindows.h"
#include "World.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BodyMenu;
struct BodyThrow;
class GravitasGL;
class GravitasGLWindowController;
class MainWindow;
class MovieRecording;
class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QUndoCommand;
class QUndoStack;
class QUndoView;
class RunLoop;
namespace gravitas {
class View;
}

enum class SaveOutcome { Saved, Cancelled, Failed };

// The application's controller: the main window with its menus and view windows, the palette
// windows, the dialogs, settings, recent files, the document flows, pictures, movies and help.
// The live state it shows is the session's; its windows follow the session's signals.
class Controller : public QObject {
    Q_OBJECT
public:
    // Builds the session, the main window, its menus and the four (empty, hidden) palette
    // windows.
    explicit Controller(Dialogs& dialogs);
    ~Controller() override;

    // Called once the palettes exist; the pointers may be null.
    void setPalettes(const PaletteHooks& palettes);

    // The start-up steps: the OpenGL check (false when it fails, after its alert), the XY pan
    // plane, the document (a new simulation when none is named or it cannot be opened), the
    // palettes shown, the splash in front.
    bool applicationDidFinishLaunching(const std::optional<QString>& document = std::nullopt);

    // --- What the controller holds: the session, the windows, the menus (whose items trigger
    // every command, those that have no function here included), the dialogs of the palettes.
    Session& session() { return session_; }
    MainWindow* mainWindow() const { return mainWindow_.get(); }
    const MenuItems& menus() const { return menus_; }
    // The open view windows, in creation order, and the main one.
    ViewWindows& viewWindows() { return viewWindows_; }
    const ViewWindows& viewWindows() const { return viewWindows_; }
    PaletteWindows& paletteWindows() const { return *paletteWindows_; }
    PaletteShell& paletteShell() { return paletteDialogs_; }
    // The start-up splash while it is open; null once it is closed.
    QWidget* splashWindow() const;
    // The help window while it is open; null once it is closed.
    HelpWindow* helpWindow() const { return help_; }
    MovieRecording& movieRecording() const { return *movie_; }
    // The body menu's items for the bodies, brought up to date.
    QList<QAction*> bodyListItems();

    // --- Commands
    // Runs or stops.
    void toggleSim();
    // Refuses, with an alert, a window beyond kMaxViewWindows.
    void newView();

    // --- Design mode and simulation commands (DesignMode.cpp)
    // The Design Mode command: enters or leaves design mode. The design's undo history is kept
    // while the simulation runs and is in force again back in design mode; the run's is dropped
    // with the live state it changed.
    void edit();
    // The live state becomes the design, in design mode; the undo history goes on.
    void editCurrent();
    // "Design from Current State": as editCurrent, with a new undo history.
    void editCurrentFromMenu();
    // Back to the design, outside design mode; the run's undo history is dropped.
    void revertSim();
    // The reset command: empties the design and the world, no view window, design mode; it can
    // be undone.
    void resetSimFromMenu();
    void newProgram();
    // The reset under every load and the commands above.
    void resetSim();
    void deleteAllBodies();
    // A new body in front of the main view (a view window opened when there is none), the body
    // palette brought forward; refused, with an alert, beyond kMaxBodies (BodyHelpers.cpp).
    void newBody();
    // Space in a view and the simulation palette's Run button: runs or stops; in design mode it
    // leaves design mode and runs.
    void runOrStopFromView();

    // --- Live state and document dictionary
    void saveCurrentStateToDict(gravitas::Dictionary& dict, bool getBodies, bool getViews,
                                bool getSim);
    // Returns what was changed to stay within the document limits.
    gravitas::LoadNotices loadToCurrentStateFromDict(const gravitas::Dictionary& dict,
                                                     bool getBodies, bool getViews, bool getSim);

    // --- Documents
    // The document the main window shows.
    const CurrentDocument& document() const { return document_; }
    // Follows the undo stack's clean state and the changes that are no undo steps: whether the
    // document holds unsaved changes.
    ModifiedState& modifiedState() { return modified_; }
    Settings& settings() { return settings_; }
    RecentFiles& recentFiles() { return recent_; }

    void openDocumentFromMenu();
    // Writes the current document's file with the sections and state chosen last; an untitled
    // document asks as Save As does.
    SaveOutcome saveDocumentFromMenu();
    // Asks for a file, the sections and the state, writes it and makes it the current document.
    SaveOutcome saveDocumentAs();
    // A document handed over by the command line: all sections, no confirmation. False, after
    // an alert, when the file cannot be read; the live state is then untouched.
    bool openFile(const QString& path);
    void menuNew();
    // Opens an example as an untitled document: saving it asks for a name. Asks first, as
    // opening does (ExampleFlows.cpp).
    void openExample(const QString& path);

    // Keeps the main window's geometry and each palette's place, size and visibility
    // (SettingsFlows.cpp).
    void saveWindowLayout();

signals:
    // Asks the body palette to bring its body list forward.
    void bodyListRequested();

private:
    // The menu bar's menus, each item connected to its command (Menus.cpp).
    void buildMenus();
    // The dialogs of the palettes are the controller's (tests script them there).
    friend class PaletteDialogs;

    // --- The commands that only the menus, the views and the start-up give.
    void stepSim() { session_.step(); }
    // "More Bodies…": the body palette, shown, with its filterable list of all bodies.
    void showBodyList();
    void togglePrintEtcEnabled(bool enabled);
    void setBodyListEnabled(bool enabled);
    void selectBodyFromMenu(QAction* item);
    GravitasGLWindowController* newWindow();
    GravitasGL* mainViewport() const { return viewWindows_.mainViewport(); }
    QMdiArea* mdiArea() const;
    // The view window with this id, or null.
    GravitasGLWindowController* viewWindowWithId(int viewId) const {
        return viewWindows_.withId(viewId);
    }
    // The body palette, shown and in front.
    void bringBodyPaletteForward();
    // A document dropped on the main window: the confirmation, then as openFile.
    void openDroppedFile(const QString& path);
    // File > Open Recent: a file that no longer exists is reported and dropped from the list;
    // another asks the confirmation, then opens as openFile.
    void openRecentFile(const QString& path);
    void clearRecentFiles();
    // The "Command Confirmation" question, asked only while the document is modified; true when
    // the asking command may go on.
    bool confirmDiscard();
    // Every file the program writes goes through writeFileAtomically; this reports a failure
    // ("FILE: reason") in an alert about the named thing, and nothing on success.
    void reportWriteFailure(const gravitas::FileOutcome& written, const QString& what);
    // The palettes' dialogs (PaletteDialogs).
    void alert(const QString& title, const QString& message);
    std::optional<std::string> logFilePanel();
    std::optional<std::string> tableFilePanel(const QString& title);
    // Adds the bodies of a table the user chooses; refused while running. A table that cannot
    // be read changes nothing and is reported with the place of its first error
    // (BodyTableFlows.cpp).
    void importBodiesCSV();
    // Writes the living bodies as a table to a file the user names.
    void exportBodiesCSV();

    // Simulation > Generate…: a generated scene as a new untitled document, opened as a document
    // is (GenerateFlows.cpp).
    void generateFromMenu();
    // Simulation > Convert to…: rescales the document into other units as one step that can be
    // undone (ConvertFlows.cpp).
    void convertUnitsFromMenu();
    void showHelp(HelpPage page);
    // Puts the main view's selected body on a circular orbit about a chosen primary, in the
    // plane the main view looks onto; refused with an alert when there is no such orbit
    // (BodyHelpers.cpp, as the two below).
    void circularOrbitFromMenu();
    void zeroTotalMomentumFromMenu();
    void centreOfMassToOriginFromMenu();
    // The "Place body" item was checked or unchecked: every view follows it.
    void placingChanged();
    // A body thrown in a view's "Place body" mode; refused, with an alert, as New Body is.
    void placeBody(const BodyThrow& thrown);
    // False, after the alert saying why, when the world has no room for another body.
    bool roomForNewBodyOrAlert();
    // Picture output (ExportPrint.cpp).
    void exportView();
    void printScreen();
    // The Preferences dialogue; what it sets is kept and applied at once (SettingsFlows.cpp).
    void showPreferences();
    // Record Movie…: asks what to record into and when to take frames, then records the main
    // view; while recording, the same item is Stop Recording, which finishes the movie
    // (MovieFlows.cpp).
    void recordMovieFromMenu();
    void stopRecording();
    // The view window layer's notices (GravitasGLWindowController).
    void viewWindowBecameMain(GravitasGLWindowController* window);
    void viewWindowWillClose(GravitasGLWindowController* window);

    // Window changes made while one lives are the program's own: loads, resets and arranging.
    class QuietChanges {
    public:
        explicit QuietChanges(Controller& c) : c_(c) { ++c_.quietChanges_; }
        ~QuietChanges() { --c_.quietChanges_; }
        QuietChanges(const QuietChanges&) = delete;
        QuietChanges& operator=(const QuietChanges&) = delete;

    private:
        Controller& c_;
    };
    // A change that is no undo step (a view window moved, resized, opened or closed), unless it
    // is the program's own.
    void noteDocumentChange();
    // The live state moved away from the design: a change when the document keeps the current
    // state.
    void liveStateMoved();
    void updateWindowTitle();
    // The document just read or written is the current one: untitled, or its file.
    void documentIsUntitled();
    void documentIsFile(const QString& path, gravitas::DocumentSections sections,
                        bool currentState);
    SaveOutcome writeDocument(const QString& path, gravitas::DocumentSections sections,
                              bool currentState);
    // Opens a file that was read; Save writes back to it only when everything was loaded.
    bool openPath(const QString& path, gravitas::DocumentSections sections, bool untitled);
    void syncRecentMenu();
    // Main window geometry before it is shown, palettes after the first view window; false when
    // nothing was kept.
    bool restoreMainWindowGeometry();
    bool restorePalettes();
    // The splash, beside the main view window.
    void presentSplash();
    void applyPreferences();
    // Says once in the log that fewer threads could be started than were asked for.
    void logThreadShortfall(int started, int asked);
    void setDesignMenuStates(bool designMode);
    // Runs a command that replaces the whole session as a step that can be undone; when its
    // saved state would be too large, asks first (the question and its button) and clears the
    // stack instead. False when the user declined.
    bool recordSessionCommand(const QString& text, const QString& question, const QString& button,
                              const std::function<void()>& perform);
    void simControlsChanged();
    // The menus and the history follow the run state.
    void runStateChanged(bool running);
    // Steps were taken (on the run loop's worker, or one by the Step command): their log lines
    // to the log, their count to a movie being recorded, a new sample's drift to the status bar.
    void worldStepped(const std::string& lines, int steps);
    // The windows follow the session's views: one opened for each new view, closed for each one
    // removed, retitled after its name, renumbered with them.
    void openWindowFor(int viewId);
    void closeWindowOf(int viewId);
    void retitleWindowOf(int viewId);
    void renumberWindows();
    // After a design-mode flow or a restore: the main window brought forward, the menus, the
    // palette and the status bar following the design mode.
    void designModeChanged();
    // The Undo History palette's title line: which history is in force.
    void showHistoryInForce();
    // Reads the document, with an alert when that fails.
    gravitas::DocumentFileRead readDocument(const QString& path);
    // Returns what was changed to stay within the document limits, after saying so.
    gravitas::LoadNotices loadDocumentAndEdit(const gravitas::DocumentFileRead& read,
                                              gravitas::DocumentSections sections);
    // The menu item back to Record Movie…, once a recording has ended.
    void recordingEnded();
    // An alert with the failure's text; nothing on success.
    void reportRecordingFailure(const gravitas::FileOutcome& recorded);

    Dialogs& dialogs_;
    Settings settings_;
    RecentFiles recent_{settings_};
    ModifiedState modified_;
    CurrentDocument document_;
    int quietChanges_ = 0;
    // The settings the Generate dialogue last generated, shown when it opens again.
    gravitas::GeneratorSettings generated_;
    Session session_;
    PaletteDialogs paletteDialogs_{*this};
    MenuItems menus_;
    PaletteHooks palettes_;
    bool threadShortfallLogged_ = false;

    std::unique_ptr<MainWindow> mainWindow_;
    MovieRecording* movie_ = nullptr;
    PaletteWindows* paletteWindows_ = nullptr;

    // Shows the energy drift in the status bar; nothing in design mode.
    void showConservation();
    // The sample the conservation monitor shows.
    std::uint64_t samplesShown_ = 0;
    // The history palette's list; clicking in it moves the stack outside the run loop's edits,
    // so it takes no clicks while running. Above it, the line that names the history in force.
    QUndoView* undoHistory_ = nullptr;
    QLabel* historyInForce_ = nullptr;
    ViewWindows viewWindows_;
    QPointer<QWidget> splash_;
    QPointer<HelpWindow> help_;
    BodyMenu* bodyMenu_ = nullptr;
};
