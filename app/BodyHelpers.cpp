// The controller's helpers for keeping bodies in view and setting up orbits.
#include "Controller.h"

#include "UndoCommands.h"
#include "World.h"

#include "BodyFraming.h"
#include "OrbitHelpers.h"
#include "View.h"
#include "ViewFraming.h"

#include <cmath>

using namespace gravitas;

void Controller::frameAllBodies() {
    View* view = mainView();
    if (!view)
        return;
    const PendingEdit edit =
        beginViewEdit(session_, session_.mainViewId(), tr("Frame All Bodies"), QString());
    session_.noteChange();
    frameBodies(*view, session_.world());
    session_.record(edit());
}

void Controller::placeInFrontOfMainView(Body& body) {
    const Placement place = placementInFront(*mainView());
    body.radius = place.radius;
    body.position = place.centre;
    // Along the view's right until clear of every other body; a crowd of bodies ends the search
    // after as many tries as there are bodies, wherever it got to.
    const auto overlaps = [&] {
        for (const ListNode* n = session_.world().bodies->getFirst(); n; n = n->next) {
            const Body& other = *bodyAt(n);
            if (&other != &body && (other.position - body.position).magnitude() <
                                       std::abs(other.radius) + 1.5 * body.radius)
                return true;
        }
        return false;
    };
    for (int tries = session_.world().bodies->getCount(); tries > 0 && overlaps(); --tries)
        body.position += 3.0 * body.radius * place.right;
}

void Controller::circularOrbitFromMenu() {
    View* view = mainView();
    if (!view)
        return;
    Body* body = session_.world().findBody(view->selectedBodyId);
    if (!body) {
        dialogs_.alert(tr("Circular Orbit"), tr("Select the body that is to orbit first."),
                       {tr("OK")});
        return;
    }
    const Body* heaviest = heaviestOtherBody(session_.world(), *body);
    if (!heaviest) {
        dialogs_.alert(tr("Circular Orbit"), tr("There is no other body to orbit around."),
                       {tr("OK")});
        return;
    }
    QStringList names;
    std::vector<int> ids;
    int current = 0;
    for (const ListNode* n = session_.world().bodies->getFirst(); n; n = n->next) {
        const Body& other = *bodyAt(n);
        if (&other == body)
            continue;
        if (&other == heaviest)
            current = int(ids.size());
        names << QString::fromUtf8(other.name);
        ids.push_back(other.bodyId);
    }
    const std::optional<int> chosen = dialogs_.chooseItem(
        tr("Circular Orbit"),
        tr("Put “%1” on a circular orbit around:").arg(QString::fromUtf8(body->name)), names,
        current);
    if (!chosen || *chosen < 0 || *chosen >= int(ids.size()))
        return;
    // The question may have let time pass: look both bodies up again.
    const int primaryId = ids[std::size_t(*chosen)];
    session_.editWorld(
        [this, view, primaryId](World& world) { setCircularOrbitOf(world, *view, primaryId); });
}

void Controller::setCircularOrbitOf(World& world, const View& view, int primaryId) {
    Body* body = world.findBody(view.selectedBodyId);
    const Body* primary = world.findBody(primaryId);
    if (!body || !primary || body == primary)
        return;
    const PendingEdit edit =
        beginBodyEdit(session_, body->bodyId,
                      tr("Circular Orbit of %1").arg(QString::fromUtf8(body->name)), QString());
    switch (setCircularOrbit(world, *body, *primary, viewingDirection(view))) {
    case CircularOrbitResult::Set:
        session_.noteChange();
        session_.record(edit());
        break;
    case CircularOrbitResult::TooClose:
        dialogs_.alert(tr("Circular Orbit"),
                       tr("The body sits on the body it is to orbit: move it away "
                          "first."),
                       {tr("OK")});
        break;
    case CircularOrbitResult::AlongViewingDirection:
        dialogs_.alert(tr("Circular Orbit"),
                       tr("The two bodies lie one behind the other in the main view, so the view "
                          "gives no orbit plane. Turn the view or move the body."),
                       {tr("OK")});
        break;
    case CircularOrbitResult::NoAttraction:
        dialogs_.alert(tr("Circular Orbit"),
                       tr("The masses and the gravitational constant give no attraction, so there "
                          "is no circular orbit."),
                       {tr("OK")});
        break;
    }
}

void Controller::zeroTotalMomentumFromMenu() {
    session_.noteChange();
    session_.editWorld([this](World& world) {
        const PendingEdit edit = beginBodiesEdit(session_, tr("Zero Total Momentum"));
        if (zeroTotalMomentum(world))
            session_.record(edit());
        else if (world.bodies->getCount() > 0)
            dialogs_.alert(tr("Zero Total Momentum"), tr("The bodies have no total mass."),
                           {tr("OK")});
    });
}

void Controller::centreOfMassToOriginFromMenu() {
    session_.noteChange();
    session_.editWorld([this](World& world) {
        const PendingEdit edit = beginBodiesEdit(session_, tr("Move Centre of Mass to Origin"));
        if (moveCentreOfMassToOrigin(world))
            session_.record(edit());
        else if (world.bodies->getCount() > 0)
            dialogs_.alert(tr("Move Centre of Mass to Origin"),
                           tr("The bodies have no total mass."), {tr("OK")});
    });
}

void Controller::runOrStopFromView() {
    if (editing())
        edit();
    toggleSim();
}
