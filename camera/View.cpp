#include "View.h"

#include <cstdio>

View::View(int number) : trackball(new Trackball(1.0)) {
    std::snprintf(name, sizeof name, "View %i", number);
}

View::~View() { delete trackball; }
