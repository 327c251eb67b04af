// Design mode and the simulation commands of the controller.
#include "Controller.h"

#include "UndoCommands.h"
#include "World.h"

#include "DocumentLimits.h"
#include "GravitasGLWindowController.h"
#include "PaletteDock.h"
#include "View.h"

#include <QAction>
#include <QUndoCommand>

using namespace gravitas;

// Moves the session between its design and its live state, and empties it for Reset and New. Both
// of those go through resetSim and finish with editCurrent, which takes the emptied world as the
// new design. Commands that replace the live state report it through liveStateMoved, which marks
// the document modified only if Save writes the current state.
void Controller::setDesignMenuStates(bool designMode) {
    menus_.menuSimEdit->setChecked(designMode);
    menus_.menuSimRun->setEnabled(!designMode);
    menus_.menuSimStep->setEnabled(!designMode && !session_.running());
    menus_.menuSimEditCurrent->setEnabled(!designMode);
    menus_.menuSimRevert->setEnabled(!designMode);
}

void Controller::edit() {
    if (session_.editing()) {
        session_.leaveDesignMode();
    } else {
        session_.returnToDesign(true);
        liveStateMoved();
    }
}

void Controller::editCurrent() {
    session_.designFromCurrentState();
}

void Controller::editCurrentFromMenu() {
    // The design the document keeps changes when the live state has moved away from it.
    const bool designChanges = session_.liveStateDiffersFromDesign();
    // The difference is read before this point because editCurrent makes the live state the
    // design, after which nothing would be left to compare.
    session_.startNewHistory();
    editCurrent();
    if (designChanges)
        noteDocumentChange();
    liveStateMoved();
}

void Controller::revertSim() {
    session_.returnToDesign(false);
    liveStateMoved();
}

void Controller::resetSimFromMenu() {
    recordSessionCommand(tr("Reset (the text output log is not restored)"),
                         tr("Reset deletes every body, every view window and the design, and "
                            "returns all settings to their defaults. This cannot be undone."),
                         tr("Reset"), [this] {
                             session_.design().clear();
                             resetSim();
                             editCurrent();
                         });
}

void Controller::newProgram() {
    resetSim();
    session_.setSwitches({});
    // Opened after resetSim, which closes all view windows and would take this one too.
    newWindow();
    session_.setEditing(false);
    editCurrent();
}

void Controller::resetSim() {
    // Named so that it lasts to the end of the method; an unnamed temporary would be gone before
    // the first change.
    const QuietChanges quiet(*this);
    viewWindows_.closeAll();
    session_.world().reset();
    // Follows reset() so that the preferred interval is the one that remains.
    session_.world().msPerUpdate = settings_.preferences().defaultUpdateInterval;
    session_.noteChange();
    session_.setEditing(false);
    session_.stop();
    if (palettes_.text) {
        palettes_.text->clickClear();
        palettes_.text->clickEnd();
    }
}

void Controller::deleteAllBodies() {
    if (session_.world().bodies->getCount() == 0)
        return;
    session_.editWorld([this](World& world) {
        // Built before removeAll, while the bodies are still there to be copied into the entries.
        auto command = std::make_unique<BodiesCommand>(
            session_, tr("Delete All Bodies"), BodiesCommand::Kind::Deleted, bodyEntries(world));
        // A command of exactly the limit is still recorded. Above it the user is asked, and
        // dismissing the alert counts as Cancel, its last button.
        if (command->bytes() > kMaxUndoCommandBytes) {
            if (dialogs_.alert(tr("Delete All Bodies"),
                               tr("Delete every body of the simulation? This cannot be undone."),
                               {tr("Delete All"), tr("Cancel")}) != 0)
                return;
            command.reset();
            // Earlier steps go too: with the deletion unrecorded, they would be undone against a
            // world that no longer holds their bodies.
            session_.clearUndoStack();
        }
        world.bodies->removeAll();
        session_.record(std::move(command));
    });
}
