/*
 * Keeps two undo stacks in one group and switches which is active. The index design_ names the
 * design's stack and 1 - design_ the other, so the roles can swap without moving commands. Both
 * stacks report to noteClean, which merges their clean states into one signal.
 */
#include "UndoHistory.h"

#include <QUndoGroup>
#include <QUndoStack>

UndoHistory::UndoHistory(int limit, QObject* parent)
    : QObject(parent), group_(new QUndoGroup(this)) {
    for (QUndoStack*& stack : stacks_) {
        stack = new QUndoStack(group_);
        // The limit can be set only while the stack is empty.
        stack->setUndoLimit(limit);
        connect(stack, &QUndoStack::cleanChanged, this, &UndoHistory::noteClean);
    }
    group_->setActiveStack(stacks_[design_]);
}

QUndoStack& UndoHistory::inForce() const {
    return *group_->activeStack();
}

bool UndoHistory::designInForce() const {
    return group_->activeStack() == stack(design_);
}

void UndoHistory::follow(int designStack, bool editing) {
    design_ = designStack;
    // With designStack 1, editing activates stack 1, and otherwise stack 0 is activated.
    group_->setActiveStack(stack(editing ? design_ : 1 - design_));
}

void UndoHistory::adoptInForceAsDesign() {
    design_ = group_->activeStack() == stacks_[0] ? 0 : 1;
}

void UndoHistory::dropRun() {
    stack(1 - design_)->clear();
}

void UndoHistory::clearInForce() {
    emit willClear();
    inForce().clear();
}

void UndoHistory::clearAll() {
    emit willClear();
    for (QUndoStack* stack : stacks_)
        stack->clear();
}

bool UndoHistory::isClean() const {
    return stacks_[0]->isClean() && stacks_[1]->isClean();
}

void UndoHistory::setClean() {
    for (QUndoStack* stack : stacks_)
        stack->setClean();
}

// When both stacks are dirty, setClean causes one signal: after the first stack the pair is still
// unclean, so nothing is emitted until the second.
void UndoHistory::noteClean() {
    if (isClean() == clean_)
        return;
    clean_ = isClean();
    emit cleanChanged(clean_);
}
