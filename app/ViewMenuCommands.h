#pragma once

#include "CameraMoves.h"
#include "MenuItems.h"

class GravitasGL;
class GravitasGLWindowController;
class QAction;
class Session;

// The View and Body menus' commands on the main view: the navigation and selection items act on
// its viewport, the camera items on the session's main view, each an undoable step; nothing
// without a viewport.
void viewKeyCommand(const MenuItems& m, Session& session, GravitasGL* viewport, QAction* item);

// Checks the pan plane item chosen and sets the session's pan plane; any other item clears the
// checks and keeps the plane.
void choosePanPlane(const MenuItems& m, Session& session, QAction* item);

// The view of that id follows the body, as an undoable step; nothing when there is no such view
// or body.
void followBodyInView(Session& session, int viewId, int bodyId);

// Shows the window's viewport over the whole screen, or back in its window.
void toggleFullScreen(GravitasGLWindowController* window);

// The check marks of the View menu for the main view: Keep All Bodies Framed, and Full Screen
// for the main window (left as it is without one).
void showViewChecks(const MenuItems& m, Session& session, const GravitasGLWindowController* window);
