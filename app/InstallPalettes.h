#pragma once

class Controller;

// Creates the four palettes inside the controller's palette windows, the controller their host,
// and hands them to it. The palette windows own them.
void installPalettes(Controller& controller);
