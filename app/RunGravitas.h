#pragma once

#include <functional>

class Controller;

// The whole program: the command line, the application object, the controller, the start-up
// steps, a document named on the command line, the event loop. installPalettes creates the
// palettes and hands them to the controller. Returns the exit status.
int runGravitas(int argc, char** argv, const std::function<void(Controller&)>& installPalettes);
