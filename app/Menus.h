#pragma once

#include "MenuItems.h"

class Controller;
class QMenuBar;

// Fills the menu bar with File, Simulation, View, Body and Help, connects every item to its
// controller command and sets the key equivalents.
MenuItems buildMenus(QMenuBar& bar, Controller& controller);
