#include "ScriptedDialogs.h"

#include <QPrinter>

#include <gtest/gtest.h>

int ScriptedDialogs::alert(const QString& title, const QString& message,
                           const QStringList& buttons) {
    alerts.push_back({title, message, buttons});
    if (alertAnswers.empty()) {
        ADD_FAILURE() << "unexpected alert: " << title.toStdString() << ": "
                      << message.toStdString();
        return int(buttons.size()) - 1;
    }
    const int answer = alertAnswers.front();
    alertAnswers.pop_front();
    return answer;
}

std::optional<OpenPanelAnswer> ScriptedDialogs::openDocumentPanel() {
    ++openPanels;
    if (openAnswers.empty()) {
        ADD_FAILURE() << "unexpected open panel";
        return std::nullopt;
    }
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<SavePanelAnswer> ScriptedDialogs::saveDocumentPanel() {
    ++savePanels;
    if (saveAnswers.empty()) {
        ADD_FAILURE() << "unexpected save panel";
        return std::nullopt;
    }
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::saveFilePanel(const QString& title, const QString&,
                                                      const QStringList&,
                                                      const QStringList& nameFilters,
                                                      FileKind kind) {
    filePanelTitles.push_back(title);
    saveFilters = nameFilters;
    saveKind = kind;
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected save panel " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QString> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::openFilePanel(const QString& title, const QString&) {
    if (openFileAnswers.empty()) {
        ADD_FAILURE() << "unexpected open panel " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QString> answer = openFileAnswers.front();
    openFileAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::printDialog(QPrinter& printer) {
    if (printAnswers.empty()) {
        ADD_FAILURE() << "unexpected print dialogue";
        return false;
    }
    const std::optional<QString> pdf = printAnswers.front();
    printAnswers.pop_front();
    if (!pdf)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*pdf);
    return true;
}

std::optional<Preferences> ScriptedDialogs::preferencesDialog(const Preferences& current) {
    preferencesShown.push_back(current);
    if (preferencesAnswers.empty()) {
        ADD_FAILURE() << "unexpected preferences dialogue";
        return std::nullopt;
    }
    const std::optional<Preferences> answer = preferencesAnswers.front();
    preferencesAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::folderPanel(const QString& title) {
    filePanelTitles.push_back(title);
    if (folderAnswers.empty()) {
        ADD_FAILURE() << "unexpected folder panel " << title.toStdString();
        return std::nullopt;
    }
    std::optional<QString> answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

std::optional<int> ScriptedDialogs::chooseItem(const QString& title, const QString&,
                                               const QStringList& items, int current) {
    choices.push_back({title, items, current});
    if (choiceAnswers.empty()) {
        ADD_FAILURE() << "unexpected choice " << title.toStdString();
        return std::nullopt;
    }
    const std::optional<int> answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}
