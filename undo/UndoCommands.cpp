#include "UndoCommands.h"

#include "Session.h"
#include "View.h"
#include "World.h"

#include <algorithm>

using namespace gravitas;

namespace {
// The id that lets the stack offer consecutive edits for merging.
constexpr int kEditCommandId = 1;

// Calls visit(i, target) for each of the objects with these ids that is there, i its index. The
// bodies are found in one walk over the world's list, however many there are.
template <class Visit>
void visitTargets(Session& session, const std::vector<int>& ids, const BodyState*, Visit visit) {
    if (ids.size() == 1) {
        if (Body* body = session.world().findBody(ids[0]))
            visit(0, *body);
        return;
    }
    std::vector<std::pair<int, std::size_t>> order;
    order.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        order.emplace_back(ids[i], i);
    std::sort(order.begin(), order.end());
    for (ListNode* n = session.world().bodies->getFirst(); n; n = n->next) {
        const int id = bodyAt(n)->bodyId;
        const auto at = std::lower_bound(order.begin(), order.end(), std::pair(id, std::size_t(0)));
        if (at != order.end() && at->first == id)
            visit(at->second, *bodyAt(n));
    }
}
template <class Visit>
void visitTargets(Session& session, const std::vector<int>& ids, const WorldSettings*,
                  Visit visit) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        visit(i, session.world());
}
template <class Visit>
void visitTargets(Session& session, const std::vector<int>& ids, const ViewState*, Visit visit) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (View* view = session.views().find(ids[i]))
            visit(i, *view);
}

template <class Change> std::vector<int> idsOf(const std::vector<Change>& changes) {
    std::vector<int> ids;
    ids.reserve(changes.size());
    for (const Change& change : changes)
        ids.push_back(change.id);
    return ids;
}

void noteEdited(Session& session, const BodyState*) {
    session.noteChange();
}
void noteEdited(Session& session, const WorldSettings*) {
    session.noteChange();
}
void noteEdited(Session&, const ViewState*) {} // applyChange tells the session of each view

// Ids looked up in a sorted vector: for the many ids of a whole world cheaper than a hash set.
class IdSet {
public:
    explicit IdSet(std::vector<int> ids) : ids_(std::move(ids)) {
        std::sort(ids_.begin(), ids_.end());
    }
    bool contains(int id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

private:
    std::vector<int> ids_;
};

std::vector<int> idsOf(const std::vector<BodiesCommand::Entry>& entries) {
    std::vector<int> ids;
    ids.reserve(entries.size());
    for (const BodiesCommand::Entry& entry : entries)
        ids.push_back(entry.state.bodyId);
    return ids;
}

} // namespace

RecordedCommand::RecordedCommand(Session& session, const QString& text, QUndoCommand* parent)
    : QUndoCommand(parent), session_(session) {
    // The history shows the text as it stands; the Undo and Redo items, after the newline,
    // double an ampersand so that it shows as typed instead of making a mnemonic.
    setText(text.contains('&') ? text + '\n' + QString(text).replace('&', "&&") : text);
}

bool RecordedCommand::firstRedo() {
    const bool first = !done_;
    done_ = true;
    return first;
}

// --- Edits

template <class State>
EditCommand<State>::EditCommand(Session& session, const QString& text, const QString& field,
                                std::vector<Change> changes, QUndoCommand* parent)
    : RecordedCommand(session, text, parent), field_(field), changes_(std::move(changes)) {}

template <class State> void EditCommand<State>::redo() {
    if (firstRedo())
        return;
    visitTargets(session_, idsOf(changes_), static_cast<const State*>(nullptr),
                 [this](std::size_t i, auto& target) {
                     applyChange(session_, target, changes_[i].before, changes_[i].after);
                 });
    noteEdited(session_, static_cast<const State*>(nullptr));
}

// Each change is to an object of its own: the order does not matter.
template <class State> void EditCommand<State>::undo() {
    visitTargets(session_, idsOf(changes_), static_cast<const State*>(nullptr),
                 [this](std::size_t i, auto& target) {
                     applyChange(session_, target, changes_[i].after, changes_[i].before);
                 });
    noteEdited(session_, static_cast<const State*>(nullptr));
}

template <class State> int EditCommand<State>::id() const {
    return field_.isEmpty() ? -1 : kEditCommandId;
}

template <class State> bool EditCommand<State>::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const EditCommand<State>*>(other);
    if (!next || next->field_ != field_ || next->changes_.size() != 1 || changes_.size() != 1 ||
        next->changes_[0].id != changes_[0].id)
        return false;
    changes_[0].after = next->changes_[0].after;
    // Typed back to where it started: the stack drops the command.
    setObsolete(changes_[0].before == changes_[0].after);
    return true;
}

template class EditCommand<BodyState>;
template class EditCommand<WorldSettings>;
template class EditCommand<ViewState>;

namespace {
// The objects not found when the edit begins or ends are left out.
template <class State>
PendingEdit beginEdit(Session& session, const std::vector<int>& ids, const QString& text,
                      const QString& field) {
    using Change = typename EditCommand<State>::Change;
    std::vector<Change> changes(ids.size());
    std::vector<bool> found(ids.size());
    visitTargets(session, ids, static_cast<const State*>(nullptr),
                 [&](std::size_t i, auto& target) {
                     changes[i] = {ids[i], State::of(target), State()};
                     found[i] = true;
                 });
    std::size_t i = 0;
    std::erase_if(changes, [&](const Change&) { return !found[i++]; });
    return [&session, text, field, changes = std::move(changes)]() mutable {
        std::vector<bool> changed(changes.size());
        visitTargets(session, idsOf(changes), static_cast<const State*>(nullptr),
                     [&](std::size_t i, auto& target) {
                         changes[i].after = State::of(target);
                         changed[i] = !(changes[i].after == changes[i].before);
                     });
        std::size_t i = 0;
        std::erase_if(changes, [&](const Change&) { return !changed[i++]; });
        if (changes.empty())
            return std::unique_ptr<QUndoCommand>();
        return std::unique_ptr<QUndoCommand>(
            new EditCommand<State>(session, text, field, std::move(changes)));
    };
}
} // namespace

PendingEdit beginBodyEdit(Session& session, int bodyId, const QString& text, const QString& field) {
    return beginEdit<BodyState>(session, {bodyId}, text, field);
}

PendingEdit beginBodiesEdit(Session& session, const QString& text) {
    std::vector<int> ids;
    ids.reserve(std::size_t(session.world().bodies->getCount()));
    for (const ListNode* n = session.world().bodies->getFirst(); n; n = n->next)
        ids.push_back(bodyAt(n)->bodyId);
    return beginEdit<BodyState>(session, ids, text, QString());
}

PendingEdit beginWorldEdit(Session& session, const QString& text, const QString& field) {
    return beginEdit<WorldSettings>(session, {0}, text, field);
}

PendingEdit beginViewEdit(Session& session, int viewId, const QString& text, const QString& field) {
    return beginEdit<ViewState>(session, {viewId}, text, field);
}

// --- Bodies created and deleted

BodiesCommand::BodiesCommand(Session& session, const QString& text, Kind kind,
                             std::vector<Entry> entries, QUndoCommand* parent)
    : RecordedCommand(session, text, parent), kind_(kind), entries_(std::move(entries)) {}

void BodiesCommand::redo() {
    if (firstRedo())
        return;
    if (kind_ == Kind::Created)
        putBack();
    else
        takeOut();
}

void BodiesCommand::undo() {
    if (kind_ == Kind::Created)
        takeOut();
    else
        putBack();
}

std::size_t BodiesCommand::bytes() const {
    std::size_t total = sizeof(*this);
    for (const Entry& entry : entries_)
        total += entry.state.bytes() + sizeof(Entry) - sizeof(BodyState);
    return total;
}

// Each body as it is now, so that it comes back as it went: a running simulation has moved it.
void BodiesCommand::takeOut() {
    const std::vector<int> ids = idsOf(entries_);
    std::vector<Entry> present = bodyEntries(session_.world(), ids);
    // A body that is gone already (merged in a collision) keeps the state it was recorded with.
    if (present.size() != entries_.size()) {
        const IdSet found(idsOf(present));
        for (const Entry& entry : entries_)
            if (!found.contains(entry.state.bodyId))
                present.push_back(entry);
    }
    const IdSet leaving(ids);
    LinkedList& bodies = *session_.world().bodies;
    for (ListNode* n = bodies.getFirst(); n;) {
        ListNode* next = n->next;
        if (leaving.contains(bodyAt(n)->bodyId))
            bodies.remove(n);
        n = next;
    }
    entries_ = std::move(present);
    session_.bodiesRearranged();
}

// From the last to the first, so that each finds the body that followed it.
void BodiesCommand::putBack() {
    World& world = session_.world();
    std::vector<int> ids;
    ids.reserve(std::size_t(world.bodies->getCount()));
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        ids.push_back(bodyAt(n)->bodyId);
    // A body is never put back twice, should its id be in the world already.
    const IdSet present(std::move(ids));
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        if (!present.contains(entry->state.bodyId))
            world.insertBody(entry->state.makeBody(), entry->nextId);
    session_.bodiesRearranged();
}

void deleteBodyAsStep(Session& session, int bodyId) {
    session.editWorld([&session, bodyId](World& world) {
        const Body* body = world.findBody(bodyId);
        if (!body)
            return;
        const QString text = BodiesCommand::tr("Delete %1").arg(QString::fromUtf8(body->name));
        std::vector<BodiesCommand::Entry> entries = bodyEntries(world, {bodyId});
        world.deleteBody(bodyId);
        session.noteChange();
        session.record(std::make_unique<BodiesCommand>(session, text, BodiesCommand::Kind::Deleted,
                                                       std::move(entries)));
    });
}

std::vector<BodiesCommand::Entry> bodyEntries(const World& world, const std::vector<int>& ids) {
    const IdSet wanted(ids);
    std::vector<BodiesCommand::Entry> entries;
    entries.reserve(ids.size());
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (wanted.contains(bodyAt(n)->bodyId))
            entries.push_back({BodyState::of(*bodyAt(n)), n->next ? bodyAt(n->next)->bodyId : 0});
    return entries;
}

std::vector<BodiesCommand::Entry> bodyEntries(const World& world) {
    std::vector<BodiesCommand::Entry> entries;
    entries.reserve(std::size_t(world.bodies->getCount()));
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        entries.push_back({BodyState::of(*bodyAt(n)), n->next ? bodyAt(n->next)->bodyId : 0});
    return entries;
}

// --- Reset and New Simulation

SessionCommand::SessionCommand(Session& session, const QString& text, SessionState before,
                               std::function<void()> perform)
    : RecordedCommand(session, text), before_(std::move(before)), perform_(std::move(perform)) {}

void SessionCommand::redo() {
    if (firstRedo())
        return;
    before_ = session_.captureSession();
    before_.traces = session_.takeTraceHistory();
    perform_();
}

void SessionCommand::undo() {
    session_.restoreSession(before_);
}
