/*
 * Builds the translated texts that name unit systems and label fields with their units. A list of
 * labels is worked through one at a time, and a label is set only if its text has changed.
 */
#include "Units.h"

#include <QCoreApplication>
#include <QLabel>

using namespace gravitas;

namespace {
// The names documents store, translated for the user.
[[maybe_unused]] constexpr const char* kSystemNames[] = {
    QT_TRANSLATE_NOOP("Units", "Model units"), QT_TRANSLATE_NOOP("Units", "SI"),
    QT_TRANSLATE_NOOP("Units", "Astronomical"), QT_TRANSLATE_NOOP("Units", "Galactic"),
    QT_TRANSLATE_NOOP("Units", "Custom")};
} // namespace

QString unitSystemText(UnitSystemKind kind) {
    // The lookup finds a translation only when unitSystemName returns exactly one of the texts
    // marked in kSystemNames.
    return QCoreApplication::translate("Units", unitSystemName(kind));
}

QString withUnit(const char* name, const UnitSystem& units, Quantity quantity) {
    // Without sizes, fixed words stand in for the symbol: "Camera" becomes "Camera (model units)".
    const QString unit = units.hasSizes() ? QString::fromStdString(quantitySymbol(units, quantity))
                                          : QCoreApplication::translate("Units", "model units");
    return QCoreApplication::translate("Units", "%1 (%2)", "a field's name and unit")
        .arg(QCoreApplication::translate("Units", name), unit);
}

void showUnitLabel(QLabel* label, const UnitSystem& units, const char* name, Quantity quantity) {
    const QString text = withUnit(name, units, quantity);
    if (label->text() != text)
        label->setText(text);
}

void showUnitLabels(const std::vector<UnitLabel>& labels, const UnitSystem& units) {
    for (const UnitLabel& l : labels)
        showUnitLabel(l.label, units, l.name, l.quantity);
}
