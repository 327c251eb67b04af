#pragma once

#include "BodyList.h"
#include "BodyListener.h"
#include "Dictionary.h"
#include "DocumentFormat.h"
#include "DocumentSwitches.h"
#include "RunMonitor.h"
#include "SessionState.h"
#include "ViewList.h"
#include "WorldTotals.h"

#include <QObject>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QUndoCommand;
class QUndoGroup;
class QUndoStack;
class RunLoop;
class UndoHistory;
namespace gravitas {
class LinkedList;
class View;
class World;
} // namespace gravitas

// Each undo stack keeps this many commands.
inline constexpr int kUndoLimit = 100;

// Keyboard pan planes, as the application's pan-plane menu items set them.
enum PanType : int { PanXY = -5, PanXZ = -4, PanYZ = -3 };

// The live state of one simulation, below every widget: the world, its views by id, the run loop
// that steps it and the run monitor that follows the run, the undo stack, the count of changes the
// views must show, the body list and the design mode's state. Palettes, undo commands and views
// are handed the session; the application's windows follow its signals. It is the model's body
// listener while it lives.
class Session : public QObject, public gravitas::BodyListener {
    Q_OBJECT
public:
    // timersPaused says whether timer actions are to return at once (a modal dialog or a pop-up
    // is up: only the widgets know).
    explicit Session(std::function<bool()> timersPaused, QObject* parent = nullptr);
    ~Session() override;

    gravitas::World& world() { return *world_; }
    const gravitas::World& world() const { return *world_; }
    bool timersPaused() const { return timersPaused_(); }

    // Counts the changes every view must show: the world's (a step, an edit, a load, a command)
    // and those of a view made from outside its viewport (a palette edit, a selection from the
    // menu). A viewport draws again on its timer only when this or its own input moved.
    std::uint64_t changeCount() const { return changes_; }
    void noteChange() { ++changes_; }
    // The changes that were edits: every change but the steps' and the acceleration passes'.
    std::uint64_t editCount() const;

    // --- Views (ViewList): added, removed and renumbered here, so that the windows hear of it.
    ViewList& views() { return views_; }
    const ViewList& views() const { return views_; }
    // A new view, numbered by the world's counter; viewAdded tells.
    int addView();
    // Removes the view (a viewport showing it keeps it until it goes); viewRemoved tells.
    void removeView(int viewId);
    // Gives the views, in creation order, the ids they had before (the windows of a design
    // loaded again); viewsRenumbered tells.
    void renumberViews(const std::vector<int>& ids);
    gravitas::View* mainView() { return views_.main(); }
    // After a view changed from outside its window: viewRenamed tells, the views redraw.
    void viewEdited(gravitas::View& view);
    // The view's name may have changed: viewRenamed tells its window (no change to redraw).
    void noteViewName(int viewId) { emit viewRenamed(viewId); }

    // --- Running (the run loop does the work)
    RunLoop& runLoop() const { return *runLoop_; }
    gravitas::RunMonitor& runMonitor() { return monitor_; }
    bool running() const;
    // runningChanged follows each, changed or not.
    void run();
    void stop();
    // One step by hand: followed in the run monitor and logged, as the run loop's steps are; a
    // large world's is taken off the UI thread and shown when done (see RunLoop::step), and
    // counts as running meanwhile (runningChanged tells).
    void step();
    // Every change to the world while it may be running goes through here: applied at once when
    // stopped, between two steps when running (see RunLoop::edit).
    void editWorld(const std::function<void(gravitas::World&)>& change);
    // The world's total energy and momentum (the energy as World::measure totals it); while
    // running, those of a recent state the run loop computed beside the steps, or none until it
    // has them; stopped, none while a large world's are computed off the UI thread.
    std::optional<WorldTotals> worldTotals();
    // Stopped, the world changed, and its accelerations are being computed off the UI thread.
    bool accelerationsPending() const;

    // --- Undo: every edit a user makes is a command on the stack in force, the design's history
    // in design mode, the run's outside it (see UndoHistory).
    UndoHistory& undoHistory() const { return *history_; }
    QUndoGroup& undoGroup() const;
    QUndoStack& undoStack() const;
    // Puts a command whose change is done on the stack in force; a null command is none.
    void record(std::unique_ptr<QUndoCommand> command);
    // Empties the stack in force (undoStackWillClear comes first).
    void clearUndoStack();
    // Empties both histories: the live state starts a new one (a document opened, the design
    // made from the current state).
    void startNewHistory();
    // The whole session but its trace history.
    SessionState captureSession() const;
    // Moves the world's trace history out, leaving it none.
    std::unique_ptr<gravitas::LinkedList> takeTraceHistory();
    // As a reset, but the text output log stays as it is: it is not part of what undo restores.
    // The state's trace history moves into the world.
    void restoreSession(SessionState& state);

    // --- The body list, kept from the model's notices
    const BodyList& bodyList() const { return bodyList_; }
    // The only way a body's name changes: retitles its list entry and stores the name. A body
    // without an entry keeps its name.
    void renameBody(gravitas::Body& body, std::string_view newName);
    // After bodies were taken out or put back: the list follows the world's order.
    void bodiesRearranged();
    // Selects the first body of that name in the main view; nothing without a main view.
    void selectBodyNamed(const std::string& title);

    // --- Per-document switches: not saved in documents, back to their defaults on New and Open.
    DocumentSwitches switches() const;
    // switchesChanged tells.
    void setSwitches(const DocumentSwitches& switches);

    // --- Design mode (DesignMode.cpp): the design kept while the simulation runs from it, and
    // the flows between it and the live state. Loading a dictionary into the live state opens
    // windows: the application hands over its loader.
    using DesignLoader = std::function<void(const gravitas::Dictionary&)>;
    void setDesignLoader(DesignLoader load) { loadDesignState_ = std::move(load); }
    bool editing() const { return editing_; }
    // Only while the live state is being replaced: the histories stay as they are.
    void setEditing(bool editing) { editing_ = editing; }
    gravitas::Dictionary& design() { return design_; }
    const gravitas::Dictionary& design() const { return design_; }
    // Leaves design mode: the live state is stored as the design, whose history is kept while
    // the simulation runs; the run's history starts empty. A new run starts.
    void leaveDesignMode();
    // Loads the design into the live state; the run's edits are dropped with the state they
    // changed. With enter, design mode is entered and the design's history is in force again;
    // without (Revert to Design), a new run starts from the design.
    void returnToDesign(bool enter);
    // The live state becomes the design and design mode is entered; the stack in force becomes
    // the design's history (New, Reset and an opened document have emptied it first).
    void designFromCurrentState();
    // In design mode: the live state is stored as the design, nothing reloaded.
    void storeDesign();
    // Writes the design's sections into a document file, the live state untouched.
    gravitas::FileOutcome writeDesignFile(const std::string& path,
                                          gravitas::DocumentSections sections) const;
    // Whether the live state holds what the design does not (a run, or an edit outside design
    // mode): never in design mode.
    bool liveStateDiffersFromDesign() const;
    // A new run starts: the history and collisions are cleared, the base is taken at its first
    // step.
    void startRun();

    // Given back to a live state rebuilt from a dictionary saved from it, which gives the views
    // new ids and the counters what its bodies need (both histories are emptied when the views
    // are not the same number).
    Identities identities() const;
    void takeIdentities(const Identities& identities);

signals:
    // The world moved on by `steps` steps (on the run loop's worker, or one by hand); `lines` are
    // their log lines when the log wanted them, else empty.
    void stepped(const std::string& lines, int steps);
    void runningChanged(bool running);
    void viewAdded(int viewId);
    void viewRemoved(int viewId);
    void viewRenamed(int viewId);
    void viewsRenumbered();
    void bodiesChanged();
    // restoreSession or a design-mode flow replaced the design mode (and the views).
    void designModeChanged(bool editing);
    void undoStackWillClear();
    // Both histories are clean, or one of them is no longer.
    void undoCleanChanged(bool clean);
    void switchesChanged();

private:
    // The model's notices: the body list follows.
    void worldCreateBody(gravitas::Body& body) override;
    void worldDeleteBody(gravitas::Body& body) override;
    void worldStepped(int steps);
    // Loads the design into the live state with the ids the steps on the stacks know.
    void reloadDesign();

    std::function<bool()> timersPaused_;
    std::unique_ptr<gravitas::World> world_;
    std::uint64_t changes_ = 0;
    // The steps' changes by hand; the run loop counts its own.
    std::uint64_t ownChanges_ = 0;
    std::uint64_t editsAtLastStep_ = 0;
    ViewList views_;
    gravitas::RunMonitor monitor_;
    std::function<bool()> logWanted_;
    UndoHistory* history_;
    BodyList bodyList_;
    bool includeEvents_ = false;
    int moviePace_ = 0;
    bool editing_ = false;
    gravitas::Dictionary design_;
    Identities designIdentities_;
    DesignLoader loadDesignState_;
    // After world_: stopped and destroyed before the world it keeps up to date.
    std::unique_ptr<RunLoop> runLoop_;
};
