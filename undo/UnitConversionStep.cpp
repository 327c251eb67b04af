/*
 * Converts the session's live state to other units and leaves one macro on the undo stack. Edits
 * of the world, the bodies and each view are captured first, the conversion then runs, and each
 * capture makes its command from what changed. Elapsed time and traces go in a command of their
 * own, recorded last, which trades its values with the world's. A refused conversion records
 * nothing.
 */
#include "UnitConversionStep.h"

#include "PositionPoint.h"
#include "Session.h"
#include "UndoCommands.h"
#include "View.h"
#include "World.h"

#include <QUndoStack>

#include <memory>
#include <utility>

using namespace gravitas;

namespace {

// The elapsed time and the trace history, which the edit commands do not keep: undo and redo
// swap them with those the command holds, so either way they come back bit for bit.
class TimeAndTracesCommand : public RecordedCommand {
public:
    TimeAndTracesCommand(Session& session, const QString& text, double elapsedTime,
                         std::unique_ptr<LinkedList> traces)
        : RecordedCommand(session, text), elapsedTime_(elapsedTime), traces_(std::move(traces)) {}

    // The push calls redo() when the converted values are already live; a swap then would bring
    // the old ones back.
    void redo() override {
        if (!firstRedo())
            swap();
    }
    void undo() override { swap(); }

private:
    void swap() {
        World& world = session_.world();
        std::swap(world.elapsedTime, elapsedTime_);
        std::unique_ptr<LinkedList> live = session_.takeTraceHistory();
        // The world still has a list after its history is taken; it is freed before its pointer is
        // replaced, or it would leak.
        delete world.tracePoints;
        world.tracePoints = traces_.release();
        traces_ = std::move(live);
        session_.noteChange();
    }

    // The side that is not live: the values from before the conversion, or the converted ones
    // after an undo.
    double elapsedTime_;
    std::unique_ptr<LinkedList> traces_;
};

// Each node gets a new PositionPoint, so converting the copy leaves the original's numbers alone.
// The cast needs every item to be a PositionPoint.
void copyTraces(const LinkedList& from, LinkedList& to) {
    for (const ListNode* n = from.getFirst(); n; n = n->next)
        to.appendObject(new PositionPoint(*static_cast<const PositionPoint*>(n->getData())));
}

} // namespace

UnitConversion convertUnitsStep(Session& session, const UnitSystem& to, const QString& text) {
    UnitConversion outcome;
    session.editWorld([&](World& world) {
        std::vector<View*> views;
        std::vector<PendingEdit> edits{beginWorldEdit(session, text, QString()),
                                       beginBodiesEdit(session, text)};
        for (const int id : session.views().ids()) {
            views.push_back(session.views().find(id));
            edits.push_back(beginViewEdit(session, id, text, QString()));
        }
        // The history before, kept for undo; a copy of it is converted.
        std::unique_ptr<LinkedList> traces = session.takeTraceHistory();
        copyTraces(*traces, *world.tracePoints);
        const double elapsedTime = world.elapsedTime;
        outcome = convertUnits(world, views, to);
        // Refused: the copy is dropped and the original list goes back.
        if (!outcome.ok()) {
            delete world.tracePoints;
            world.tracePoints = traces.release();
            return;
        }
        QUndoStack& stack = session.undoStack();
        stack.beginMacro(text);
        for (const PendingEdit& edit : edits)
            session.record(edit());
        session.record(
            std::make_unique<TimeAndTracesCommand>(session, text, elapsedTime, std::move(traces)));
        stack.endMacro();
    });
    if (outcome.ok())
        session.noteChange();
    return outcome;
}
