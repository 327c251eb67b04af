#include "NewBody.h"

#include "DocumentLimits.h"
#include "Session.h"
#include "UndoCommands.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <QCoreApplication>

#include <cmath>

using namespace gravitas;

NewBodyRoom roomForNewBody(const World& world) {
    if (world.bodies->getCount() >= kMaxBodies)
        return NewBodyRoom::TooManyBodies;
    if (world.bodyIdsLeft() == 0)
        return NewBodyRoom::NoIdsLeft;
    return NewBodyRoom::Room;
}

namespace {

// Puts the body where the view shows a new body, moved along the view's right until clear of
// every other body; a crowd of bodies ends the search after as many tries as there are bodies,
// wherever it got to.
void placeInFront(const World& world, const View& view, Body& body) {
    const Placement place = placementInFront(view);
    body.radius = place.radius;
    body.position = place.centre;
    const auto overlaps = [&] {
        for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
            const Body& other = *bodyAt(n);
            if (&other != &body && (other.position - body.position).magnitude() <
                                       std::abs(other.radius) + 1.5 * body.radius)
                return true;
        }
        return false;
    };
    for (int tries = world.bodies->getCount(); tries > 0 && overlaps(); --tries)
        body.position += 3.0 * body.radius * place.right;
}

} // namespace

Body& newBodyInFront(Session& session) {
    Body* body = session.world().createBody();
    View& view = *session.mainView();
    placeInFront(session.world(), view, *body);
    const ViewState before = ViewState::of(view);
    view.selectedBodyId = body->bodyId;
    session.noteChange();
    // The body and its selection in the main view go and come back together.
    auto command =
        std::make_unique<QUndoCommand>(QCoreApplication::translate("BodySteps", "New Body"));
    new BodiesCommand(session, QString(), BodiesCommand::Kind::Created,
                      bodyEntries(session.world(), {body->bodyId}), command.get());
    new ViewEditCommand(session, QString(), QString(),
                        {{session.views().mainId(), before, ViewState::of(view)}}, command.get());
    session.record(std::move(command));
    return *body;
}
