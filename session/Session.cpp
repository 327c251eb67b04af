#include "Session.h"

#include "NameField.h"
#include "RunLoop.h"
#include "View.h"
#include "World.h"

#include <QUndoStack>

#include <algorithm>

using namespace gravitas;

Session::Session(std::function<bool()> timersPaused, QObject* parent)
    : QObject(parent), timersPaused_(std::move(timersPaused)), world_(std::make_unique<World>()),
      undoStack_(new QUndoStack(this)) {
    // The limit can be set only while the stack is empty.
    undoStack_->setUndoLimit(kUndoLimit);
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

void Session::renumberView(int viewId, int newId) {
    for (ViewEntry& e : views_)
        if (e.id == viewId) {
            e.id = newId;
            if (mainViewId_ == viewId)
                mainViewId_ = newId;
            return;
        }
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

void Session::startRun() {
    monitor_.startRunAtFirstStep();
    editsAtLastStep_ = editCount();
}

// --- Undo

void Session::record(std::unique_ptr<QUndoCommand> command) {
    if (command)
        undoStack_->push(command.release());
}

void Session::clearUndoStack() {
    emit undoStackWillClear();
    undoStack_->clear();
}

SessionState Session::captureSession() const {
    SessionState state;
    captureWorld(*world_, state);
    for (const ViewEntry& e : views_)
        state.windows.push_back({e.id, ViewState::of(*e.view), e.frame});
    state.mainViewId = mainViewId_;
    state.design = design_;
    state.editing = editing_;
    return state;
}

void Session::restoreSession(const SessionState& state) {
    stop();
    for (const int id : viewIds())
        removeView(id);
    world_->bodies->removeAll();
    world_->tracePoints->removeAll();
    restoreWorld(state, *this, *world_);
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
    editing_ = state.editing;
    bodiesRearranged();
    emit designModeChanged(editing_);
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
