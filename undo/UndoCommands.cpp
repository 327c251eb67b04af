#include "UndoCommands.h"

#include "UndoHost.h"
#include "View.h"
#include "World.h"

#include <unordered_set>

namespace {
// The id that lets the stack offer consecutive edits for merging.
constexpr int kEditCommandId = 1;

Body* findTarget(UndoHost& host, int id, const BodyState*) {
    return host.world().findBody(id);
}
World* findTarget(UndoHost& host, int, const WorldSettings*) {
    return &host.world();
}
View* findTarget(UndoHost& host, int id, const ViewState*) {
    return host.findView(id);
}

void noteEdited(UndoHost& host, const BodyState*) {
    host.worldEdited();
}
void noteEdited(UndoHost& host, const WorldSettings*) {
    host.worldEdited();
}
void noteEdited(UndoHost&, const ViewState*) {} // applyChange tells the host of each view

template <class State> State stateOf(UndoHost& host, int id) {
    auto* target = findTarget(host, id, static_cast<const State*>(nullptr));
    return target ? State::of(*target) : State();
}
} // namespace

RecordedCommand::RecordedCommand(UndoHost& host, const QString& text, QUndoCommand* parent)
    : QUndoCommand(parent), host_(host) {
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
EditCommand<State>::EditCommand(UndoHost& host, const QString& text, const QString& field,
                                std::vector<Change> changes, QUndoCommand* parent)
    : RecordedCommand(host, text, parent), field_(field), changes_(std::move(changes)) {}

template <class State> void EditCommand<State>::redo() {
    if (firstRedo())
        return;
    for (const Change& change : changes_)
        if (auto* target = findTarget(host_, change.id, &change.before))
            applyChange(host_, *target, change.before, change.after);
    noteEdited(host_, static_cast<const State*>(nullptr));
}

template <class State> void EditCommand<State>::undo() {
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change)
        if (auto* target = findTarget(host_, change->id, &change->before))
            applyChange(host_, *target, change->after, change->before);
    noteEdited(host_, static_cast<const State*>(nullptr));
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
template <class State>
PendingEdit beginEdit(UndoHost& host, std::vector<int> ids, const QString& text,
                      const QString& field) {
    std::vector<typename EditCommand<State>::Change> changes;
    changes.reserve(ids.size());
    for (int id : ids)
        changes.push_back({id, stateOf<State>(host, id), State()});
    return [&host, text, field, changes = std::move(changes)]() mutable {
        std::erase_if(changes, [&host](auto& change) {
            if (!findTarget(host, change.id, &change.before))
                return true;
            change.after = stateOf<State>(host, change.id);
            return change.before == change.after;
        });
        if (changes.empty())
            return std::unique_ptr<QUndoCommand>();
        return std::unique_ptr<QUndoCommand>(
            new EditCommand<State>(host, text, field, std::move(changes)));
    };
}
} // namespace

PendingEdit beginBodyEdit(UndoHost& host, int bodyId, const QString& text, const QString& field) {
    if (!host.world().findBody(bodyId))
        return [] { return std::unique_ptr<QUndoCommand>(); };
    return beginEdit<BodyState>(host, {bodyId}, text, field);
}

PendingEdit beginBodiesEdit(UndoHost& host, const QString& text) {
    std::vector<int> ids;
    ids.reserve(std::size_t(host.world().bodies->getCount()));
    for (const ListNode* n = host.world().bodies->getFirst(); n; n = n->next)
        ids.push_back(bodyAt(n)->bodyId);
    return beginEdit<BodyState>(host, std::move(ids), text, QString());
}

PendingEdit beginWorldEdit(UndoHost& host, const QString& text, const QString& field) {
    return beginEdit<WorldSettings>(host, {0}, text, field);
}

PendingEdit beginViewEdit(UndoHost& host, int viewId, const QString& text, const QString& field) {
    if (!host.findView(viewId))
        return [] { return std::unique_ptr<QUndoCommand>(); };
    return beginEdit<ViewState>(host, {viewId}, text, field);
}

// --- Bodies created and deleted

BodiesCommand::BodiesCommand(UndoHost& host, const QString& text, Kind kind,
                             std::vector<Entry> entries, QUndoCommand* parent)
    : RecordedCommand(host, text, parent), kind_(kind), entries_(std::move(entries)) {}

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
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const Entry& entry : entries_)
        ids.push_back(entry.state.bodyId);
    std::vector<Entry> present = bodyEntries(host_.world(), ids);
    // A body that is gone already (merged in a collision) keeps the state it was recorded with.
    if (present.size() != entries_.size()) {
        std::unordered_set<int> found;
        for (const Entry& entry : present)
            found.insert(entry.state.bodyId);
        for (const Entry& entry : entries_)
            if (!found.count(entry.state.bodyId))
                present.push_back(entry);
    }
    World& world = host_.world();
    LinkedList& bodies = *world.bodies;
    std::unordered_set<int> leaving(ids.begin(), ids.end());
    for (ListNode* n = bodies.getFirst(); n;) {
        ListNode* next = n->next;
        if (leaving.count(bodyAt(n)->bodyId))
            bodies.remove(n);
        n = next;
    }
    entries_ = std::move(present);
    host_.bodiesRearranged();
}

// From the last to the first, so that each finds the body that followed it.
void BodiesCommand::putBack() {
    World& world = host_.world();
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        if (!world.findBody(entry->state.bodyId))
            world.insertBody(entry->state.makeBody(), entry->nextId);
    host_.bodiesRearranged();
}

std::vector<BodiesCommand::Entry> bodyEntries(const World& world, const std::vector<int>& ids) {
    const std::unordered_set<int> wanted(ids.begin(), ids.end());
    std::vector<BodiesCommand::Entry> entries;
    entries.reserve(ids.size());
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (wanted.count(bodyAt(n)->bodyId))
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

SessionCommand::SessionCommand(UndoHost& host, const QString& text, SessionState before,
                               std::function<void()> perform)
    : RecordedCommand(host, text), before_(std::move(before)), perform_(std::move(perform)) {}

void SessionCommand::redo() {
    if (firstRedo())
        return;
    before_ = host_.captureSession();
    perform_();
}

void SessionCommand::undo() {
    host_.restoreSession(before_);
}
