#pragma once

#include <QObject>

// Keeps Ctrl+Backspace and Ctrl+Delete with an editable text field or spin box that has the
// focus, where they edit words: otherwise the application-wide Ctrl+Backspace menu shortcut
// would take them and delete the selected body.
class EditingShortcutFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
