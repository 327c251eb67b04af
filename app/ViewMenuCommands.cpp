#include "ViewMenuCommands.h"

#include "FrameAll.h"
#include "GravitasGL.h"
#include "Session.h"

#include <QAction>

void viewKeyCommand(const MenuItems& m, Session& session, GravitasGL* viewport, QAction* item) {
    if (!viewport)
        return;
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
}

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
