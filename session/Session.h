#pragma once

#include "BodyList.h"
#include "BodyListener.h"
#include "Dictionary.h"
#include "RunMonitor.h"
#include "SessionState.h"
#include "ViewList.h"
#include "WorldTotals.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QUndoCommand;
class QUndoStack;
class RunLoop;
namespace gravitas {
class View;
class World;
} // namespace gravitas

// The undo stack keeps this many commands.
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

    // --- Views (ViewList): added and removed here, so that the windows hear of it.
    ViewList& views() { return views_; }
    const ViewList& views() const { return views_; }
    // A new view, numbered by the world's counter; viewAdded tells.
    int addView();
    // Removes the view (a viewport showing it keeps it until it goes); viewRemoved tells.
    void removeView(int viewId);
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
    // One step by hand: followed in the run monitor and logged, as the run loop's steps are.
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

    // --- Undo: every edit a user makes is a command on this stack.
    QUndoStack& undoStack() const { return *undoStack_; }
    // Puts a command whose change is done on the stack; a null command is none.
    void record(std::unique_ptr<QUndoCommand> command);
    // Empties the stack: the one place that does (undoStackWillClear comes first).
    void clearUndoStack();
    SessionState captureSession() const;
    // As a reset, but the text output log stays as it is: it is not part of what undo restores.
    void restoreSession(const SessionState& state);

    // --- The body list, kept from the model's notices
    const BodyList& bodyList() const { return bodyList_; }
    // The only way a body's name changes: retitles its list entry and stores the name. A body
    // without an entry keeps its name.
    void renameBody(gravitas::Body& body, std::string_view newName);
    // After bodies were taken out or put back: the list follows the world's order.
    void bodiesRearranged();
    // Selects the first body of that name in the main view; nothing without a main view.
    void selectBodyNamed(const std::string& title);

    // --- Design mode: the design kept while the simulation runs from it.
    bool editing() const { return editing_; }
    void setEditing(bool editing) { editing_ = editing; }
    gravitas::Dictionary& design() { return design_; }
    const gravitas::Dictionary& design() const { return design_; }
    // A new run starts: the history and collisions are cleared, the base is taken at its first
    // step.
    void startRun();

signals:
    // The world moved on by `steps` steps (on the run loop's worker, or one by hand); `lines` are
    // their log lines when the log wanted them, else empty.
    void stepped(const std::string& lines, int steps);
    void runningChanged(bool running);
    void viewAdded(int viewId);
    void viewRemoved(int viewId);
    void viewRenamed(int viewId);
    void bodiesChanged();
    // restoreSession replaced the design mode and the views.
    void designModeChanged(bool editing);
    void undoStackWillClear();

private:
    // The model's notices: the body list follows.
    void worldCreateBody(gravitas::Body& body) override;
    void worldDeleteBody(gravitas::Body& body) override;

    std::function<bool()> timersPaused_;
    std::unique_ptr<gravitas::World> world_;
    std::uint64_t changes_ = 0;
    // The steps' changes by hand; the run loop counts its own.
    std::uint64_t ownChanges_ = 0;
    std::uint64_t editsAtLastStep_ = 0;
    ViewList views_;
    gravitas::RunMonitor monitor_;
    std::function<bool()> logWanted_;
    QUndoStack* undoStack_;
    BodyList bodyList_;
    bool editing_ = false;
    gravitas::Dictionary design_;
    // After world_: stopped and destroyed before the world it keeps up to date.
    std::unique_ptr<RunLoop> runLoop_;
};
