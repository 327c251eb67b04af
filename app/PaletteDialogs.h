#pragma once

#include "PaletteShell.h"

class Controller;

// The palettes' dialogs, asked of the controller's (tests script them there).
class PaletteDialogs : public PaletteShell {
public:
    explicit PaletteDialogs(Controller& controller) : controller_(controller) {}

    void alert(const QString& title, const QString& message) override;
    std::optional<std::string> logFilePanel() override;
    std::optional<std::string> tableFilePanel(const QString& title) override;
    void reportWriteFailure(const gravitas::FileOutcome& written, const QString& what) override;

private:
    Controller& controller_;
};
