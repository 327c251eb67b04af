#pragma once

#include "Dialogs.h"

class QWidget;

// The program's dialogs: message boxes, the document panels, file dialogues and the print
// dialogue, all modal and centred on the given parent.
class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    // Where the panels find and leave the last folder of each kind of file; none: the working
    // directory.
    void setSettings(Settings* settings) { settings_ = settings; }

    int alert(const QString& title, const QString& message, const QStringList& buttons) override;
    std::optional<OpenPanelAnswer> openDocumentPanel() override;
    std::optional<SavePanelAnswer> saveDocumentPanel() override;
    std::optional<QString> saveFilePanel(const QString& title, const QString& requiredExtension,
                                         const QStringList& alsoAccepted,
                                         const QStringList& nameFilters, FileKind kind) override;
    std::optional<QString> openFilePanel(const QString& title, const QString& nameFilter) override;
    std::optional<QString> folderPanel(const QString& title) override;
    bool printDialog(QPrinter& printer) override;
    std::optional<Preferences> preferencesDialog(const Preferences& current) override;
    std::optional<gravitas::GeneratorSettings>
    generateDialog(const gravitas::GeneratorSettings& initial) override;
    std::optional<MovieChoice> movieDialog(const MovieChoice& initial) override;
    std::optional<int> chooseItem(const QString& title, const QString& label,
                                  const QStringList& items, int current) override;

private:
    QString startFolder(FileKind kind) const;
    void remember(FileKind kind, const QString& chosen);

    QWidget* parent_ = nullptr;
    Settings* settings_ = nullptr;
};
