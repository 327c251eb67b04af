/*
 * Passes each request of a palette for an alert, a file or a failure report straight to the
 * Controller, which is held by reference and must outlive this object.
 */
#include "PaletteDialogs.h"

#include "Controller.h"

void PaletteDialogs::alert(const QString& title, const QString& message) {
    controller_.alert(title, message);
}

std::optional<std::string> PaletteDialogs::logFilePanel() {
    return controller_.logFilePanel();
}

std::optional<std::string> PaletteDialogs::tableFilePanel(const QString& title) {
    return controller_.tableFilePanel(title);
}

void PaletteDialogs::reportWriteFailure(const gravitas::FileOutcome& written, const QString& what) {
    controller_.reportWriteFailure(written, what);
}
