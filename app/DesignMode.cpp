// Design mode and the simulation commands of the controller.
#include "Controller.h"

#include "DocumentLimits.h"
#include "GravitasGLWindowController.h"
#include "PaletteDock.h"
#include "View.h"

#include <QAction>
#include <QUndoCommand>

using namespace gravitas;

void Controller::setDesignMenuStates(bool designMode) {
    menus_.menuSimEdit->setChecked(designMode);
    menus_.menuSimRun->setEnabled(!designMode);
    menus_.menuSimStep->setEnabled(!designMode && !running());
    menus_.menuSimEditCurrent->setEnabled(!designMode);
    menus_.menuSimRevert->setEnabled(!designMode);
}

void Controller::edit() {
    switchDesignMode();
    clearUndoStack();
}

void Controller::switchDesignMode() {
    stopSim();
    if (editing_) {
        saveCurrentStateToDict(editState_, true, true, true);
        editing_ = false;
        setDesignMenuStates(false);
        monitor_.startRunAtFirstStep();
        editsAtLastStep_ = editCount();
    } else {
        loadToCurrentStateFromDict(editState_, true, true, true);
        liveStateMoved();
        editing_ = true;
        setDesignMenuStates(true);
    }
    showConservation();
    simControlsChanged();
}

void Controller::editCurrent() {
    editing_ = false;
    simControlsChanged();
    saveCurrentStateToDict(editState_, true, true, true);
    switchDesignMode();
}

void Controller::editCurrentFromMenu() {
    editCurrent();
    clearUndoStack();
}

void Controller::revertSim() {
    stopSim();
    loadToCurrentStateFromDict(editState_, true, true, true);
    liveStateMoved();
    monitor_.startRunAtFirstStep();
    editsAtLastStep_ = editCount();
    showConservation();
    simControlsChanged();
    clearUndoStack();
}

void Controller::resetSimFromMenu() {
    recordSessionCommand(tr("Reset (the text output log is not restored)"),
                         tr("Reset deletes every body, every view window and the design, and "
                            "returns all settings to their defaults. This cannot be undone."),
                         tr("Reset"), [this] {
                             editState_.clear();
                             resetSim();
                             editCurrent();
                         });
}

void Controller::newProgram() {
    resetSim();
    newWindow();
    editing_ = false;
    editCurrent();
}

void Controller::resetSim() {
    const QuietChanges quiet(*this);
    closeAllWindows();
    w_->reset();
    w_->msPerUpdate = settings_.preferences().defaultUpdateInterval;
    noteChange();
    editing_ = false;
    stopSim();
    if (palettes_.text) {
        palettes_.text->clickClear();
        palettes_.text->clickEnd();
    }
}

void Controller::newBody() {
    stopSim();
    if (w_->bodies->getCount() >= kMaxBodies) {
        dialogs_.alert(tr("New Body"),
                       tr("A world can hold at most %n bodies.", nullptr, kMaxBodies), {tr("OK")});
        return;
    }
    if (w_->bodyIdsLeft() == 0) {
        dialogs_.alert(tr("New Body"),
                       tr("This world has numbered as many bodies as it can; no more can be "
                          "created in it."),
                       {tr("OK")});
        return;
    }
    if (!viewWindows_.main())
        newView();
    Body* body = w_->createBody();
    placeInFrontOfMainView(*body);
    View& view = *mainView();
    const ViewState before = ViewState::of(view);
    view.selectedBodyId = body->bodyId;
    noteChange();
    // The body and its selection in the main view go and come back together.
    auto command = std::make_unique<QUndoCommand>(tr("New Body"));
    new BodiesCommand(*this, QString(), BodiesCommand::Kind::Created,
                      bodyEntries(*w_, {body->bodyId}), command.get());
    new ViewEditCommand(*this, QString(), QString(), {{mainViewId(), before, ViewState::of(view)}},
                        command.get());
    record(std::move(command));
    if (!bodyPaletteVisible())
        showBodyPaletteFromMenu();
    QDockWidget* dock = bodyPaletteDock();
    dock->raise();
    dock->activateWindow();
}

void Controller::deleteAllBodies() {
    if (w_->bodies->getCount() == 0)
        return;
    editWorld([this](World& world) {
        auto command = std::make_unique<BodiesCommand>(
            *this, tr("Delete All Bodies"), BodiesCommand::Kind::Deleted, bodyEntries(world));
        if (command->bytes() > kMaxUndoCommandBytes) {
            if (dialogs_.alert(tr("Delete All Bodies"),
                               tr("Delete every body of the simulation? This cannot be undone."),
                               {tr("Delete All"), tr("Cancel")}) != 0)
                return;
            command.reset();
            clearUndoStack();
        }
        world.bodies->removeAll();
        record(std::move(command));
    });
}
