#pragma once

#include "BodyState.h"
#include "SessionState.h"
#include "ViewState.h"
#include "WorldSettings.h"

#include <QCoreApplication>
#include <QString>
#include <QUndoCommand>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class Session;
namespace gravitas {
class World;
}

// A command whose saved state would hold more than this is not put on the stack.
inline constexpr std::size_t kMaxUndoCommandBytes = std::size_t(200) << 20;

// A command made once its change is done: the stack's first redo() finds nothing to do.
class RecordedCommand : public QUndoCommand {
protected:
    RecordedCommand(Session& session, const QString& text, QUndoCommand* parent = nullptr);
    // True on the call that follows the push.
    bool firstRedo();

    Session& session_;

private:
    bool done_ = false;
};

// An edit of objects that stay: the fields that changed go back on undo and forward on redo,
// each object found again by its id (0 for the world). Consecutive edits of the same field of
// the same object merge into one; `field` empty never merges.
template <class State> class EditCommand : public RecordedCommand {
public:
    struct Change {
        int id = 0;
        State before;
        State after;
    };
    EditCommand(Session& session, const QString& text, const QString& field,
                std::vector<Change> changes, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    const std::vector<Change>& changes() const { return changes_; }

private:
    QString field_;
    std::vector<Change> changes_;
};

using BodyEditCommand = EditCommand<BodyState>;
using WorldEditCommand = EditCommand<WorldSettings>;
using ViewEditCommand = EditCommand<ViewState>;

// An edit in progress: captured before the edit, it makes the command after it, or null when
// nothing changed.
using PendingEdit = std::function<std::unique_ptr<QUndoCommand>()>;
PendingEdit beginBodyEdit(Session& session, int bodyId, const QString& text, const QString& field);
// Every body, for the helpers that move them all.
PendingEdit beginBodiesEdit(Session& session, const QString& text);
PendingEdit beginWorldEdit(Session& session, const QString& text, const QString& field);
PendingEdit beginViewEdit(Session& session, int viewId, const QString& text, const QString& field);

// Bodies created or deleted. A body that comes back has the id and the state it had when it went
// and stands in front of the body that followed it then, if that one is still there.
class BodiesCommand : public RecordedCommand {
    Q_DECLARE_TR_FUNCTIONS(BodiesCommand)
public:
    enum class Kind { Created, Deleted };
    struct Entry {
        BodyState state;
        int nextId = 0;
    };
    BodiesCommand(Session& session, const QString& text, Kind kind, std::vector<Entry> entries,
                  QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;

    std::size_t bytes() const;

private:
    void takeOut();
    void putBack();

    Kind kind_;
    // In the world's order.
    std::vector<Entry> entries_;
};

// Deletes the body, between two steps while running, as a step that can be undone.
void deleteBodyAsStep(Session& session, int bodyId);

// The bodies with these ids as they stand, in the world's order, each with its follower.
std::vector<BodiesCommand::Entry> bodyEntries(const gravitas::World& world,
                                              const std::vector<int>& ids);
// Every body.
std::vector<BodiesCommand::Entry> bodyEntries(const gravitas::World& world);

// A command that replaces the whole session (Reset, New Simulation): undo brings back the
// session from before it, redo does it again. The trace history moves between the world and the
// step, never copied.
class SessionCommand : public RecordedCommand {
public:
    SessionCommand(Session& session, const QString& text, SessionState before,
                   std::function<void()> perform);

    void redo() override;
    void undo() override;

private:
    SessionState before_;
    std::function<void()> perform_;
};
