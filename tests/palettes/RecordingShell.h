#pragma once

#include "PaletteShell.h"

#include <QStringList>

// The dialogs of the palettes: the alerts' titles kept, every panel cancelled.
class RecordingShell : public PaletteShell {
public:
    QStringList alerts;
    void alert(const QString& title, const QString&) override { alerts << title; }
    std::optional<std::string> logFilePanel() override { return std::nullopt; }
    std::optional<std::string> tableFilePanel(const QString&) override { return std::nullopt; }
    void reportWriteFailure(const gravitas::FileOutcome&, const QString&) override {}
};
