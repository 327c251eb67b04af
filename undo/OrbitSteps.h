#pragma once

#include "OrbitHelpers.h"

#include <string>
#include <vector>

class Session;

// The orbit helpers as steps that can be undone, made between two steps while running. Each
// returns what it did, so that the application can say why it did nothing.

// What the circular orbit can be set around: the main view's selected body and the other bodies
// in the world's order, the heaviest of them first chosen.
struct CircularOrbitChoice {
    enum class Outcome { Ready, NoMainView, NoSelection, NoOtherBody };
    Outcome outcome = Outcome::NoMainView;
    std::string bodyName;
    std::vector<std::string> names;
    std::vector<int> ids;
    int heaviest = 0;
};
CircularOrbitChoice circularOrbitChoice(Session& session);

// Puts the main view's selected body on a circular orbit around the primary, in the plane the
// main view looks onto. None when either body or the main view has gone meanwhile, or the
// primary is the body itself.
enum class CircularOrbitOutcome { Set, TooClose, AlongViewingDirection, NoAttraction, Gone };
CircularOrbitOutcome circularOrbitAround(Session& session, int primaryId);

// The two helpers that shift every body; NoTotalMass changes nothing.
enum class ShiftOutcome { Done, NoBodies, NoTotalMass };
ShiftOutcome zeroTotalMomentumStep(Session& session);
ShiftOutcome centreOfMassToOriginStep(Session& session);
