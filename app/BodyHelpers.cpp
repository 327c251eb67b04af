// The controller's body helpers: the questions and the alerts around the steps in undo/. Each
// orbit helper's alert shows between two steps, as its step is made: the edit around it holds a
// run there.
#include "Controller.h"

#include "DocumentLimits.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "NewBody.h"
#include "OrbitSteps.h"

#include <QAction>

using namespace gravitas;

// Asked by newBody() and placeBody() before they create anything. The two refusals are separate
// limits: a world well below kMaxBodies can still have run out of ids.
bool Controller::roomForNewBodyOrAlert() {
    switch (roomForNewBody(session_.world())) {
    case NewBodyRoom::TooManyBodies:
        dialogs_.alert(tr("New Body"),
                       tr("A world can hold at most %n bodies.", nullptr, kMaxBodies), {tr("OK")});
        return false;
    case NewBodyRoom::NoIdsLeft:
        dialogs_.alert(tr("New Body"),
                       tr("This world has numbered as many bodies as it can; no more can be "
                          "created in it."),
                       {tr("OK")});
        return false;
    case NewBodyRoom::Room:
        break;
    }
    return true;
}

// The run is stopped before the room check, so it stays stopped even when the command is then
// refused. The check comes before the view is opened, so a refusal leaves no new window behind.
void Controller::newBody() {
    session_.stop();
    if (!roomForNewBodyOrAlert())
        return;
    if (!viewWindows_.main())
        newView();
    newBodyInFront(session_, settings_.preferences().traceNewBodies);
    bringBodyPaletteForward();
}

// Reaches the windows open now; one opened later reads the same menu item in openWindowFor().
void Controller::placingChanged() {
    for (GravitasGLWindowController* window : viewWindows_.all())
        window->AGLview()->setPlacingBodies(menus_.menuPlaceBody->isChecked());
}

// A throw while running lands between two steps; the alert holds the run as every alert does.
void Controller::placeBody(const BodyThrow& thrown) {
    if (roomForNewBodyOrAlert())
        throwNewBody(session_, thrown, settings_.preferences().traceNewBodies);
}

// Works in three stages: the session says whether there is a body and something to orbit, the user
// picks the primary, and the step runs inside an edit of the world. Cancelling or an early refusal
// leaves the world as it was.
void Controller::circularOrbitFromMenu() {
    const CircularOrbitChoice choice = circularOrbitChoice(session_);
    switch (choice.outcome) {
    case CircularOrbitChoice::Outcome::NoMainView:
        return;
    case CircularOrbitChoice::Outcome::NoSelection:
        dialogs_.alert(tr("Circular Orbit"), tr("Select the body that is to orbit first."),
                       {tr("OK")});
        return;
    case CircularOrbitChoice::Outcome::NoOtherBody:
        dialogs_.alert(tr("Circular Orbit"), tr("There is no other body to orbit around."),
                       {tr("OK")});
        return;
    case CircularOrbitChoice::Outcome::Ready:
        break;
    }
    // Names are listed in the order of choice.ids, so the row chosen is also the index of the id:
    // the second row gives 1 and takes ids[1].
    QStringList names;
    for (const std::string& name : choice.names)
        names << QString::fromStdString(name);
    const std::optional<int> chosen = dialogs_.chooseItem(
        tr("Circular Orbit"),
        tr("Put “%1” on a circular orbit around:").arg(QString::fromStdString(choice.bodyName)),
        names, choice.heaviest);
    // No value means the question was cancelled; the range check keeps a row outside the list from
    // indexing ids.
    if (!chosen || *chosen < 0 || *chosen >= int(choice.ids.size()))
        return;
    // The question may have let time pass: the step looks both bodies up again.
    const int primaryId = choice.ids[std::size_t(*chosen)];
    // Only the id is carried into the edit, never a pointer to the body, because the body may have
    // gone while the question was open.
    session_.editWorld([this, primaryId](World&) {
        switch (circularOrbitAround(session_, primaryId)) {
        case CircularOrbitOutcome::Set:
        // A body that has disappeared in the meantime ends the command quietly, like success.
        case CircularOrbitOutcome::Gone:
            break;
        case CircularOrbitOutcome::TooClose:
            dialogs_.alert(tr("Circular Orbit"),
                           tr("The body sits on the body it is to orbit: move it away "
                              "first."),
                           {tr("OK")});
            break;
        case CircularOrbitOutcome::AlongViewingDirection:
            dialogs_.alert(
                tr("Circular Orbit"),
                tr("The two bodies lie one behind the other in the main view, so the view "
                   "gives no orbit plane. Turn the view or move the body."),
                {tr("OK")});
            break;
        case CircularOrbitOutcome::NoAttraction:
            dialogs_.alert(
                tr("Circular Orbit"),
                tr("The masses and the gravitational constant give no attraction, so there "
                   "is no circular orbit."),
                {tr("OK")});
            break;
        }
    });
}

// The alert appears only when the step reports that there is no total mass; every other outcome
// ends without a word.
void Controller::zeroTotalMomentumFromMenu() {
    session_.editWorld([this](World&) {
        if (zeroTotalMomentumStep(session_) == ShiftOutcome::NoTotalMass)
            dialogs_.alert(tr("Zero Total Momentum"), tr("The bodies have no total mass."),
                           {tr("OK")});
    });
}

// Follows the same pattern as zeroTotalMomentumFromMenu(): the step runs inside the edit and only
// a missing total mass is reported.
void Controller::centreOfMassToOriginFromMenu() {
    session_.editWorld([this](World&) {
        if (centreOfMassToOriginStep(session_) == ShiftOutcome::NoTotalMass)
            dialogs_.alert(tr("Move Centre of Mass to Origin"),
                           tr("The bodies have no total mass."), {tr("OK")});
    });
}

// In design mode edit() leaves that mode first, and toggleSim() then starts the run. Outside it
// toggleSim() alone decides, so the same key also stops a run.
void Controller::runOrStopFromView() {
    if (session_.editing())
        edit();
    toggleSim();
}
