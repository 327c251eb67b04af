#pragma once

#include "CollisionLog.h"
#include "Conservation.h"
#include "TableText.h"
#include "WorldMeasure.h"

#include <string>
#include <string_view>
#include <vector>

namespace gravitas {

// The columns of a world measure with its drifts, in the order appendMeasure writes them.
inline constexpr std::string_view kMeasureColumns[] = {"elapsed time",
                                                       "kinetic energy",
                                                       "potential energy",
                                                       "total energy",
                                                       "energy drift",
                                                       "momentum x",
                                                       "momentum y",
                                                       "momentum z",
                                                       "momentum drift",
                                                       "angular momentum x",
                                                       "angular momentum y",
                                                       "angular momentum z",
                                                       "angular momentum drift",
                                                       "bodies",
                                                       "collision energy change"};

void appendMeasureHeader(TableText& table);
// collisionEnergy: what the collisions have changed the total energy by since the start.
void appendMeasure(TableText& table, const WorldMeasure& measure, const Drifts& drifts,
                   double collisionEnergy);

// A header row and one row an event; the outcome is "merge" or "bounce".
inline constexpr std::string_view kCollisionColumns[] = {
    "elapsed time",  "outcome",        "count",        "first id",    "first name",
    "first mass",    "first radius",   "second id",    "second name", "second mass",
    "second radius", "relative speed", "energy change"};

std::string collisionTableText(const std::vector<CollisionEvent>& events, TableFormat format);
const char* outcomeName(CollisionOutcome outcome);

// The graphs' samples: a header row and one row a sample; "edited" is true where the drifts are
// measured from a new base.
inline constexpr std::string_view kSampleColumns[] = {
    "elapsed time",     "kinetic energy", "potential energy",       "total energy",
    "energy drift",     "momentum drift", "angular momentum drift", "bodies",
    "steps per second", "edited",         "collision energy change"};

struct DiagnosticsSample;
std::string sampleTableText(const std::vector<DiagnosticsSample>& samples, TableFormat format);

} // namespace gravitas
