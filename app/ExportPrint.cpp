// Picture output of the main view: TIFF export and printing.
#include "Controller.h"

void Controller::exportTIFF() {}

void Controller::printScreen() {}
