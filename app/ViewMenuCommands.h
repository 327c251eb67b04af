#pragma once

#include "MenuItems.h"

class GravitasGL;
class QAction;
class Session;

// The View and Body menus' commands on the main view: the navigation and selection items act on
// its viewport, Frame All Bodies on the session's main view; nothing without a viewport.
void viewKeyCommand(const MenuItems& m, Session& session, GravitasGL* viewport, QAction* item);

// Checks the pan plane item chosen and sets the session's pan plane; any other item clears the
// checks and keeps the plane.
void choosePanPlane(const MenuItems& m, Session& session, QAction* item);
