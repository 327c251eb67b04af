#pragma once

#include "DocumentFormat.h"

#include <QString>

// The document the main window shows: its file (none while untitled) and what Save writes there,
// the sections and the state chosen when it was last saved.
class CurrentDocument {
public:
    bool isUntitled() const { return path_.isEmpty(); }
    const QString& path() const { return path_; }
    const gravitas::DocumentSections& sections() const { return sections_; }
    // True when Save writes the current state, false for the design state.
    bool savesCurrentState() const { return currentState_; }

    // The file's name, or "Untitled".
    QString displayName() const;
    // The main window's title: the name and the modified marker "[*]".
    QString windowTitle() const;

    // Opened or saved: Save writes here from now on.
    void setFile(const QString& path, gravitas::DocumentSections sections, bool currentState);
    // New, an example, or an open that did not load the whole file: Save asks for a name.
    void setUntitled();

private:
    QString path_;
    gravitas::DocumentSections sections_;
    bool currentState_ = false;
};
