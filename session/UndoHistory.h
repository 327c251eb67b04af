#pragma once

#include <QObject>

class QUndoGroup;
class QUndoStack;

// The two histories of a session, one stack each: the design's, kept while the simulation runs
// from the design and in force again when the design is loaded, and the run's, of the edits made
// outside design mode, dropped with the live state they changed. The one in force is the group's
// active stack: the design's in design mode, the other outside it. Which of the two stacks is the
// design's moves with the session: New and Reset make the stack in force the new design's, and
// undoing them gives the old design its stack back.
class UndoHistory : public QObject {
    Q_OBJECT
public:
    // Each stack keeps this many commands.
    explicit UndoHistory(int limit, QObject* parent = nullptr);

    QUndoGroup& group() const { return *group_; }
    QUndoStack& inForce() const;
    // Whether the design's history is in force (design mode).
    bool designInForce() const;
    // Which stack holds the design's history (0 or 1), as a session's saved state keeps it.
    int designStack() const { return design_; }
    // Puts the design's history, or the run's, in force.
    void follow(int designStack, bool editing);
    // The stack in force becomes the design's; in force from now on in design mode.
    void adoptInForceAsDesign();

    // The run's history is emptied: its edits went with the live state they changed.
    void dropRun();
    // Empties the stack in force (willClear comes first).
    void clearInForce();
    // Empties both: a new history (willClear comes first).
    void clearAll();

    // Clean while neither history holds an unsaved step.
    bool isClean() const;
    void setClean();

signals:
    // A clear is about to drop steps that may be unsaved.
    void willClear();
    void cleanChanged(bool clean);

private:
    QUndoStack* stack(int index) const { return stacks_[index]; }
    void noteClean();

    QUndoGroup* group_;
    QUndoStack* stacks_[2];
    int design_ = 0;
    bool clean_ = true;
};
