/*
 * Names a view by its number and owns its unit-radius trackball.
 */
#include "View.h"

#include <cstdio>

namespace gravitas {

View::View(int number) : trackball(new Trackball(1.0)) {
    std::snprintf(name, sizeof name, "View %i", number);
}

View::~View() {
    delete trackball;
}

} // namespace gravitas
