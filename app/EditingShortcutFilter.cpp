#include "EditingShortcutFilter.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
bool isEditableTextField(QObject* object) {
    if (auto* line = qobject_cast<QLineEdit*>(object))
        return !line->isReadOnly() && line->isEnabled();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(object))
        return !spin->isReadOnly() && spin->isEnabled();
    return false;
}

// Ctrl with these keys edits a text field by words (or steps a spin box), so the field keeps
// them instead of the delete and pan commands.
bool keepsInTextField(int key) {
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// The Edit menu's Undo and Redo keys, its fallbacks included.
bool isUndoKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Undo) ||
           key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
}
bool isRedoKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Redo) ||
           key->keyCombination() ==
               QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}
} // namespace

bool EditingShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* line = qobject_cast<QLineEdit*>(watched);
        if (line && isEditableTextField(line) && (isUndoKey(key) || isRedoKey(key))) {
            // Accepted, the key goes to the field; ignored and filtered out, to the menu's
            // shortcut.
            const bool own = isUndoKey(key) ? line->isUndoAvailable() : line->isRedoAvailable();
            event->setAccepted(own);
            return true;
        }
        const bool wordEdit =
            keepsInTextField(key->key()) && (key->modifiers() & Qt::ControlModifier);
        if (wordEdit && isEditableTextField(watched)) {
            // Accepting the override hands the key to the field instead of the shortcut.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
