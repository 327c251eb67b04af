#pragma once

#include "Dialogs.h"

#include <deque>
#include <optional>
#include <vector>

// Answers the application's questions from a script and records them. A question without a
// scripted answer fails the test and is cancelled.
class ScriptedDialogs : public Dialogs {
public:
    struct Alert {
        QString title;
        QString message;
        QStringList buttons;
    };
    std::vector<Alert> alerts;
    std::deque<int> alertAnswers;
    std::deque<std::optional<OpenPanelAnswer>> openAnswers;
    std::deque<std::optional<SavePanelAnswer>> saveAnswers;
    int openPanels = 0;
    int savePanels = 0;
    // Plain save panels: the titles asked, the name filters and kind of file of the last one, and
    // the paths answered (none cancels).
    QStringList filePanelTitles;
    QStringList saveFilters;
    FileKind saveKind = FileKind::Document;
    std::deque<std::optional<QString>> fileAnswers;
    // Plain open panels: the paths answered (none cancels).
    std::deque<std::optional<QString>> openFileAnswers;
    // Folder panels: the paths answered (none cancels).
    std::deque<std::optional<QString>> folderAnswers;
    // Print dialogues: a PDF file to print into, or none to cancel.
    std::deque<std::optional<QString>> printAnswers;

    int alert(const QString& title, const QString& message, const QStringList& buttons) override;
    std::optional<OpenPanelAnswer> openDocumentPanel() override;
    std::optional<SavePanelAnswer> saveDocumentPanel() override;
    std::optional<QString> saveFilePanel(const QString& title, const QString& extension,
                                         const QStringList& alsoAccepted,
                                         const QStringList& nameFilters, FileKind kind) override;
    // Preferences dialogues: the preferences shown, and the answers (none cancels).
    std::vector<Preferences> preferencesShown;
    std::deque<std::optional<Preferences>> preferencesAnswers;
    std::optional<Preferences> preferencesDialog(const Preferences& current) override;
    // Generate dialogues: the settings shown, and the answers (none cancels).
    std::vector<gravitas::GeneratorSettings> generateShown;
    std::deque<std::optional<gravitas::GeneratorSettings>> generateAnswers;
    std::optional<gravitas::GeneratorSettings>
    generateDialog(const gravitas::GeneratorSettings& initial) override;
    std::optional<QString> openFilePanel(const QString& title, const QString& nameFilter) override;
    std::optional<QString> folderPanel(const QString& title) override;
    bool printDialog(QPrinter&) override;
    // Record Movie dialogues: the choices shown, and the answers (none cancels).
    std::vector<MovieChoice> moviesShown;
    std::deque<std::optional<MovieChoice>> movieAnswers;
    std::optional<MovieChoice> movieDialog(const MovieChoice& initial) override;
    // Choices: the items offered with the one chosen at first, and the answers (none cancels).
    struct Choice {
        QString title;
        QStringList items;
        int current;
    };
    std::vector<Choice> choices;
    std::deque<std::optional<int>> choiceAnswers;
    std::optional<int> chooseItem(const QString& title, const QString& label,
                                  const QStringList& items, int current) override;
};
