// The controller's part in undo: the view windows by their ids, and the commands that replace
// the whole session.
#include "Controller.h"

#include "UndoCommands.h"
#include "World.h"

#include "BodyMenu.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "View.h"

#include <QLabel>
#include <QMdiArea>
#include <QUndoStack>

#include <algorithm>

using namespace gravitas;

bool Controller::recordSessionCommand(const QString& text, const QString& question,
                                      const QString& button, const std::function<void()>& perform) {
    SessionState before = session_.captureSession();
    // The trace history moves into the step, so it is counted once.
    if (before.bytes() + traceHistoryBytes(*session_.world().tracePoints) > kMaxUndoCommandBytes) {
        if (!question.isEmpty() && dialogs_.alert(button, question, {button, tr("Cancel")}) != 0)
            return false;
        perform();
        session_.startNewHistory();
        return true;
    }
    before.traces = session_.takeTraceHistory();
    perform();
    session_.record(std::make_unique<SessionCommand>(session_, text, std::move(before), perform));
    return true;
}

void Controller::renumberWindows() {
    const std::vector<int> ids = session_.views().ids();
    const QList<GravitasGLWindowController*>& windows = viewWindows_.all();
    for (qsizetype i = 0; i < windows.size() && std::size_t(i) < ids.size(); ++i)
        windows[i]->setViewId(ids[std::size_t(i)]);
}

// The live state was replaced (a design-mode flow, or an undo step of Reset or New Simulation):
// its main view's window comes forward, the menus follow its design mode.
void Controller::designModeChanged() {
    if (GravitasGLWindowController* main = viewWindowWithId(session_.views().mainId())) {
        mdiArea()->setActiveSubWindow(main);
        if (viewWindows_.main() != main)
            viewWindowBecameMain(main);
    }
    setDesignMenuStates(session_.editing());
    showConservation();
    simControlsChanged();
    showHistoryInForce();
}

void Controller::showHistoryInForce() {
    historyInForce_->setText(session_.editing()
                                 ? tr("The design's history")
                                 : tr("This run's history: dropped when the design is "
                                      "loaded again"));
}
