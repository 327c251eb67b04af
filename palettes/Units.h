#pragma once

#include "QuantitySymbol.h"

#include <QString>

#include <vector>

class QLabel;

// The system's name as the user reads it: "Model units", "SI", "Astronomical"…
QString unitSystemText(gravitas::UnitSystemKind kind);

// A field's name with the symbol of its unit in the document's unit system: "Position (au)",
// "Time step (model units)" while the document is in model units. The name is translated in the
// context "Units" (mark it with QT_TRANSLATE_NOOP("Units", ...)).
QString withUnit(const char* name, const gravitas::UnitSystem& units, gravitas::Quantity quantity);
// Sets the label to withUnit's text when it differs.
void showUnitLabel(QLabel* label, const gravitas::UnitSystem& units, const char* name,
                   gravitas::Quantity quantity);

// A label that shows a field's name and unit.
struct UnitLabel {
    QLabel* label;
    const char* name;
    gravitas::Quantity quantity;
};
void showUnitLabels(const std::vector<UnitLabel>& labels, const gravitas::UnitSystem& units);
