#include "Units.h"

#include "World.h"

#include <QLabel>

void showUnitLabel(QLabel* label, const World& world, const char* name, const char* siUnit) {
    static const double siG = World().gravitationalConstant;
    const QString text = QString("%1 (%2)").arg(
        name, world.gravitationalConstant == siG ? QString::fromUtf8(siUnit) : "model units");
    if (label->text() != text)
        label->setText(text);
}
