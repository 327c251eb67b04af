/*
 * Holds pointers to the menu items, so that code outside the menu builder can connect to them,
 * check them or tell which one was triggered. Controller::buildMenus fills it, and until then
 * every pointer is null, so users of the items must run after it. The struct owns nothing: the
 * items belong to the Qt objects they were created under.
 */
#pragma once

class QAction;
class QMenu;

// The menu items the controller keeps, named as the main interface's outlets. The body list is
// the part of menuBody after menuBodySpacer, up to menuMoreBodies, which ends the menu.
struct MenuItems {
    QAction* menuNew = nullptr;
    QAction* menuOpen = nullptr;
    QAction* menuSave = nullptr;
    QAction* menuSaveAs = nullptr;
    // A submenu, still empty when buildMenus ends.
    QMenu* menuOpenRecent = nullptr;
    QMenu* menuOpenExample = nullptr;
    QAction* menuExportView = nullptr;
    QAction* menuRecordMovie = nullptr; // "Stop Recording" while recording
    QAction* menuImportBodies = nullptr;
    QAction* menuExportBodies = nullptr;
    QAction* menuFilePrint = nullptr;
    QAction* menuPreferences = nullptr;
    QAction* menuQuit = nullptr;

    // Undo and redo are made by the session's undo group, which keeps their texts and enabled
    // state up to date.
    QAction* menuUndo = nullptr;
    QAction* menuRedo = nullptr;
    QAction* menuUndoHistory = nullptr;

    QAction* menuSimRun = nullptr;
    QAction* menuSimStep = nullptr;
    QAction* menuSimEdit = nullptr;
    QAction* menuSimEditCurrent = nullptr;
    QAction* menuSimRevert = nullptr;
    QAction* menuSimReset = nullptr;
    QAction* menuSimGenerate = nullptr;
    QAction* menuSimConvert = nullptr;
    QAction* menuSimPalette = nullptr;
    QAction* menuSimOutput = nullptr;
    QAction* menuGraphsPalette = nullptr;

    QAction* menuViewNewView = nullptr;
    // The pan planes. The item clicked is itself what choosePanPlane is given.
    QAction* menuViewXY = nullptr;
    QAction* menuViewXZ = nullptr;
    QAction* menuViewYZ = nullptr;
    // From here to menuResetCamera the items share one command, viewKeyCommand, which gets the
    // triggered item along with this struct and so can compare the two.
    QAction* menuZin = nullptr;
    QAction* menuZout = nullptr;
    QAction* menuPanUp = nullptr;
    QAction* menuPanDown = nullptr;
    QAction* menuPanLeft = nullptr;
    QAction* menuPanRight = nullptr;
    QAction* menuFrameAll = nullptr;
    QAction* menuKeepAllFramed = nullptr;
    QAction* menuViewTop = nullptr;
    QAction* menuViewFront = nullptr;
    QAction* menuViewSide = nullptr;
    QAction* menuResetCamera = nullptr;
    QAction* menuFullScreen = nullptr;
    QAction* menuViewPalette = nullptr;

    QAction* menuBodyCreateBody = nullptr;
    QAction* menuPlaceBody = nullptr; // the "Place body" mode, checked while on
    QAction* menuSelectNext = nullptr;
    QAction* menuSelectPrev = nullptr;
    QAction* menuFollowBody = nullptr;
    QAction* menuDeleteThis = nullptr; // also the body menu's delete-body item
    QAction* menuBodyDeleteAllBodies = nullptr;
    QAction* menuCircularOrbit = nullptr;
    QAction* menuZeroMomentum = nullptr;
    QAction* menuCentreToOrigin = nullptr;
    QAction* menuBodyInfoPalette = nullptr;
    QAction* menuBodySpacer = nullptr;
    QAction* menuMoreBodies = nullptr;
    QMenu* menuBody = nullptr;

    QAction* menuHelpKeys = nullptr;
    QAction* menuHelpStart = nullptr;
    QAction* menuHelpAbout = nullptr;
};
