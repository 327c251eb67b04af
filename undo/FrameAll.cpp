/*
 * Reframes the main view between taking its state and calling edit(), which compares the two
 * states and makes the undo command from the difference.
 */
#include "FrameAll.h"

#include "BodyFraming.h"
#include "Session.h"
#include "UndoCommands.h"

#include <QCoreApplication>

using namespace gravitas;

void frameAllBodies(Session& session) {
    View* view = session.mainView();
    if (!view)
        return;
    const PendingEdit edit =
        beginViewEdit(session, session.views().mainId(),
                      QCoreApplication::translate("BodySteps", "Frame All Bodies"), QString());
    session.noteChange();
    frameBodies(*view, session.world());
    session.record(edit());
}
