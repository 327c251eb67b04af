// Opening and saving documents, and the questions asked before work is replaced.
#include "Controller.h"

#include "DocumentFormat.h"
#include "PropertyListFile.h"

#include <QUndoStack>

namespace {
constexpr DocumentSections kAllSections{};
} // namespace

bool Controller::confirmDiscard() {
    const int answer = dialogs_.alert(tr("Command Confirmation"),
                                      tr("Do you want to save the current simulation first?"),
                                      {tr("Save"), tr("Don't Save"), tr("Cancel")});
    if (answer == 0)
        // A failed save ends the asking command, so nothing unsaved is thrown away; a cancelled
        // save panel lets it go on.
        return saveDocumentFromMenu() != SaveOutcome::Failed;
    return answer == 1;
}

bool Controller::readDocument(const QString& path, DocumentFileRead& read) {
    read = readDocumentFile(localPath(path));
    if (read.ok())
        return true;
    dialogs_.alert(tr("Open Failed"),
                   tr("The document could not be opened.") + '\n' +
                       QString::fromStdString(read.error),
                   {tr("OK")});
    return false;
}

void Controller::loadDocumentAndEdit(const DocumentFileRead& read, DocumentSections sections) {
    LoadNotices notices =
        loadToCurrentStateFromDict(read.dictionary, sections.bodies, sections.views, sections.sim);
    if (sections.views)
        addViewsLeftOutNotice(read.views, notices);
    editCurrent();
    clearUndoStack();
    if (notices.empty())
        return;
    QString message = tr("The document was opened with changes:");
    for (const std::string& notice : notices)
        message += "\n- " + QString::fromStdString(notice);
    dialogs_.alert(tr("Document Limits"), message, {tr("OK")});
}

void Controller::openDocumentFromMenu() {
    if (!confirmDiscard())
        return;
    const std::optional<OpenPanelAnswer> answer = dialogs_.openDocumentPanel();
    if (!answer)
        return;
    DocumentFileRead read;
    if (readDocument(answer->path, read))
        loadDocumentAndEdit(read, answer->sections);
}

bool Controller::openFile(const QString& path) {
    DocumentFileRead read;
    if (!readDocument(path, read))
        return false;
    loadDocumentAndEdit(read, kAllSections);
    return true;
}

void Controller::openDroppedFile(const QString& path) {
    if (confirmDiscard())
        openFile(path);
}

SaveOutcome Controller::saveDocumentFromMenu() {
    const std::optional<SavePanelAnswer> answer = dialogs_.saveDocumentPanel();
    if (!answer)
        return SaveOutcome::Cancelled;

    bool reenterDesign = false;
    const std::vector<int> viewIds = viewWindowIds();
    if (!answer->currentState) {
        if (editing_) {
            saveCurrentStateToDict(editState_, true, true, true);
            reenterDesign = true;
        }
        loadToCurrentStateFromDict(editState_, true, true, true);
        // The live state was replaced by the design, as Revert to Design does.
        if (!reenterDesign)
            clearUndoStack();
    }
    // Written body by body from the live state, as saveCurrentStateToDict would arrange it.
    stopSim();
    const std::string error =
        writeDocumentFile(localPath(answer->path), *w_, openViews(), answer->sections);
    if (reenterDesign) {
        editCurrent();
        // The same windows, reopened: the steps on the stack find them by their ids.
        takeViewWindowIds(viewIds);
    }

    if (reportWriteFailure(error, tr("simulation")))
        return SaveOutcome::Failed;
    undoStack_->setClean();
    return SaveOutcome::Saved;
}

void Controller::menuNew() {
    if (confirmDiscard())
        recordSessionCommand(tr("New Simulation (the text output log is not restored)"), QString(),
                             QString(), [this] { newProgram(); });
}

bool Controller::reportWriteFailure(const std::string& error, const QString& what) {
    if (error.empty())
        return false;
    dialogs_.alert(tr("Save Failed"),
                   tr("The %1 could not be saved.").arg(what) + '\n' +
                       QString::fromStdString(error),
                   {tr("OK")});
    return true;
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

std::optional<std::string> Controller::logFilePanel() {
    const std::optional<QString> path = dialogs_.saveFilePanel(tr("Save Log"), QString());
    if (!path)
        return std::nullopt;
    return localPath(*path);
}
