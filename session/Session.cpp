/*
 * Ties a world, its views, its run loop and its undo history together and reports their changes
 * through signals. Running and world edits are handed to the run loop and undo to the history,
 * while the change counter moves with body notices, view edits and selections. Capturing copies
 * the state except the traces, which are moved out separately. Restoring stops the run, empties
 * the world and the views, refills both from the saved state, then puts back the counters, design,
 * history and switches.
 */
#include "Session.h"

#include "NameField.h"
#include "RunLoop.h"
#include "UndoHistory.h"
#include "View.h"
#include "World.h"

#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>

using namespace gravitas;

Session::Session(std::function<bool()> timersPaused, QObject* parent)
    : QObject(parent), timersPaused_(std::move(timersPaused)), world_(std::make_unique<World>()),
      history_(new UndoHistory(kUndoLimit, this)) {
    connect(history_, &UndoHistory::willClear, this, &Session::undoStackWillClear);
    connect(history_, &UndoHistory::cleanChanged, this, &Session::undoCleanChanged);
    runLoop_ = std::make_unique<RunLoop>(*this, nullptr);
    // The predicate turns true once an edit is counted after the last reported step: with
    // editsAtLastStep_ at 3 and editCount() at 4 it holds.
    runLoop_->setMonitor(&monitor_, [this] { return editCount() != editsAtLastStep_; });
    connect(runLoop_.get(), &RunLoop::stepped, this, [this](const std::string& lines, int steps) {
        // A report of zero steps leaves the mark alone, so edits made since the last real step
        // still count as new. The mark moves before the signal goes on, so receivers already see
        // it.
        if (steps > 0)
            editsAtLastStep_ = editCount();
        emit stepped(lines, steps);
    });
    connect(runLoop_.get(), &RunLoop::stoppedAtCollision, this, &Session::stop);
    connect(runLoop_.get(), &RunLoop::steppingByHand, this, &Session::runningChanged);
    setBodyListener(this);
    world_->setCollisionLog(&monitor_.collisions());
}

Session::~Session() {
    // Quitting during a long step abandons it.
    runLoop_->stop();
    runLoop_.reset();
    // Members are destroyed in reverse order, so bodyList_ goes before world_. A notice for a body
    // deleted with the world would otherwise reach a list that no longer exists.
    setBodyListener(nullptr);
}

// With 12 changes counted, 9 of them the run loop's own, 3 were edits.
std::uint64_t Session::editCount() const {
    return changes_ - runLoop_->ownChanges();
}

// --- Views

int Session::addView() {
    // The id is the counter's value before the view takes its number from it.
    const int id = world_->nextViewId;
    views_.add(id, std::make_shared<View>(world_->getNextViewId() - kFirstId), QRect());
    emit viewAdded(id);
    return id;
}

void Session::removeView(int viewId) {
    if (views_.remove(viewId))
        emit viewRemoved(viewId);
}

void Session::renumberViews(const std::vector<int>& ids) {
    views_.renumber(ids);
    emit viewsRenumbered();
}

void Session::viewEdited(View& view) {
    // An id of 0 stands for a view that is not in the list: no signal then, but the change is
    // still counted.
    if (const int id = views_.idOf(view))
        emit viewRenamed(id);
    noteChange();
}

// --- Running

bool Session::running() const {
    return runLoop_->running();
}

void Session::run() {
    runLoop_->run();
    emit runningChanged(true);
}

void Session::stop() {
    runLoop_->stop();
    emit runningChanged(false);
}

void Session::step() {
    runLoop_->step();
}

void Session::editWorld(const std::function<void(World&)>& change) {
    runLoop_->edit(change);
}

std::optional<WorldTotals> Session::worldTotals() {
    return runLoop_->totals();
}

bool Session::accelerationsPending() const {
    return runLoop_->accelerationsPending();
}

// --- Undo

QUndoGroup& Session::undoGroup() const {
    return history_->group();
}

QUndoStack& Session::undoStack() const {
    return history_->inForce();
}

void Session::record(std::unique_ptr<QUndoCommand> command) {
    // The stack owns the command from here. QUndoStack::push calls redo() at once, so a command
    // whose change is already done must let that first call pass without applying it twice.
    if (command)
        undoStack().push(command.release());
}

void Session::clearUndoStack() {
    history_->clearInForce();
}

void Session::startNewHistory() {
    history_->clearAll();
}

SessionState Session::captureSession() const {
    SessionState state;
    captureWorld(*world_, state);
    for (const int id : views_.ids())
        state.windows.push_back({id, ViewState::of(*views_.shared(id)), views_.frame(id)});
    state.mainViewId = views_.mainId();
    state.design = design_;
    state.designIdentities = designIdentities_;
    state.editing = editing_;
    state.designStack = history_->designStack();
    state.switches = switches();
    return state;
}

std::unique_ptr<LinkedList> Session::takeTraceHistory() {
    std::unique_ptr<LinkedList> traces(world_->tracePoints);
    // The world gets an empty list in exchange, so tracePoints never stays on the list the caller
    // now owns.
    world_->tracePoints = new LinkedList;
    return traces;
}

void Session::restoreSession(SessionState& state) {
    // The run has to end first, as the steps work on the bodies and traces removed below.
    stop();
    for (const int id : views_.ids())
        removeView(id);
    world_->bodies->removeAll();
    world_->tracePoints->removeAll();
    restoreWorld(state, *this, *world_);
    if (state.traces) {
        // The list emptied above is replaced, not filled. Releasing leaves state.traces null, so
        // one state can hand over its traces only once; a state without any leaves the world's
        // list empty.
        delete world_->tracePoints;
        world_->tracePoints = state.traces.release();
    }
    for (const WindowState& saved : state.windows) {
        auto view = std::make_shared<View>(world_->getNextViewId() - kFirstId);
        saved.view.applyTo(*view);
        views_.add(saved.viewId, std::move(view), saved.geometry);
        emit viewAdded(saved.viewId);
    }
    // Opening the views counted on.
    world_->nextViewId = state.nextViewId;
    // A saved main id without a matching view is ignored, and the list keeps the main view it has.
    if (views_.find(state.mainViewId))
        views_.setMainId(state.mainViewId);
    design_ = state.design;
    designIdentities_ = state.designIdentities;
    editing_ = state.editing;
    history_->follow(state.designStack, state.editing);
    setSwitches(state.switches);
    // Needs the restored bodies in place, because it rebuilds the titles from the world. It also
    // counts the change that makes the views redraw.
    bodiesRearranged();
    emit designModeChanged(editing_);
}

// --- Per-document switches

DocumentSwitches Session::switches() const {
    return {monitor_.stopAtFirstCollision, includeEvents_, moviePace_};
}

void Session::setSwitches(const DocumentSwitches& switches) {
    monitor_.stopAtFirstCollision = switches.stopAtFirstCollision;
    includeEvents_ = switches.includeEvents;
    moviePace_ = switches.moviePace;
    emit switchesChanged();
}

// --- Body list

void Session::worldCreateBody(Body& body) {
    bodyList_.append(body.name);
    noteChange();
    emit bodiesChanged();
}

void Session::worldDeleteBody(Body& body) {
    // A body without an entry is neither counted as a change nor announced.
    if (bodyList_.remove(body.name)) {
        noteChange();
        emit bodiesChanged();
    }
}

void Session::renameBody(Body& body, std::string_view newName) {
    // The stored name may be cut to the field; the entry takes the name as stored.
    const bool renamed = bodyList_.retitle(body.name, [&body, newName] {
        setNameField(body.name, newName);
        return std::string(body.name);
    });
    if (renamed) {
        noteChange();
        emit bodiesChanged();
    }
}

// The list follows the world's order, so that a body put back stands where it stood.
void Session::bodiesRearranged() {
    std::vector<std::string> titles;
    titles.reserve(std::size_t(world_->bodies->getCount()));
    for (const ListNode* n = world_->bodies->getFirst(); n; n = n->next)
        titles.emplace_back(bodyAt(n)->name);
    bodyList_.replaceAll(std::move(titles));
    noteChange();
    emit bodiesChanged();
}

void Session::selectBodyNamed(const std::string& title) {
    const Body* body = world_->findBodyNamed(title.c_str());
    // Both are needed: with no such body or no main view, the selection stays and no change is
    // counted.
    if (View* view = mainView(); body && view) {
        view->selectedBodyId = body->bodyId;
        noteChange();
    }
}
