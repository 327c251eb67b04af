/*
 * Declares the column lists of three diagnostic tables and the functions that fill them. Each
 * column pairs a title with its quantity, or with nullopt where no unit is named, as for a drift
 * or a name. The list gives the header and a function gives the cells, so a column added, moved or
 * removed here needs the same change in that function. Collisions and samples come back as
 * finished text, while a measure is appended to a table the caller owns.
 */
#pragma once

#include "CollisionLog.h"
#include "Conservation.h"
#include "TableColumns.h"
#include "TableText.h"
#include "WorldMeasure.h"

#include <string>
#include <string_view>
#include <vector>

namespace gravitas {

// The columns of a world measure with its drifts, in the order appendMeasure writes them. The
// headers of these tables name the units of the document's system (TableColumns.h).
inline constexpr TableColumn kMeasureColumns[] = {{"elapsed time", Quantity::Time},
                                                  {"kinetic energy", Quantity::Energy},
                                                  {"potential energy", Quantity::Energy},
                                                  {"total energy", Quantity::Energy},
                                                  {"energy drift", std::nullopt},
                                                  {"momentum x", Quantity::Momentum},
                                                  {"momentum y", Quantity::Momentum},
                                                  {"momentum z", Quantity::Momentum},
                                                  {"momentum drift", std::nullopt},
                                                  {"angular momentum x", Quantity::AngularMomentum},
                                                  {"angular momentum y", Quantity::AngularMomentum},
                                                  {"angular momentum z", Quantity::AngularMomentum},
                                                  {"angular momentum drift", std::nullopt},
                                                  {"bodies", std::nullopt},
                                                  {"collision energy change", Quantity::Energy}};

// Neither this nor appendMeasure ends the row, so the caller can add cells of its own before or
// after these 15 and must call endRow itself. Cells added to the header need their counterpart in
// each value row.
void appendMeasureHeader(TableText& table, const UnitSystem& units);
// collisionEnergy: what the collisions have changed the total energy by since the start.
void appendMeasure(TableText& table, const WorldMeasure& measure, const Drifts& drifts,
                   double collisionEnergy);

// A header row and one row an event; the outcome is "merge" or "bounce".
inline constexpr TableColumn kCollisionColumns[] = {{"elapsed time", Quantity::Time},
                                                    {"outcome", std::nullopt},
                                                    {"count", std::nullopt},
                                                    {"first id", std::nullopt},
                                                    {"first name", std::nullopt},
                                                    {"first mass", Quantity::Mass},
                                                    {"first radius", Quantity::Length},
                                                    {"second id", std::nullopt},
                                                    {"second name", std::nullopt},
                                                    {"second mass", Quantity::Mass},
                                                    {"second radius", Quantity::Length},
                                                    {"relative speed", Quantity::Velocity},
                                                    {"energy change", Quantity::Energy}};

// Rows keep the order of the vector; an empty one gives the header row alone. A row has 3 + 4 + 4
// + 2 = 13 cells: three for the event, four for each party, then speed and energy change. The
// units go to the header only; numbers are written as the event holds them.
std::string collisionTableText(const std::vector<CollisionEvent>& events, TableFormat format,
                               const UnitSystem& units);
// Returns a string literal, which the caller must not free. Whatever is not Merge reads as
// "bounce".
const char* outcomeName(CollisionOutcome outcome);

// The graphs' samples: a header row and one row a sample; "edited" is true where the drifts are
// measured from a new base.
inline constexpr TableColumn kSampleColumns[] = {{"elapsed time", Quantity::Time},
                                                 {"kinetic energy", Quantity::Energy},
                                                 {"potential energy", Quantity::Energy},
                                                 {"total energy", Quantity::Energy},
                                                 {"energy drift", std::nullopt},
                                                 {"momentum drift", std::nullopt},
                                                 {"angular momentum drift", std::nullopt},
                                                 {"bodies", std::nullopt},
                                                 {"steps per second", std::nullopt},
                                                 {"edited", std::nullopt},
                                                 {"collision energy change", Quantity::Energy}};

// The declaration is enough for a reference to a vector of samples; code that reads their members
// needs DiagnosticsHistory.h.
struct DiagnosticsSample;
// Writes 11 cells a sample, the first seven from the time to the angular momentum drift; no
// samples give the header row alone.
std::string sampleTableText(const std::vector<DiagnosticsSample>& samples, TableFormat format,
                            const UnitSystem& units);

} // namespace gravitas
