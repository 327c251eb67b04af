/*
 * Offers the orbit helpers as undoable steps. circularOrbitChoice lists the possible primaries by
 * id, and circularOrbitAround takes one of those ids and looks up the view and both bodies afresh,
 * since they may have gone in between. The steps that change bodies begin an edit, which takes the
 * state before, call the helper, and record the edit only when the helper succeeded.
 */
#include "OrbitSteps.h"

#include "Session.h"
#include "UndoCommands.h"
#include "View.h"
#include "ViewFraming.h"
#include "World.h"

#include <QCoreApplication>

using namespace gravitas;

CircularOrbitChoice circularOrbitChoice(Session& session) {
    // Starts out as NoMainView, so the first return needs no outcome of its own.
    CircularOrbitChoice choice;
    const View* view = session.mainView();
    if (!view)
        return choice;
    const World& world = session.world();
    const Body* body = world.findBody(view->selectedBodyId);
    if (!body) {
        choice.outcome = CircularOrbitChoice::Outcome::NoSelection;
        return choice;
    }
    const Body* heaviest = heaviestOtherBody(world, *body);
    if (!heaviest) {
        choice.outcome = CircularOrbitChoice::Outcome::NoOtherBody;
        return choice;
    }
    choice.outcome = CircularOrbitChoice::Outcome::Ready;
    choice.bodyName = body->name;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& other = *bodyAt(n);
        if (&other == body)
            continue;
        // The size before the push is the index this body is about to get. With A selected and B
        // and C following, C the heaviest, B gets index 0 and heaviest becomes 1. Names and ids
        // are filled in step, so one index serves both.
        if (&other == heaviest)
            choice.heaviest = int(choice.ids.size());
        choice.names.emplace_back(other.name);
        choice.ids.push_back(other.bodyId);
    }
    return choice;
}

CircularOrbitOutcome circularOrbitAround(Session& session, int primaryId) {
    // Gone stands unless the lambda gets as far as the helper. The lambda writes to this local by
    // reference, so editWorld has to run it before returning.
    CircularOrbitOutcome outcome = CircularOrbitOutcome::Gone;
    session.editWorld([&session, primaryId, &outcome](World& world) {
        const View* view = session.mainView();
        Body* body = view ? world.findBody(view->selectedBodyId) : nullptr;
        const Body* primary = world.findBody(primaryId);
        if (!body || !primary || body == primary)
            return;
        // Must come before setCircularOrbit, as it takes the state that undo returns to. For every
        // result but Set the edit is dropped and nothing is recorded.
        const PendingEdit edit =
            beginBodyEdit(session, body->bodyId,
                          QCoreApplication::translate("BodySteps", "Circular Orbit of %1")
                              .arg(QString::fromUtf8(body->name)),
                          QString());
        switch (setCircularOrbit(world, *body, *primary, viewingDirection(*view))) {
        case CircularOrbitResult::Set:
            session.noteChange();
            session.record(edit());
            outcome = CircularOrbitOutcome::Set;
            break;
        case CircularOrbitResult::TooClose:
            outcome = CircularOrbitOutcome::TooClose;
            break;
        case CircularOrbitResult::AlongViewingDirection:
            outcome = CircularOrbitOutcome::AlongViewingDirection;
            break;
        case CircularOrbitResult::NoAttraction:
            outcome = CircularOrbitOutcome::NoAttraction;
            break;
        }
    });
    return outcome;
}

namespace {

// The shift reports failure by returning false; the body count then tells the reasons apart, an
// empty world giving NoBodies and any other NoTotalMass.
ShiftOutcome shiftStep(Session& session, const char* text, bool (*shift)(World&)) {
    ShiftOutcome outcome = ShiftOutcome::Done;
    session.noteChange();
    session.editWorld([&session, text, shift, &outcome](World& world) {
        const PendingEdit edit =
            beginBodiesEdit(session, QCoreApplication::translate("BodySteps", text));
        if (shift(world))
            session.record(edit());
        else
            outcome =
                world.bodies->getCount() > 0 ? ShiftOutcome::NoTotalMass : ShiftOutcome::NoBodies;
    });
    return outcome;
}

} // namespace

ShiftOutcome zeroTotalMomentumStep(Session& session) {
    // QT_TRANSLATE_NOOP marks the literal for translation where it stands, since shiftStep passes
    // translate only a variable. Its context must stay the "BodySteps" used there, or the lookup
    // finds no translation.
    return shiftStep(session, QT_TRANSLATE_NOOP("BodySteps", "Zero Total Momentum"),
                     zeroTotalMomentum);
}

ShiftOutcome centreOfMassToOriginStep(Session& session) {
    return shiftStep(session, QT_TRANSLATE_NOOP("BodySteps", "Move Centre of Mass to Origin"),
                     moveCentreOfMassToOrigin);
}
