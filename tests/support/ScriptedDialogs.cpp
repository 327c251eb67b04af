/*
 * Plays the user's part in tests: a test fills the answer queues before it runs the code that
 * asks, and reads the records afterwards. Each question takes the front entry of its own queue, so
 * answers are used in the order they were scripted. What a question records, it records before it
 * takes the answer, so one the script did not expect is still on record. Alerts answer with a
 * plain button index and so cannot share the optional answers of the other questions.
 */
#include "ScriptedDialogs.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// The next scripted answer; when the script has run out, a test failure and no answer.
template <class Answer>
std::optional<Answer> takeAnswer(std::deque<std::optional<Answer>>& answers,
                                 const std::string& question) {
    // Both this case and a scripted cancel return nullopt; only the failure tells them apart.
    // ADD_FAILURE does not end the test, so the caller carries on.
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << question;
        return std::nullopt;
    }
    std::optional<Answer> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

int ScriptedDialogs::alert(const QString& title, const QString& message,
                           const QStringList& buttons) {
    alerts.push_back({title, message, buttons});
    if (alertAnswers.empty()) {
        ADD_FAILURE() << "unexpected alert: " << title.toStdString() << ": "
                      << message.toStdString();
        // The index of the last button: 2 for three buttons, -1 for an empty list.
        return int(buttons.size()) - 1;
    }
    const int answer = alertAnswers.front();
    alertAnswers.pop_front();
    return answer;
}

std::optional<OpenPanelAnswer> ScriptedDialogs::openDocumentPanel() {
    ++openPanels;
    return takeAnswer(openAnswers, "open panel");
}

std::optional<SavePanelAnswer> ScriptedDialogs::saveDocumentPanel() {
    ++savePanels;
    return takeAnswer(saveAnswers, "save panel");
}

std::optional<QString> ScriptedDialogs::saveFilePanel(const QString& title, const QString&,
                                                      const QStringList&,
                                                      const QStringList& nameFilters,
                                                      FileKind kind) {
    // Titles pile up in one list shared with folderPanel, in the order asked, while the filters
    // and kind are overwritten by each call.
    filePanelTitles.push_back(title);
    saveFilters = nameFilters;
    saveKind = kind;
    return takeAnswer(fileAnswers, "save panel " + title.toStdString());
}

// The title goes only into the failure text, not into filePanelTitles.
std::optional<QString> ScriptedDialogs::openFilePanel(const QString& title, const QString&) {
    return takeAnswer(openFileAnswers, "open panel " + title.toStdString());
}

bool ScriptedDialogs::printDialog(QPrinter& printer) {
    const std::optional<QString> pdf = takeAnswer(printAnswers, "print dialogue");
    if (!pdf)
        return false;
    // Reached only with a scripted path; a cancelled dialogue leaves the printer as it was.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*pdf);
    return true;
}

std::optional<Preferences> ScriptedDialogs::preferencesDialog(const Preferences& current) {
    preferencesShown.push_back(current);
    return takeAnswer(preferencesAnswers, "preferences dialogue");
}

std::optional<gravitas::GeneratorSettings>
ScriptedDialogs::generateDialog(const gravitas::GeneratorSettings& initial) {
    generateShown.push_back(initial);
    return takeAnswer(generateAnswers, "generate dialogue");
}

std::optional<QString> ScriptedDialogs::folderPanel(const QString& title) {
    filePanelTitles.push_back(title);
    return takeAnswer(folderAnswers, "folder panel " + title.toStdString());
}

std::optional<MovieChoice> ScriptedDialogs::movieDialog(const MovieChoice& initial) {
    moviesShown.push_back(initial);
    return takeAnswer(movieAnswers, "Record Movie");
}

std::optional<int> ScriptedDialogs::chooseItem(const QString& title, const QString&,
                                               const QStringList& items, int current) {
    choices.push_back({title, items, current});
    return takeAnswer(choiceAnswers, "choice " + title.toStdString());
}
