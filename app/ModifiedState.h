#pragma once

#include <QObject>

// Whether the document holds changes its file does not: the undo stack is away from its clean
// index, or a change that is no undo step (a camera moved, a view window moved or resized, a step
// while the document keeps the current state) happened since the last save or open.
class ModifiedState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool isModified() const { return !undoClean_ || changed_; }

    // A change that is no undo step.
    void noteChange();
    // The undo stack's clean state, as QUndoStack::cleanChanged reports it.
    void setUndoClean(bool clean);
    // To be called before the undo stack is cleared: clearing makes a stack clean, and the
    // unsaved steps it held must not look saved.
    void undoStackWillClear();
    // Saved or opened: the file holds everything (the caller makes the undo stack clean too).
    void markSaved();

signals:
    void modifiedChanged(bool modified);

private:
    void update(bool undoClean, bool changed);

    bool undoClean_ = true;
    bool changed_ = false;
};
