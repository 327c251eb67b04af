/*
 * Carries out the view commands by comparing the chosen action with the menu's own items. The
 * delete, pan, select and zoom items go to the viewport that was passed in, while the camera items
 * change the session's main view. Most camera changes pass through cameraStep(), which turns a
 * successful edit into one undo step. The check marks are set from the session's or the window's
 * state, apart from the edits themselves.
 */
#include "ViewMenuCommands.h"

#include "BodyFraming.h"
#include "FrameAll.h"
#include "GravitasGL.h"
#include "GravitasGLWindowController.h"
#include "Session.h"
#include "UndoCommands.h"
#include "View.h"

#include <QAction>
#include <QCoreApplication>

using namespace gravitas;

namespace {
// One camera edit of a view as an undo step; false (and no step) when the view is not there or
// the edit declines.
template <class Edit> bool cameraStep(Session& session, int viewId, const char* text, Edit edit) {
    View* view = session.views().find(viewId);
    if (!view)
        return false;
    // Begun before the edit and called after it: the step is made only once the edit has
    // succeeded. The text arrives untranslated, so callers must mark it with the same
    // "CameraSteps" context that is looked up here.
    const PendingEdit pending =
        beginViewEdit(session, viewId, QCoreApplication::translate("CameraSteps", text), QString());
    // An edit that returns false must leave the view as it was, since no change is noted and
    // nothing is recorded for undo.
    if (!edit(*view))
        return false;
    session.noteChange();
    session.record(pending());
    return true;
}

void standardView(Session& session, StandardView which, const char* text) {
    cameraStep(session, session.views().mainId(), text, [which](View& view) {
        showStandardView(view, which);
        return true;
    });
}
} // namespace

// Without a viewport no item does anything, not even those that need only the session.
void viewKeyCommand(const MenuItems& m, Session& session, GravitasGL* viewport, QAction* item) {
    if (!viewport)
        return;
    const int mainId = session.views().mainId();
    if (item == m.menuDeleteThis)
        viewport->keyDelete();
    else if (item == m.menuPanDown)
        viewport->keyPanDown();
    else if (item == m.menuPanUp)
        viewport->keyPanUp();
    else if (item == m.menuPanRight)
        viewport->keyPanRight();
    else if (item == m.menuPanLeft)
        viewport->keyPanLeft();
    else if (item == m.menuSelectNext)
        viewport->keySelectNext();
    else if (item == m.menuSelectPrev)
        viewport->keySelectPrev();
    else if (item == m.menuZin)
        viewport->keyZoomIn();
    else if (item == m.menuZout)
        viewport->keyZoomOut();
    else if (item == m.menuFrameAll)
        frameAllBodies(session);
    else if (item == m.menuViewTop)
        standardView(session, StandardView::Top, QT_TRANSLATE_NOOP("CameraSteps", "Top View"));
    else if (item == m.menuViewFront)
        standardView(session, StandardView::Front, QT_TRANSLATE_NOOP("CameraSteps", "Front View"));
    else if (item == m.menuViewSide)
        standardView(session, StandardView::Side, QT_TRANSLATE_NOOP("CameraSteps", "Side View"));
    else if (item == m.menuResetCamera)
        cameraStep(session, mainId, QT_TRANSLATE_NOOP("CameraSteps", "Reset Camera"),
                   [](View& view) {
                       resetCamera(view);
                       return true;
                   });
    // The item's mark may be older than the view (an undo since): the view's own state flips.
    else if (item == m.menuKeepAllFramed)
        cameraStep(session, mainId, QT_TRANSLATE_NOOP("CameraSteps", "Keep All Bodies Framed"),
                   [](View& view) {
                       // Framing all bodies and tracking exclude each other: switching framing on
                       // while a body is tracked clears both tracking flags, within the same undo
                       // step. Switching it off leaves them as they are.
                       view.keepAllFramed = !view.keepAllFramed;
                       if (view.keepAllFramed)
                           view.trackBody = view.trackCenterOfMass = false;
                       return true;
                   });
    else if (item == m.menuFollowBody)
        followBodyInView(session, mainId, viewport->view()->selectedBodyId);
    // Clicking a checkable action flips its mark by itself, so the mark is set again from the
    // view. The null window leaves the full screen mark alone.
    if (item == m.menuKeepAllFramed)
        showViewChecks(m, session, nullptr);
}

// Clears the three marks before setting one, so at most one plane is ever marked. An item that is
// none of the three leaves the pan type as it was.
void choosePanPlane(const MenuItems& m, Session& session, QAction* item) {
    for (QAction* plane : {m.menuViewXY, m.menuViewXZ, m.menuViewYZ})
        plane->setChecked(false);
    if (item == m.menuViewXY)
        session.views().setPanType(PanXY);
    else if (item == m.menuViewYZ)
        session.views().setPanType(PanYZ);
    else if (item == m.menuViewXZ)
        session.views().setPanType(PanXZ);
    else
        return;
    item->setChecked(true);
}

// When followBody() returns false, no undo step is recorded. The session is captured by reference,
// which is sound because the edit runs before cameraStep() returns.
void followBodyInView(Session& session, int viewId, int bodyId) {
    cameraStep(
        session, viewId, QT_TRANSLATE_NOOP("CameraSteps", "Follow Body"),
        [&session, bodyId](View& view) { return followBody(view, session.world(), bodyId); });
}

void toggleFullScreen(GravitasGLWindowController* window) {
    if (window)
        window->setFullScreen(!window->isFullScreenView());
}

// With no main view the framing mark is cleared; with no window the full screen mark keeps its
// state.
void showViewChecks(const MenuItems& m, Session& session,
                    const GravitasGLWindowController* window) {
    const View* view = session.mainView();
    m.menuKeepAllFramed->setChecked(view && view->keepAllFramed);
    if (window)
        m.menuFullScreen->setChecked(window->isFullScreenView());
}
