#pragma once

#include <QString>

class QLabel;
namespace gravitas {
class World;
}

// A field's label with its unit: the SI unit while the world's G is the initial SI value, "model
// units" otherwise (the user's own consistent system). The name is translated in the context
// "Units" (mark it with QT_TRANSLATE_NOOP("Units", ...)).
void showUnitLabel(QLabel* label, const gravitas::World& world, const char* name,
                   const char* siUnit);
