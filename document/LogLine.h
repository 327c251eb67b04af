#pragma once

#include <string>

class World;

enum class LogNumbers {
    Fixed, // "%f", as the text output log shows them
    Exact, // "%.17g", for analysing the data
};

// One line of the text output log, "\n" included: the elapsed time, then for every body its
// name (its control characters escaped, so that a line stays one step), position, velocity and
// acceleration, each field after a tab.
std::string logLine(const World& world, LogNumbers numbers = LogNumbers::Fixed);
