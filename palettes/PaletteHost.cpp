/*
 * Supplies the host's default energy and momentum totals.
 */
#include "PaletteHost.h"

#include "World.h"

using namespace gravitas;

// Computed afresh each call, never none.
std::optional<WorldTotals> PaletteHost::worldTotals() {
    const World& w = world();
    return WorldTotals{w.getEnergy(), w.getMomentum()};
}
