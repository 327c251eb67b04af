// Opening and saving documents, the current document and its recent files, and the questions
// asked before work is replaced.
#include "Controller.h"

#include "UndoCommands.h"
#include "World.h"

#include "DocumentFormat.h"
#include "MainWindow.h"
#include "PropertyListFile.h"
#include "UndoHistory.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>

using namespace gravitas;

namespace {
constexpr DocumentSections kAllSections{};

bool loadsEverything(DocumentSections sections) {
    return sections.bodies && sections.views && sections.sim;
}
} // namespace

bool Controller::confirmDiscard() {
    if (!modified_.isModified())
        return true;
    const int answer = dialogs_.alert(tr("Command Confirmation"),
                                      tr("Do you want to save the current simulation first?"),
                                      {tr("Save"), tr("Don't Save"), tr("Cancel")});
    if (answer == 0)
        // Only a save that happened lets the asking command go on: after a failed save or a
        // cancelled save panel the unsaved work stays.
        return saveDocumentFromMenu() == SaveOutcome::Saved;
    return answer == 1;
}

void Controller::noteDocumentChange() {
    if (quietChanges_ == 0)
        modified_.noteChange();
}

void Controller::liveStateMoved() {
    if (document_.savesCurrentState())
        modified_.noteChange();
}

void Controller::updateWindowTitle() {
    mainWindow_->setWindowTitle(document_.windowTitle());
    mainWindow_->setDocumentModified(modified_.isModified());
}

void Controller::documentIsUntitled() {
    document_.setUntitled();
    session_.undoHistory().setClean();
    modified_.markSaved();
    updateWindowTitle();
}

void Controller::documentIsFile(const QString& path, DocumentSections sections, bool currentState) {
    document_.setFile(path, sections, currentState);
    session_.undoHistory().setClean();
    modified_.markSaved();
    recent_.add(path);
    syncRecentMenu();
    updateWindowTitle();
}

DocumentFileRead Controller::readDocument(const QString& path) {
    DocumentFileRead read = readDocumentFile(localPath(path));
    if (!read.outcome.ok())
        dialogs_.alert(tr("Open Failed"),
                       tr("The document could not be opened.") + '\n' +
                           QString::fromStdString(read.outcome.error()),
                       {tr("OK")});
    return read;
}

LoadNotices Controller::loadDocumentAndEdit(const DocumentFileRead& read,
                                            DocumentSections sections) {
    LoadNotices notices =
        loadToCurrentStateFromDict(read.dictionary, sections.bodies, sections.views, sections.sim);
    if (sections.views)
        addViewsLeftOutNotice(read.views, notices);
    session_.setSwitches({});
    session_.startNewHistory();
    editCurrent();
    if (notices.empty())
        return notices;
    QString message;
    if (!notices.changes.empty()) {
        message = tr("The document was opened with changes:");
        for (const std::string& notice : notices.changes)
            message += "\n- " + QString::fromStdString(notice);
    }
    if (!notices.nonFinite.empty()) {
        if (!message.isEmpty())
            message += "\n\n";
        message += tr("The document holds values that are not finite, kept as they are; a run "
                      "with them may give results that are not numbers (NaN):") +
                   "\n- " + QString::fromStdString(notices.nonFinite);
    }
    dialogs_.alert(notices.changes.empty() ? tr("Values Not Finite") : tr("Document Limits"),
                   message, {tr("OK")});
    return notices;
}

// A document that was not loaded whole (some sections, or cut to the limits) stays untitled:
// saving it back would overwrite what was left out. Values that are not finite are kept, so they
// do not make it untitled.
bool Controller::openPath(const QString& path, DocumentSections sections, bool untitled) {
    const DocumentFileRead read = readDocument(path);
    if (!read.outcome.ok())
        return false;
    const LoadNotices notices = loadDocumentAndEdit(read, sections);
    if (untitled || !loadsEverything(sections) || !notices.changes.empty()) {
        documentIsUntitled();
        if (!untitled) {
            recent_.add(path);
            syncRecentMenu();
        }
    } else {
        documentIsFile(path, kAllSections, false);
    }
    return true;
}

void Controller::openDocumentFromMenu() {
    if (!confirmDiscard())
        return;
    const std::optional<OpenPanelAnswer> answer = dialogs_.openDocumentPanel();
    if (answer)
        openPath(answer->path, answer->sections, false);
}

bool Controller::openFile(const QString& path) {
    return openPath(path, kAllSections, false);
}

void Controller::openDroppedFile(const QString& path) {
    if (confirmDiscard())
        openFile(path);
}

void Controller::openRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        recent_.remove(path);
        syncRecentMenu();
        dialogs_.alert(tr("Open Recent"),
                       tr("The document \"%1\" no longer exists; it was removed from the list "
                          "of recent documents.")
                           .arg(path),
                       {tr("OK")});
        return;
    }
    if (confirmDiscard())
        openFile(path);
}

void Controller::clearRecentFiles() {
    recent_.clear();
    syncRecentMenu();
}

void Controller::syncRecentMenu() {
    QMenu* menu = menus_.menuOpenRecent;
    // The item being triggered may be among them: deleted once its signal has returned.
    for (QAction* item : menu->actions()) {
        menu->removeAction(item);
        item->deleteLater();
    }
    for (const QString& path : recent_.paths()) {
        QAction* item = menu->addAction(QFileInfo(path).fileName().replace('&', "&&"));
        item->setData(path);
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] { openRecentFile(path); });
    }
    menu->addSeparator();
    QAction* clear = menu->addAction(tr("Clear Menu"));
    clear->setEnabled(!recent_.paths().isEmpty());
    connect(clear, &QAction::triggered, this, [this] { clearRecentFiles(); });
}

SaveOutcome Controller::saveDocumentFromMenu() {
    if (document_.isUntitled())
        return saveDocumentAs();
    return writeDocument(document_.path(), document_.sections(), document_.savesCurrentState());
}

SaveOutcome Controller::saveDocumentAs() {
    const std::optional<SavePanelAnswer> answer = dialogs_.saveDocumentPanel();
    if (!answer)
        return SaveOutcome::Cancelled;
    return writeDocument(answer->path, answer->sections, answer->currentState);
}

// Saving the design state loads the design into the live state. What the live state holds
// beyond the design (a run, an edit outside design mode) cannot be got back, so the user is
// asked first; the design is written before it replaces the live state, so a failed save
// changes nothing.
SaveOutcome Controller::writeDocument(const QString& path, DocumentSections sections,
                                      bool currentState) {
    session_.stop();
    if (!currentState && session_.liveStateDiffersFromDesign()) {
        const int answer = dialogs_.alert(
            tr("Save Design State"),
            tr("The simulation has moved away from its design: it has run, or it was edited "
               "outside design mode. Saving the design returns the simulation to the design, "
               "and the current state is lost."),
            {tr("Save Design and Return to It"), tr("Save Current State"), tr("Cancel")});
        if (answer != 0 && answer != 1)
            return SaveOutcome::Cancelled;
        currentState = answer == 1;
    }
    FileOutcome written;
    if (currentState) {
        written =
            writeDocumentFile(localPath(path), session_.world(), session_.views().all(), sections);
    } else if (session_.editing()) {
        session_.storeDesign();
        written =
            writeDocumentFile(localPath(path), session_.world(), session_.views().all(), sections);
    } else {
        written = session_.writeDesignFile(localPath(path), sections);
        if (written.ok()) {
            session_.returnToDesign(false);
            liveStateMoved();
        }
    }
    if (!written.ok()) {
        reportWriteFailure(written, tr("simulation"));
        return SaveOutcome::Failed;
    }
    documentIsFile(path, sections, currentState);
    return SaveOutcome::Saved;
}

void Controller::menuNew() {
    if (!confirmDiscard())
        return;
    recordSessionCommand(tr("New Simulation (the text output log is not restored)"), QString(),
                         QString(), [this] { newProgram(); });
    // A new document, saved as far as it goes; undoing New brings back the old state as a
    // modified untitled document.
    documentIsUntitled();
}

void Controller::reportWriteFailure(const FileOutcome& written, const QString& what) {
    if (!written.ok())
        dialogs_.alert(tr("Save Failed"),
                       tr("The %1 could not be saved.").arg(what) + '\n' +
                           QString::fromStdString(written.error()),
                       {tr("OK")});
}

void Controller::alert(const QString& title, const QString& message) {
    dialogs_.alert(title, message, {tr("OK")});
}

std::optional<std::string> Controller::tableFilePanel(const QString& title) {
    const std::optional<QString> path = dialogs_.saveFilePanel(title, "csv");
    if (!path)
        return std::nullopt;
    return localPath(withRequiredExtension(*path, "csv"));
}

// A name typed without an extension gets ".tsv".
std::optional<std::string> Controller::logFilePanel() {
    std::optional<QString> path = dialogs_.saveFilePanel(tr("Save Log"), QString(), {},
                                                         {tr("Logs (*.tsv *.txt)")}, FileKind::Log);
    if (!path)
        return std::nullopt;
    if (QFileInfo(*path).suffix().isEmpty())
        *path += ".tsv";
    return localPath(*path);
}
