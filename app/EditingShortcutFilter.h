#pragma once

#include <QObject>

// Keeps Ctrl+Backspace, Ctrl+Delete and Ctrl+arrows with an editable text field or spin box that
// has the focus, where they edit words: otherwise the application-wide menu shortcuts would take
// them and delete the selected body or pan the view. Undo and Redo in an editable text field are
// the field's own while it has typing to undo or redo (the palettes drop a field's own history
// when they commit it), and the document's otherwise.
class EditingShortcutFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
