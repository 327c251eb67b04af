#pragma once

#include "World.h"

// The step as plain nested loops over the body list, each pair visited in list order: the
// reference that the world's fast passes must match bit for bit.
void plainComputeGravity(World& world);
bool plainCollide(World& world);
bool plainIntegrate(World& world);
double plainAdaptiveStep(World& world, int n);
void plainStep(World& world);
