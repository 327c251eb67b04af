// Simulation > Convert to…: the question of which units, and the alert of a refusal, around the
// conversion step in undo/.
#include "Controller.h"

#include "UnitConversionStep.h"
#include "Units.h"
#include "World.h"

#include <QStringList>

#include <iterator>

using namespace gravitas;

namespace {

// The systems a document can be converted into, in the chooser's order.
constexpr UnitSystemKind kTargets[] = {UnitSystemKind::SI, UnitSystemKind::Astronomical,
                                       UnitSystemKind::Galactic, UnitSystemKind::Custom};

} // namespace

// Works through a series of early returns: a document without sizes, a cancelled chooser and an
// unchanged system each end the command before convertUnitsStep is called, so the world stays
// untouched until then.
void Controller::convertUnitsFromMenu() {
    const UnitSystem from = session_.world().units;
    const QString title = tr("Convert to");
    if (!from.hasSizes()) {
        dialogs_.alert(title,
                       tr("The document is in model units, which have no size in SI. Choose the "
                          "system its numbers are written in in the Simulation palette first."),
                       {tr("OK")});
        return;
    }
    QStringList items;
    // Stays 0, the first entry, unless the loop finds the document's own system.
    int current = 0;
    for (const UnitSystemKind kind : kTargets) {
        if (kind == from.kind)
            current = int(items.size());
        // The Custom entry shows the document's present unit symbols, since choosing it below
        // likewise copies the present units and changes just the kind.
        const UnitSystem system = kind == UnitSystemKind::Custom ? from : UnitSystem::of(kind);
        items << tr("%1 (%2, %3, %4)")
                     .arg(unitSystemText(kind), QString::fromStdString(system.length().symbol),
                          QString::fromStdString(system.time().symbol),
                          QString::fromStdString(system.mass().symbol));
    }
    const std::optional<int> chosen = dialogs_.chooseItem(
        title, tr("Rescale every quantity of the document into the units:"), items, current);
    // The items were added one per entry of kTargets in the same order, so the index serves both:
    // 2 picks Galactic. Reordering one without the other would convert into the wrong system.
    if (!chosen || *chosen < 0 || *chosen >= int(std::size(kTargets)))
        return;
    // Choosing the system already in use leaves this copy equal to the document's units, which
    // ends the command below without an undo step.
    UnitSystem to = session_.world().units;
    to.kind = kTargets[*chosen];
    if (to == session_.world().units) {
        dialogs_.alert(title, tr("The document is in these units already."), {tr("OK")});
        return;
    }
    const UnitConversion converted =
        convertUnitsStep(session_, to, tr("Convert to %1").arg(unitSystemText(to.kind)));
    if (!converted.ok())
        dialogs_.alert(title, QString::fromStdString(converted.refusal), {tr("OK")});
}
