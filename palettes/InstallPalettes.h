#pragma once

class Controller;

// Creates the four palette controllers inside the controller's palette windows and hands them to
// the controller. The palette windows own them.
void installPalettes(Controller& controller);
