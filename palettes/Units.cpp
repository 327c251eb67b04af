/*
 * Writes a field's label as its name and unit, for example "Time step (s)".
 */
#include "Units.h"

#include "World.h"

#include <QCoreApplication>
#include <QLabel>

using namespace gravitas;

void showUnitLabel(QLabel* label, const World& world, const char* name, const char* siUnit) {
    // Taken once from a default World. The comparison below is exact, so the slightest change to G
    // switches the label to model units.
    static const double siG = World().gravitationalConstant;
    const QString unit = world.gravitationalConstant == siG
                             ? QString::fromUtf8(siUnit)
                             : QCoreApplication::translate("Units", "model units");
    const QString text = QCoreApplication::translate("Units", "%1 (%2)", "a field's name and unit")
                             .arg(QCoreApplication::translate("Units", name), unit);
    if (label->text() != text)
        label->setText(text);
}
