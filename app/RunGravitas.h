#pragma once

#include <memory>

class QApplication;

// The application object as the program makes it: GL contexts shared across windows, and the C
// library's numbers back in the C locale (constructing it switches them to the desktop's).
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

// The whole program: the command line, the application object, the controller, the start-up
// steps, a document named on the command line, the event loop. Returns the exit status.
int runGravitas(int argc, char** argv);
