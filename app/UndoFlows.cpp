// The controller's undo stack: the model it lends the commands, the sessions they keep and the
// places where the stack is cleared.
#include "Controller.h"

#include "BodyMenu.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "View.h"

#include <QMdiArea>
#include <QUndoStack>

#include <algorithm>

using namespace gravitas;

void Controller::clearUndoStack() {
    // Clearing makes the stack clean: the steps it held stay unsaved.
    modified_.undoStackWillClear();
    undoStack_->clear();
}

// A null command is ignored. release() hands ownership to the stack, and QUndoStack::push calls
// redo() at once, so a command recorded after its change was made meets that first redo() too.
void Controller::record(std::unique_ptr<QUndoCommand> command) {
    if (command)
        undoStack_->push(command.release());
}

GravitasGLWindowController* Controller::viewWindowWithId(int viewId) const {
    for (GravitasGLWindowController* window : viewWindows_.all())
        if (window->viewId() == viewId)
            return window;
    return nullptr;
}

// Gives 0 when there is no main window, and captureSession stores that 0 as it comes.
int Controller::mainViewId() const {
    return viewWindows_.main() ? viewWindows_.main()->viewId() : 0;
}

View* Controller::findView(int viewId) {
    GravitasGLWindowController* window = viewWindowWithId(viewId);
    return window ? window->AGLview()->view() : nullptr;
}

// The list follows the world's order, so that a body put back stands where it stood.
void Controller::bodiesRearranged() {
    std::vector<std::string> titles;
    titles.reserve(std::size_t(w_->bodies->getCount()));
    for (const ListNode* n = w_->bodies->getFirst(); n; n = n->next)
        titles.emplace_back(bodyAt(n)->name);
    bodyMenu_->replaceAll(std::move(titles));
    noteChange();
}

// The window is found by the address of its view, and its title is set again because the edit may
// have changed the view's name.
void Controller::viewEdited(View& view) {
    for (GravitasGLWindowController* window : viewWindows_.all())
        if (window->AGLview()->view() == &view)
            setWindowTitleAndMinSize(window, QString::fromUtf8(view.name));
    noteChange();
}

void Controller::worldEdited() {
    noteChange();
}

// Windows are saved in creation order, the order in which restoreSession opens them again.
SessionState Controller::captureSession() {
    SessionState state;
    captureWorld(*w_, state);
    for (const GravitasGLWindowController* window : viewWindows_.all())
        state.windows.push_back(
            {window->viewId(), ViewState::of(*window->AGLview()->view()), window->geometry()});
    state.mainViewId = mainViewId();
    state.design = editState_;
    state.editing = editing_;
    return state;
}

// As resetSim, but the text output log stays as it is: it is not part of what undo restores.
void Controller::restoreSession(const SessionState& state) {
    const QuietChanges quiet(*this);
    stopSim();
    closeAllWindows();
    w_->bodies->removeAll();
    w_->tracePoints->removeAll();
    restoreWorld(state, *this, *w_);
    for (const WindowState& saved : state.windows) {
        GravitasGLWindowController* window = newWindow();
        // The new window takes the saved id in place of its own, so that the search for
        // state.mainViewId below can find it.
        window->setViewId(saved.viewId);
        View& view = *window->AGLview()->view();
        saved.view.applyTo(view);
        setWindowTitleAndMinSize(window, QString::fromUtf8(view.name));
        window->setGeometry(saved.geometry);
    }
    // Opening the windows counted on.
    w_->nextViewId = state.nextViewId;
    if (GravitasGLWindowController* main = viewWindowWithId(state.mainViewId)) {
        mdiArea()->setActiveSubWindow(main);
        // Activating the subwindow may not have made it the main one, so that is then done
        // directly.
        if (viewWindows_.main() != main)
            viewWindowBecameMain(main);
    }
    editState_ = state.design;
    editing_ = state.editing;
    setDesignMenuStates(editing_);
    bodiesRearranged();
    simControlsChanged();
}

Controller::Identities Controller::identities() const {
    Identities identities{{}, w_->nextBodyId, w_->nextViewId};
    for (const GravitasGLWindowController* window : viewWindows_.all())
        identities.viewIds.push_back(window->viewId());
    return identities;
}

void Controller::takeIdentities(const Identities& identities) {
    // A deleted body on the stack may have had the highest id: it is not handed out again.
    w_->nextBodyId = std::max(w_->nextBodyId, identities.nextBodyId);
    // Ids are given to windows by position, so there must be as many saved ids as open windows.
    // Otherwise no view id is assigned and the undo steps are dropped.
    if (identities.viewIds.size() != std::size_t(viewWindows_.all().size())) {
        clearUndoStack();
        return;
    }
    for (qsizetype i = 0; i < viewWindows_.all().size(); ++i)
        viewWindows_.all()[i]->setViewId(identities.viewIds[std::size_t(i)]);
    // The counter never goes down: a saved 8 against a current 5 gives 8, and a saved 5 against a
    // current 8 leaves 8.
    w_->nextViewId = std::max(w_->nextViewId, identities.nextViewId);
}

// Runs perform as one undoable step by keeping the whole session from before it. A session above
// kMaxUndoCommandBytes is not kept: the user is asked first, unless the question is empty, and the
// change then goes ahead without undo. The result is false only when the user declines, and
// perform has not run in that case.
bool Controller::recordSessionCommand(const QString& text, const QString& question,
                                      const QString& button, const std::function<void()>& perform) {
    SessionState before = captureSession();
    if (before.bytes() > kMaxUndoCommandBytes) {
        if (!question.isEmpty() && dialogs_.alert(button, question, {button, tr("Cancel")}) != 0)
            return false;
        perform();
        // The older steps go too, since undoing them would start from a state they did not leave
        // behind.
        clearUndoStack();
        return true;
    }
    perform();
    undoStack_->push(new SessionCommand(*this, text, std::move(before), perform));
    return true;
}

// The name and the entries are taken before world.deleteBody, while the body still exists. An id
// that no body has changes nothing and records nothing.
void Controller::deleteBody(int bodyId) {
    editWorld([this, bodyId](World& world) {
        const Body* body = world.findBody(bodyId);
        if (!body)
            return;
        const QString text = tr("Delete %1").arg(QString::fromUtf8(body->name));
        std::vector<BodiesCommand::Entry> entries = bodyEntries(world, {bodyId});
        world.deleteBody(bodyId);
        noteChange();
        record(std::make_unique<BodiesCommand>(*this, text, BodiesCommand::Kind::Deleted,
                                               std::move(entries)));
    });
}
