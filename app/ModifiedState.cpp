/*
 * Reduces every event to two flags that go through update, which sends modifiedChanged only when
 * the combined answer flips, so repeated edits emit once.
 */
#include "ModifiedState.h"

void ModifiedState::noteChange() {
    update(undoClean_, true);
}

void ModifiedState::setUndoClean(bool clean) {
    update(clean, changed_);
}

void ModifiedState::undoStackWillClear() {
    update(undoClean_, changed_ || !undoClean_);
}

void ModifiedState::markSaved() {
    update(undoClean_, false);
}

void ModifiedState::update(bool undoClean, bool changed) {
    const bool was = isModified();
    undoClean_ = undoClean;
    changed_ = changed;
    if (isModified() != was)
        emit modifiedChanged(isModified());
}
