#include "PaletteHost.h"

#include "World.h"

std::optional<WorldTotals> PaletteHost::worldTotals() {
    const World& w = world();
    return WorldTotals{w.getEnergy(), w.getMomentum()};
}
