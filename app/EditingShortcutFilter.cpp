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
} // namespace

bool EditingShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool wordEdit = (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) &&
                              (key->modifiers() & Qt::ControlModifier);
        if (wordEdit && isEditableTextField(watched)) {
            // Accepting the override hands the key to the field instead of the shortcut.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
