/*
 * Fills text tables with the energies and momenta of a world, with collisions and with the graphs'
 * samples. The two functions that return a string build a local TableText, end the header row,
 * then write and end one row per element. The measure functions write into the caller's table and
 * leave the row open. Cells meet their columns by position alone, so each run of writes must keep
 * the order and number of its column array.
 */
#include "DiagnosticTables.h"

#include "DiagnosticsHistory.h"

namespace gravitas {

void appendMeasureHeader(TableText& table, const UnitSystem& units) {
    appendHeader(table, kMeasureColumns, units);
}

void appendMeasure(TableText& table, const WorldMeasure& m, const Drifts& d,
                   double collisionEnergy) {
    // These 13 values reach up to the angular momentum drift; the two cells after the loop
    // complete the 15 of kMeasureColumns.
    for (const double value :
         {m.elapsedTime, m.kinetic, m.potential, m.total, d.energy, m.momentum.x, m.momentum.y,
          m.momentum.z, d.momentum, m.angularMomentum.x, m.angularMomentum.y, m.angularMomentum.z,
          d.angularMomentum})
        table.number(value);
    table.integer(m.bodies);
    table.number(collisionEnergy);
}

const char* outcomeName(CollisionOutcome outcome) {
    return outcome == CollisionOutcome::Merge ? "merge" : "bounce";
}

std::string collisionTableText(const std::vector<CollisionEvent>& events, TableFormat format,
                               const UnitSystem& units) {
    TableText table(format);
    appendHeader(table, kCollisionColumns, units);
    table.endRow();
    for (const CollisionEvent& e : events) {
        table.number(e.elapsedTime);
        table.text(outcomeName(e.outcome));
        table.integer(e.count);
        // Pointers spare copying the parties, names included; first precedes second, as in the
        // columns.
        for (const CollisionParty* p : {&e.first, &e.second}) {
            table.integer(p->bodyId);
            table.text(p->name);
            table.number(p->mass);
            table.number(p->radius);
        }
        table.number(e.relativeSpeed);
        table.number(e.energyChange);
        table.endRow();
    }
    return table.str();
}

std::string sampleTableText(const std::vector<DiagnosticsSample>& samples, TableFormat format,
                            const UnitSystem& units) {
    TableText table(format);
    appendHeader(table, kSampleColumns, units);
    table.endRow();
    for (const DiagnosticsSample& s : samples) {
        for (const double value : {s.elapsedTime, s.kinetic, s.potential, s.total, s.energyDrift,
                                   s.momentumDrift, s.angularMomentumDrift})
            table.number(value);
        table.integer(s.bodies);
        table.number(s.stepsPerSecond);
        // The rebased flag is what the "edited" column shows.
        table.text(s.rebased ? "true" : "false");
        table.number(s.collisionEnergy);
        table.endRow();
    }
    return table.str();
}

} // namespace gravitas
