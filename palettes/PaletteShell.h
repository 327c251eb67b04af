#pragma once

#include "FileOutcome.h"

#include <QString>

#include <optional>
#include <string>

// The few dialogs the palettes show, which the application around them answers.
class PaletteShell {
public:
    // A modal alert with one "OK" button.
    virtual void alert(const QString& title, const QString& message) = 0;
    // The "Save Log" panel: the file chosen, in the file system's encoding (".tsv" added to a
    // name without an extension), or none when cancelled.
    virtual std::optional<std::string> logFilePanel() = 0;
    // A save panel for a table of comma-separated values: the file chosen, ending in ".csv",
    // or none when cancelled.
    virtual std::optional<std::string> tableFilePanel(const QString& title) = 0;
    // Reports a failed write ("FILE: reason") of the named thing; nothing on success.
    virtual void reportWriteFailure(const gravitas::FileOutcome& written, const QString& what) = 0;

protected:
    ~PaletteShell() = default;
};
