/*
 * Adds bodies to the world in two ways, in front of the main view's camera or as thrown with the
 * mouse in a view. Either way the body is created and filled in first, then recordNewBody selects
 * it and records both as one step. For a thrown body, newBodyModel supplies the size and also the
 * mass that circularVelocityAt works with.
 */
#include "NewBody.h"

#include "DocumentLimits.h"
#include "OrbitHelpers.h"
#include "Session.h"
#include "UndoCommands.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <QCoreApplication>

#include <cmath>

using namespace gravitas;

// When both limits are reached, the answer is TooManyBodies.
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
            // The new body is in the world's list already, so it has to skip itself. With both
            // radii 1, centres 2 apart overlap and 2.5 apart are clear; std::abs keeps a negative
            // radius from narrowing the gap.
            if (&other != &body && (other.position - body.position).magnitude() <
                                       std::abs(other.radius) + 1.5 * body.radius)
                return true;
        }
        return false;
    };
    for (int tries = world.bodies->getCount(); tries > 0 && overlaps(); --tries)
        body.position += 3.0 * body.radius * place.right;
}

// The body and its selection in the view go and come back together.
void recordNewBody(Session& session, int viewId, View& view, const Body& body) {
    // Taken before the selection changes, so that undo brings back the earlier one. The body must
    // have its final values by now, because bodyEntries records its state below.
    const ViewState before = ViewState::of(view);
    view.selectedBodyId = body.bodyId;
    session.noteChange();
    auto command =
        std::make_unique<QUndoCommand>(QCoreApplication::translate("BodySteps", "New Body"));
    // The parent command owns both children, redoes them in order and undoes them in reverse. So
    // the body is back before the view selects it again, and the old selection returns before the
    // body is taken out.
    new BodiesCommand(session, QString(), BodiesCommand::Kind::Created,
                      bodyEntries(session.world(), {body.bodyId}), command.get());
    new ViewEditCommand(session, QString(), QString(), {{viewId, before, ViewState::of(view)}},
                        command.get());
    session.record(std::move(command));
}

} // namespace

Body& newBodyInFront(Session& session, bool traced) {
    Body* body = session.world().createBody();
    body->traceEnabled = traced;
    View& view = *session.mainView();
    placeInFront(session.world(), view, *body);
    recordNewBody(session, session.views().mainId(), view, *body);
    return *body;
}

const Body* newBodyModel(const World& world, const View& view) {
    const Body* model = world.findBody(view.selectedBodyId);
    // Without a selected body the highest id wins, wherever it stands in the list: ids 3, 9 and 5
    // give body 9.
    if (!model)
        for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
            if (!model || bodyAt(n)->bodyId > model->bodyId)
                model = bodyAt(n);
    return model;
}

std::optional<Vector> circularVelocityAt(const World& world, const View& view,
                                         const Vector& position) {
    const Body* model = newBodyModel(world, view);
    const Body* primary = strongestAttractor(world, position);
    Vector velocity;
    // The order of the tests matters: both pointers are checked before they are dereferenced, and
    // velocity counts only when the result is Set.
    if (!model || !primary ||
        circularOrbitVelocity(world, position, model->mass, *primary, viewingDirection(view),
                              velocity) != CircularOrbitResult::Set)
        return std::nullopt;
    return velocity;
}

void throwNewBody(Session& session, const BodyThrow& thrown, bool traced) {
    session.editWorld([&session, &thrown, traced](World& world) {
        View* view = session.views().find(thrown.viewId);
        if (!view)
            return;
        // The model and the orbit are worked out before createBody; afterwards the new body would
        // be in the list too and could be taken for its own model or attractor.
        const Body* model = newBodyModel(world, *view);
        const std::optional<Vector> circular =
            thrown.circular ? circularVelocityAt(world, *view, thrown.position) : std::nullopt;
        Body* body = world.createBody();
        body->position = thrown.position;
        // The thrown velocity is used both when no circular orbit was asked for and when there is
        // none.
        body->velocity = circular.value_or(thrown.velocity);
        body->traceEnabled = traced;
        if (model) {
            body->mass = model->mass;
            body->radius = model->radius;
        } else {
            body->radius = placementInFront(*view).radius;
        }
        recordNewBody(session, thrown.viewId, *view, *body);
    });
}
