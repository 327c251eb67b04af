// The controller's part in undo: the view windows by their ids, and the commands that replace
// the whole session.
#include "Controller.h"

#include "UndoCommands.h"
#include "World.h"

#include "BodyMenu.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "View.h"

#include <QMdiArea>
#include <QUndoStack>

#include <algorithm>

using namespace gravitas;

Controller::Identities Controller::identities() const {
    const World& world = session_.world();
    Identities identities{{}, world.nextBodyId, world.nextViewId};
    for (const GravitasGLWindowController* window : viewWindows_.all())
        identities.viewIds.push_back(window->viewId());
    return identities;
}

void Controller::takeIdentities(const Identities& identities) {
    World& world = session_.world();
    // A deleted body on the stack may have had the highest id: it is not handed out again.
    world.nextBodyId = std::max(world.nextBodyId, identities.nextBodyId);
    if (identities.viewIds.size() != std::size_t(viewWindows_.all().size())) {
        session_.clearUndoStack();
        return;
    }
    for (qsizetype i = 0; i < viewWindows_.all().size(); ++i) {
        GravitasGLWindowController* window = viewWindows_.all()[i];
        const int id = identities.viewIds[std::size_t(i)];
        session_.views().renumber(window->viewId(), id);
        window->setViewId(id);
    }
    world.nextViewId = std::max(world.nextViewId, identities.nextViewId);
}

bool Controller::recordSessionCommand(const QString& text, const QString& question,
                                      const QString& button, const std::function<void()>& perform) {
    SessionState before = session_.captureSession();
    if (before.bytes() > kMaxUndoCommandBytes) {
        if (!question.isEmpty() && dialogs_.alert(button, question, {button, tr("Cancel")}) != 0)
            return false;
        perform();
        session_.clearUndoStack();
        return true;
    }
    perform();
    session_.undoStack().push(new SessionCommand(session_, text, std::move(before), perform));
    return true;
}

// The session was restored (an undo step of Reset or New Simulation): its main view's window
// comes forward, the menus follow its design mode.
void Controller::sessionRestored() {
    if (GravitasGLWindowController* main = viewWindowWithId(session_.views().mainId())) {
        mdiArea()->setActiveSubWindow(main);
        if (viewWindows_.main() != main)
            viewWindowBecameMain(main);
    }
    setDesignMenuStates(session_.editing());
    simControlsChanged();
}
