/*
 * Shows the world's settings in a palette and writes the user's edits back into the world. A table
 * of rows ties most controls to a field of the world or to an undo title, and the base class loops
 * over it; controls without a field are dispatched by hand in setValues and shown by hand in
 * getValues. An edit reaches beginEdit first, then setValues, which ends in getValues so that the
 * controls show what was really stored. The refresh timer runs the same getValues, so it must stay
 * cheap and must not disturb a field being typed in. The pop-up for collisions and the offer to
 * adopt the unit system's G each depend on a flag kept here and not in the world.
 */
#include "SimulationWindowController.h"

#include "DocumentFormat.h"
#include "DocumentLimits.h"
#include "NameField.h"
#include "NumberText.h"
#include "PaletteShell.h"
#include "RunLoop.h"
#include "RunMonitor.h"
#include "Session.h"
#include "ui_SimPalette.h"
#include "Units.h"
#include "World.h"

#include <QCheckBox>

#include <algorithm>
#include <cmath>

using namespace gravitas;

SimulationWindowController::SimulationWindowController(Session& session, PaletteShell& shell,
                                                       QWidget* parent)
    : PaletteController(session, shell, parent), ui_(std::make_unique<Ui::SimPalette>()) {
    // Creates the controls, so it has to come before the tables below, which copy their pointers.
    ui_->setupUi(this);
    // The speed, the trace length and the collision pop-up have rules of their own; the elapsed
    // time is shown, not edited.
    rows_ = {
        {ui_->name, [](World& w) -> PaletteField { return &w.name; }, QT_TR_NOOP("World Name")},
        {ui_->g, [](World& w) -> PaletteField { return &w.gravitationalConstant; },
         QT_TR_NOOP("Gravitational Constant")},
        {ui_->e, [](World& w) -> PaletteField { return &w.restitution; },
         QT_TR_NOOP("Coefficient of Restitution")},
        {ui_->speed, nullptr, QT_TR_NOOP("Update Interval")},
        {ui_->timestep, [](World& w) -> PaletteField { return &w.timeStep; },
         QT_TR_NOOP("Time Step")},
        {ui_->tracehistory, nullptr, QT_TR_NOOP("Trace Length")},
        {ui_->adaptive,
         [](World& w) -> PaletteField {
             // The pop-up's item data is compared with these strings: true selects the item whose
             // data is "adaptivetrue", and choosing that item stores true.
             return SwitchField{&w.adaptiveTimeStepping, "adaptivetrue", "adaptivefalse"};
         },
         QT_TR_NOOP("Adaptive Time Stepping")},
        {ui_->collisiontype, nullptr, QT_TR_NOOP("Collision Model")},
        {ui_->elapsedtime, [](World& w) -> PaletteField { return &w.elapsedTime; }, nullptr},
        {ui_->gravity, nullptr, QT_TR_NOOP("Gravity")},
        {ui_->theta, [](World& w) -> PaletteField { return &w.openingAngle; },
         QT_TR_NOOP("Opening Angle")},
        {ui_->softening, [](World& w) -> PaletteField { return &w.softening; },
         QT_TR_NOOP("Softening")},
        {ui_->units, nullptr, QT_TR_NOOP("Unit System")},
        {ui_->lengthsymbol, nullptr, QT_TR_NOOP("Length Unit")},
        {ui_->lengthsize, nullptr, QT_TR_NOOP("Length Unit Size")},
        {ui_->timesymbol, nullptr, QT_TR_NOOP("Time Unit")},
        {ui_->timesize, nullptr, QT_TR_NOOP("Time Unit Size")},
        {ui_->masssymbol, nullptr, QT_TR_NOOP("Mass Unit")},
        {ui_->masssize, nullptr, QT_TR_NOOP("Mass Unit Size")},
    };
    // Pairs each label with the quantity it names, so that showUnitLabels can set the labels for
    // the current unit system. The texts are only marked for translation here, in the "Units"
    // context.
    unitLabels_ = {
        {ui_->timestepLabel, QT_TRANSLATE_NOOP("Units", "Time step"), Quantity::Time},
        {ui_->gLabel, QT_TRANSLATE_NOOP("Units", "Gravitation G"), Quantity::GravitationalConstant},
        {ui_->softeningLabel, QT_TRANSLATE_NOOP("Units", "Softening ε"), Quantity::Length},
        {ui_->elapsedtimeLabel, QT_TRANSLATE_NOOP("Units", "Elapsed time"), Quantity::Time},
        {ui_->energyLabel, QT_TRANSLATE_NOOP("Units", "Total energy"), Quantity::Energy},
        {ui_->mxLabel, QT_TRANSLATE_NOOP("Units", "Momentum x"), Quantity::Momentum},
        {ui_->myLabel, QT_TRANSLATE_NOOP("Units", "Momentum y"), Quantity::Momentum},
        {ui_->mzLabel, QT_TRANSLATE_NOOP("Units", "Momentum z"), Quantity::Momentum},
    };
    // Kept because showGravity replaces the tool tip while the tree is on and needs the first one
    // to put back.
    adaptiveToolTip_ = ui_->adaptive->toolTip();
    // Finds the controls among this widget's children, so it must follow setupUi. It also gives
    // every text field the width of a number, so the narrower width for the symbols has to be set
    // after it.
    connectDataControls();
    connect(ui_->runButton, &QPushButton::clicked, this, [this] { clickRunButton(); });
    connect(ui_->stepButton, &QPushButton::clicked, this, [this] { clickStepButton(); });
    connect(ui_->editButton, &QPushButton::clicked, this, [this] { clickEditButton(); });
    connect(ui_->createButton, &QPushButton::clicked, this, [this] { clickCreateButton(); });
    // Sized as the document's system shows: without a custom system's rows or the G offer.
    showUnits();
    connect(ui_->setgButton, &QPushButton::clicked, this, [this] { setSystemG(); });
    // Keeping G changes nothing in the world and makes no undo step. It only closes the offer,
    // which hides this button and turns the question into the "G kept at" text.
    connect(ui_->keepgButton, &QPushButton::clicked, this, [this] {
        gOfferOpen_ = false;
        showUnits();
    });
    // A symbol is a few letters, not a number of any size.
    for (QLineEdit* symbol : {ui_->lengthsymbol, ui_->timesymbol, ui_->masssymbol})
        symbol->setMinimumWidth(
            symbol->fontMetrics().horizontalAdvance(QStringLiteral("10000 km")));
    // Also fires when getValues changes the box, and then writes back the value just read. That
    // ends there, since setChecked with an unchanged state emits nothing. The switches are copied
    // first so that the others keep their values.
    connect(ui_->stopatcollision, &QCheckBox::toggled, this, [this](bool on) {
        DocumentSwitches switches = session_.switches();
        switches.stopAtFirstCollision = on;
        session_.setSwitches(switches);
    });
}

// Defined here, where Ui::SimPalette is a complete type, as the unique_ptr needs that to delete
// it.
SimulationWindowController::~SimulationWindowController() = default;

// Fills the controls at once instead of waiting 200 ms for the first tick. The buttons need their
// own call because getValues does not set them.
void SimulationWindowController::becomeVisible() {
    startRefresh();
    setControlsState();
    getValues();
}

void SimulationWindowController::becomeInvisible() {
    stopRefresh();
}

QPushButton* SimulationWindowController::runButton() const {
    return ui_->runButton;
}
QPushButton* SimulationWindowController::stepButton() const {
    return ui_->stepButton;
}
QPushButton* SimulationWindowController::editButton() const {
    return ui_->editButton;
}

// Derives the pop-up's item from the world, and the order of the tests matters. Merging wins
// whatever the coefficient is. The user's choice of "other" comes before the tests on the
// coefficient: with a restitution of 1.0 the next refresh would otherwise jump back to
// "collisionelastic".
const char* SimulationWindowController::collisionOutlet() const {
    const World& w = session_.world();
    if (w.mergeOnCollision)
        return "collisioninelasticmerge";
    if (userSelectedOtherE_)
        return "collisionother";
    if (w.restitution == 0.0)
        return "collisioninelasticnomerge";
    if (w.restitution == 1.0)
        return "collisionelastic";
    return "collisionother";
}

// Runs on each timer tick, after each edit and after a step. The text helpers skip the field being
// typed in, so calling this at other moments does not overwrite unfinished text.
void SimulationWindowController::getValues() {
    World& w = session_.world();
    showRows(rows_, w);
    showDouble(ui_->speed, w.msPerUpdate);
    showUnits();
    showInt(ui_->tracehistory, w.traceHistoryPoints);
    selectOutlet(ui_->collisiontype, collisionOutlet());
    // The coefficient matters only when bodies do not merge; a document or a reset can change
    // that as well as the collision pop-up.
    ui_->e->setEnabled(!w.mergeOnCollision);
    showGravity();
    // The totals are asked for only when the world has changed since the last answer. totalsAt_
    // moves only when an answer arrives, so a missing one is asked for again at the next refresh.
    // While the simulation runs, the previous totals stay on show until then.
    if (session_.changeCount() != totalsAt_) {
        if (const std::optional<WorldTotals> totals = session_.worldTotals()) {
            energy_ = totals->energy;
            momentum_ = totals->momentum;
            totalsAt_ = session_.changeCount();
            hasTotals_ = true;
        } else if (!session_.running()) {
            // Stopped, the totals shown would be those of a state that is gone.
            hasTotals_ = false;
        }
    }
    if (hasTotals_) {
        showDouble(ui_->energy, energy_);
        showDouble(ui_->mx, momentum_.x);
        showDouble(ui_->my, momentum_.y);
        showDouble(ui_->mz, momentum_.z);
    } else {
        for (QLineEdit* field : {ui_->energy, ui_->mx, ui_->my, ui_->mz})
            showText(field, computingText());
    }
    ui_->stopatcollision->setChecked(session_.switches().stopAtFirstCollision);
}

// The speed goes through the session, which clamps it and retimes a running simulation.
void SimulationWindowController::setValues(QObject* sender) {
    // Dispatches on the control itself. Whatever is not named here falls through to writeRow,
    // which finds the row by its control, so a new row without a field needs a branch of its own.
    if (sender == ui_->speed)
        session_.runLoop().setWorldSpeed(toFloatField(doubleValue(ui_->speed)));
    else if (sender == ui_->tracehistory)
        setTraceHistory(intValue(ui_->tracehistory));
    else if (sender == ui_->collisiontype)
        chooseCollisionType();
    else if (sender == ui_->gravity)
        session_.world().gravityMethod =
            isSelected(ui_->gravity, "gravitytree") ? GravityMethod::Tree : GravityMethod::Exact;
    else if (sender == ui_->units)
        chooseUnitSystem();
    else if (sender == ui_->lengthsymbol || sender == ui_->lengthsize ||
             sender == ui_->timesymbol || sender == ui_->timesize || sender == ui_->masssymbol ||
             sender == ui_->masssize)
        setCustomUnit(sender);
    else
        writeRow(rows_, sender, session_.world());
    // Puts the stored value back into the control after a clamp or a refused entry. This works for
    // the edited text field too, because commit has cleared selectedControl_ before the write.
    getValues();
}

// Runs before setValues, while the world still holds the old values. A row without a title, such
// as the elapsed time, gives an empty PendingEdit, and writeBack then records no step. The title
// is translated here, giving for example "Change Time Step".
PendingEdit SimulationWindowController::beginEdit(QObject* control) {
    const char* title = stepTitle(rows_, control);
    if (!title)
        return {};
    return beginWorldEdit(session_, tr("Change %1").arg(tr(title)), control->objectName());
}

// The limit itself is accepted silently; one point more stores the limit and raises the alert. The
// value is stored before the alert opens, so the world is already within the limit while the alert
// waits.
void SimulationWindowController::setTraceHistory(int points) {
    session_.world().traceHistoryPoints = std::min(points, kMaxTraceHistoryPoints);
    if (points <= kMaxTraceHistoryPoints)
        return;
    // The notice becomes a sentence with a full stop and a capital. The added full stop also
    // guarantees that there is a first character to change.
    QString message = QString::fromStdString(traceHistoryClampNotice(points)) + ".";
    message[0] = message[0].toUpper();
    shell_.alert(tr("Trace History"), message);
}

void SimulationWindowController::chooseCollisionType() {
    World& w = session_.world();
    // Cleared first, so that the flag survives only in the "other" branch and any other choice
    // lets the coefficient decide the item again.
    userSelectedOtherE_ = false;
    if (isSelected(ui_->collisiontype, "collisionelastic")) {
        w.restitution = 1.0;
        w.mergeOnCollision = false;
    } else if (isSelected(ui_->collisiontype, "collisioninelasticmerge")) {
        w.restitution = 0.0;
        w.mergeOnCollision = true;
    } else if (isSelected(ui_->collisiontype, "collisioninelasticnomerge")) {
        w.restitution = 0.0;
        w.mergeOnCollision = false;
    } else if (isSelected(ui_->collisiontype, "collisionother")) {
        // The coefficient stays as it was: coming from elastic it is still 1.0, and only the flag
        // keeps the pop-up on "other" until the user types a new one.
        w.mergeOnCollision = false;
        userSelectedOtherE_ = true;
    }
}

namespace {

// Read in both directions: showUnits goes from kind to outlet, chooseUnitSystem from outlet to
// kind. A new kind needs a row here, or the pop-up can neither show nor choose it.
constexpr struct {
    UnitSystemKind kind;
    const char* outlet;
} kUnitSystemOutlets[] = {
    {UnitSystemKind::Model, "unitsmodel"},
    {UnitSystemKind::SI, "unitssi"},
    {UnitSystemKind::Astronomical, "unitsastronomical"},
    {UnitSystemKind::Galactic, "unitsgalactic"},
    {UnitSystemKind::Custom, "unitscustom"},
};

// Whether the world's G differs from its unit system's. G's that agree to 12 digits are the
// same: a document's G written out to a dozen digits, as an example's GM is, and the one its
// units give.
bool differsFromSystemG(const World& w) {
    const std::optional<double> systemG = w.units.gravitationalConstant();
    // False when the system defines no G. The tolerance is relative: against a system G of 1, a
    // difference of 1e-13 counts as equal and one of 1e-11 does not. The negated "<=" makes a NaN
    // count as different, as comparisons with NaN are false.
    return systemG && !(std::abs(w.gravitationalConstant - *systemG) <= 1e-12 * std::abs(*systemG));
}

} // namespace

// Brings everything that depends on the unit system up to date: the pop-up, the custom rows, the
// labels and the message about G. It also closes the offer when there is nothing left to offer.
void SimulationWindowController::showUnits() {
    const World& w = session_.world();
    for (const auto& s : kUnitSystemOutlets)
        if (s.kind == w.units.kind)
            selectOutlet(ui_->units, s.outlet);
    const bool custom = w.units.kind == UnitSystemKind::Custom;
    const struct {
        QLabel* label;
        QLineEdit* symbol;
        QLabel* equals;
        QLineEdit* size;
        QLabel* si;
        const Unit& unit;
    } customRows[] = {
        {ui_->lengthunitLabel, ui_->lengthsymbol, ui_->lengthequals, ui_->lengthsize, ui_->lengthsi,
         w.units.customLength},
        {ui_->timeunitLabel, ui_->timesymbol, ui_->timeequals, ui_->timesize, ui_->timesi,
         w.units.customTime},
        {ui_->massunitLabel, ui_->masssymbol, ui_->massequals, ui_->masssize, ui_->masssi,
         w.units.customMass},
    };
    for (const auto& row : customRows) {
        // Hidden rows are not filled, so the custom units are read only while the custom system is
        // chosen.
        for (QWidget* widget :
             std::initializer_list<QWidget*>{row.label, row.symbol, row.equals, row.size, row.si})
            widget->setVisible(custom);
        if (custom) {
            showText(row.symbol, QString::fromStdString(row.unit.symbol));
            showDouble(row.size, row.unit.inSI);
        }
    }
    showUnitLabels(unitLabels_, w.units);

    // Once G matches, the offer is closed for good: if G is edited away again, the message says
    // "kept". Only offerSystemG, after a change of units, can open it again.
    const bool differs = differsFromSystemG(w);
    if (!differs)
        gOfferOpen_ = false;
    for (QWidget* widget : std::initializer_list<QWidget*>{ui_->gmismatch, ui_->setgButton})
        widget->setVisible(differs);
    // The set button stays available as long as G differs, while the keep button is there only to
    // answer an open offer.
    ui_->keepgButton->setVisible(gOfferOpen_);
    if (differs) {
        // In full, so that the difference shows.
        const QString here = QString::fromStdString(formatRoundTrip(w.gravitationalConstant));
        // The dereference is covered by differs, which is true only when the system has a G.
        const QString system =
            QString::fromStdString(formatRoundTrip(*w.units.gravitationalConstant()));
        const QString text =
            gOfferOpen_
                ? tr("G is %1; in these units it is %2. Set it or keep it?").arg(here, system)
                : tr("G kept at %1; in these units it is %2.").arg(here, system);
        if (ui_->gmismatch->text() != text)
            ui_->gmismatch->setText(text);
    }
}

// Changes which units the numbers are read in, not the numbers: no value of the world is converted
// here. That is why G may no longer fit and the offer follows.
void SimulationWindowController::chooseUnitSystem() {
    World& w = session_.world();
    for (const auto& s : kUnitSystemOutlets)
        if (isSelected(ui_->units, s.outlet))
            w.units.kind = s.kind;
    // A custom system starts from SI's units where it has none of its own.
    if (w.units.kind == UnitSystemKind::Custom) {
        const UnitSystem si = UnitSystem::of(UnitSystemKind::SI);
        // An empty symbol marks a unit as not set. Each unit is tested by itself, so one the user
        // has already defined survives switching to another system and back.
        if (w.units.customLength.symbol.empty())
            w.units.customLength = si.length();
        if (w.units.customTime.symbol.empty())
            w.units.customTime = si.time();
        if (w.units.customMass.symbol.empty())
            w.units.customMass = si.mass();
    }
    offerSystemG();
}

// Writes one symbol or one size, whichever control sent the edit. A refused entry leaves the unit
// as it was, and the getValues at the end of setValues shows the stored value again.
void SimulationWindowController::setCustomUnit(QObject* sender) {
    UnitSystem& units = session_.world().units;
    const struct {
        QLineEdit* symbol;
        QLineEdit* size;
        Unit& unit;
    } rows[] = {{ui_->lengthsymbol, ui_->lengthsize, units.customLength},
                {ui_->timesymbol, ui_->timesize, units.customTime},
                {ui_->masssymbol, ui_->masssize, units.customMass}};
    for (const auto& row : rows) {
        if (sender == row.symbol) {
            if (const std::optional<std::string> symbol = typedName(row.symbol))
                row.unit.symbol = *symbol;
        } else if (sender == row.size) {
            const double size = doubleValue(row.size);
            // Refuses zero, negative numbers, infinities and NaN before anything is stored: "0" or
            // "-5" raises the alert and leaves inSI alone.
            if (!(std::isfinite(size) && size > 0.0)) {
                shell_.alert(tr("Invalid Unit"),
                             tr("A unit's size in SI must be a positive number, not %1.")
                                 .arg(row.size->text()));
                return;
            }
            row.unit.inSI = size;
            // A size changes what the system's G comes to; a symbol does not, so only this branch
            // renews the offer.
            offerSystemG();
        }
    }
}

void SimulationWindowController::offerSystemG() {
    gOfferOpen_ = differsFromSystemG(session_.world());
}

// One step that can be undone, as any edit of G.
void SimulationWindowController::setSystemG() {
    // Text still being typed becomes an edit of its own before this one. A custom unit size among
    // it then counts in the G read below, and undoing this step does not undo the typing.
    commitTyping();
    session_.editWorld([this](World& w) {
        const std::optional<double> systemG = w.units.gravitationalConstant();
        // Leaves only the change, not setSystemG: the lines after editWorld still run.
        if (!systemG)
            return;
        // Has to be made before the assignment, to capture the old G; edit() is called after it,
        // to complete the step.
        const PendingEdit edit =
            beginWorldEdit(session_, tr("Set G to the Unit System's Value"), QString());
        w.gravitationalConstant = *systemG;
        session_.record(edit());
    });
    gOfferOpen_ = false;
    // This edit does not pass through writeBack and setValues, so it has to report the change and
    // refresh the controls itself.
    session_.noteChange();
    getValues();
}

// The angle and the softening matter only with the tree, and the adaptive step only with the
// exact pass; the tree's errors come from the run's latest measure.
void SimulationWindowController::showGravity() {
    const World& w = session_.world();
    const bool tree = w.gravityMethod == GravityMethod::Tree;
    selectOutlet(ui_->gravity, tree ? "gravitytree" : "gravityexact");
    // Set on every refresh, because an undo or a newly loaded document can change the method
    // without the pop-up being used.
    ui_->theta->setEnabled(tree);
    ui_->softening->setEnabled(tree);
    ui_->adaptive->setEnabled(!tree);
    ui_->adaptive->setToolTip(tree ? tr("Off with the tree: the energy test cannot tell the "
                                        "tree's force error from a step too long")
                                   : adaptiveToolTip_);
    const WorldMeasure& m = session_.runMonitor().latest();
    // A NaN force error stands for no measure yet, shown as a hint while the tree is on. With the
    // exact pass the text is empty, even if an earlier measure exists.
    if (!tree || std::isnan(m.forceError))
        ui_->treeerror->setText(tree ? tr("measured while running") : QString());
    else
        ui_->treeerror->setText(tr("%1 (energy %2)")
                                    .arg(QString::fromStdString(formatG(m.forceError)),
                                         QString::fromStdString(formatG(m.potentialError))));
}

// Stepping is possible only when the simulation is neither running nor in design mode. This reads
// the session's flags once, so it has to be called again whenever either changes.
void SimulationWindowController::setControlsState() {
    const bool running = session_.running();
    ui_->runButton->setText(running ? tr("Stop simulation") : tr("Run simulation"));
    if (session_.editing()) {
        ui_->stepButton->setEnabled(false);
        ui_->editButton->setText(tr("Leave design mode"));
    } else {
        ui_->stepButton->setEnabled(!running);
        ui_->editButton->setText(tr("Enter design mode"));
    }
}

// Only asks for the change. The button keeps its text until setControlsState is called with the
// new running flag.
void SimulationWindowController::clickRunButton() {
    emit runOrStopRequested();
}

// Steps the session directly, unlike the other buttons, and refreshes at once so that the new
// state shows without waiting for the timer.
void SimulationWindowController::clickStepButton() {
    session_.step();
    getValues();
}

void SimulationWindowController::clickEditButton() {
    emit designModeRequested();
}

void SimulationWindowController::clickCreateButton() {
    emit newBodyRequested();
}
