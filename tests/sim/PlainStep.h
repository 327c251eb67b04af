#pragma once

#include "World.h"

// The step as plain nested loops over the body list, each pair visited in list order: the
// reference that the world's fast passes must match bit for bit.
void plainComputeGravity(gravitas::World& world);
bool plainCollide(gravitas::World& world);
bool plainIntegrate(gravitas::World& world);
double plainAdaptiveStep(gravitas::World& world, int n);
void plainStep(gravitas::World& world);
