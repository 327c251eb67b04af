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
    runLoop_->setMonitor(&monitor_, [this] { return editCount() != editsAtLastStep_; });
    connect(runLoop_.get(), &RunLoop::stepped, this, [this](const std::string& lines, int steps) {
        if (steps > 0)
            editsAtLastStep_ = editCount();
        emit stepped(lines, steps);
    });
    connect(runLoop_.get(), &RunLoop::stoppedAtCollision, this, &Session::stop);
    setBodyListener(this);
    world_->setCollisionLog(&monitor_.collisions());
}

Session::~Session() {
    // Quitting during a long step abandons it.
    runLoop_->stop();
    runLoop_.reset();
    setBodyListener(nullptr);
}

std::uint64_t Session::editCount() const {
    return changes_ - runLoop_->ownChanges();
}

// --- Views

int Session::addView() {
    // The id is the counter's value before the view takes its number from it.
    const int id = world_->nextViewId;
    views_.push_back({id, std::make_shared<View>(world_->getNextViewId() - kFirstId), QRect()});
    emit viewAdded(id);
    return id;
}

void Session::removeView(int viewId) {
    const auto found = std::find_if(views_.begin(), views_.end(),
                                    [viewId](const ViewEntry& e) { return e.id == viewId; });
    if (found == views_.end())
        return;
    views_.erase(found);
    if (mainViewId_ == viewId)
        mainViewId_ = 0;
    emit viewRemoved(viewId);
}

const Session::ViewEntry* Session::entry(int viewId) const {
    for (const ViewEntry& e : views_)
        if (e.id == viewId)
            return &e;
    return nullptr;
}

View* Session::findView(int viewId) {
    const ViewEntry* e = entry(viewId);
    return e ? e->view.get() : nullptr;
}

std::shared_ptr<View> Session::sharedView(int viewId) const {
    const ViewEntry* e = entry(viewId);
    return e ? e->view : nullptr;
}

int Session::viewIdOf(const View& view) const {
    for (const ViewEntry& e : views_)
        if (e.view.get() == &view)
            return e.id;
    return 0;
}

std::vector<int> Session::viewIds() const {
    std::vector<int> ids;
    for (const ViewEntry& e : views_)
        ids.push_back(e.id);
    return ids;
}

std::vector<const View*> Session::views() const {
    std::vector<const View*> views;
    for (const ViewEntry& e : views_)
        views.push_back(e.view.get());
    return views;
}

void Session::renumberViews(const std::vector<int>& ids) {
    const int oldMain = mainViewId_;
    for (std::size_t i = 0; i < views_.size() && i < ids.size(); ++i) {
        if (views_[i].id == oldMain)
            mainViewId_ = ids[i];
        views_[i].id = ids[i];
    }
    emit viewsRenumbered();
}

QRect Session::viewFrame(int viewId) const {
    const ViewEntry* e = entry(viewId);
    return e ? e->frame : QRect();
}

void Session::setViewFrame(int viewId, QRect frame) {
    for (ViewEntry& e : views_)
        if (e.id == viewId)
            e.frame = frame;
}

void Session::viewEdited(View& view) {
    if (const int id = viewIdOf(view))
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
    editWorld([this](World& world) { runLoop_->stepByHand(world); });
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

void Session::setWorldSpeed(float milliseconds) {
    runLoop_->setWorldSpeed(milliseconds);
}

void Session::setLogWanted(std::function<bool()> wanted) {
    runLoop_->setLogWanted(std::move(wanted));
}

// --- Undo

QUndoGroup& Session::undoGroup() const {
    return history_->group();
}

QUndoStack& Session::undoStack() const {
    return history_->inForce();
}

void Session::record(std::unique_ptr<QUndoCommand> command) {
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
    for (const ViewEntry& e : views_)
        state.windows.push_back({e.id, ViewState::of(*e.view), e.frame});
    state.mainViewId = mainViewId_;
    state.design = design_;
    state.designIdentities = designIdentities_;
    state.editing = editing_;
    state.designStack = history_->designStack();
    state.switches = switches();
    return state;
}

std::unique_ptr<LinkedList> Session::takeTraceHistory() {
    std::unique_ptr<LinkedList> traces(world_->tracePoints);
    world_->tracePoints = new LinkedList;
    return traces;
}

void Session::restoreSession(SessionState& state) {
    stop();
    for (const int id : viewIds())
        removeView(id);
    world_->bodies->removeAll();
    world_->tracePoints->removeAll();
    restoreWorld(state, *this, *world_);
    if (state.traces) {
        delete world_->tracePoints;
        world_->tracePoints = state.traces.release();
    }
    for (const WindowState& saved : state.windows) {
        views_.push_back({saved.viewId, std::make_shared<View>(world_->getNextViewId() - kFirstId),
                          saved.geometry});
        saved.view.applyTo(*views_.back().view);
        emit viewAdded(saved.viewId);
    }
    // Opening the views counted on.
    world_->nextViewId = state.nextViewId;
    if (findView(state.mainViewId))
        mainViewId_ = state.mainViewId;
    design_ = state.design;
    designIdentities_ = state.designIdentities;
    editing_ = state.editing;
    history_->follow(state.designStack, state.editing);
    setSwitches(state.switches);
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
    if (View* view = mainView(); body && view) {
        view->selectedBodyId = body->bodyId;
        noteChange();
    }
}
