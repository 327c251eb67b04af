#pragma once

#include "Vector.h"

// The world's total energy and momentum, as the simulation palette shows them.
struct WorldTotals {
    double energy;
    gravitas::Vector momentum;
};
