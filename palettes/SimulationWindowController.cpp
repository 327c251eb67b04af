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
    };
    adaptiveToolTip_ = ui_->adaptive->toolTip();
    connectDataControls();
    connect(ui_->runButton, &QPushButton::clicked, this, [this] { clickRunButton(); });
    connect(ui_->stepButton, &QPushButton::clicked, this, [this] { clickStepButton(); });
    connect(ui_->editButton, &QPushButton::clicked, this, [this] { clickEditButton(); });
    connect(ui_->createButton, &QPushButton::clicked, this, [this] { clickCreateButton(); });
    connect(ui_->stopatcollision, &QCheckBox::toggled, this, [this](bool on) {
        DocumentSwitches switches = session_.switches();
        switches.stopAtFirstCollision = on;
        session_.setSwitches(switches);
    });
}

SimulationWindowController::~SimulationWindowController() = default;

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

void SimulationWindowController::getValues() {
    World& w = session_.world();
    showRows(rows_, w);
    showDouble(ui_->speed, w.msPerUpdate);
    showUnitLabel(ui_->timestepLabel, w, QT_TRANSLATE_NOOP("Units", "Time step"), "s");
    showInt(ui_->tracehistory, w.traceHistoryPoints);
    selectOutlet(ui_->collisiontype, collisionOutlet());
    // The coefficient matters only when bodies do not merge; a document or a reset can change
    // that as well as the collision pop-up.
    ui_->e->setEnabled(!w.mergeOnCollision);
    showGravity();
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
    if (sender == ui_->speed)
        session_.runLoop().setWorldSpeed(toFloatField(doubleValue(ui_->speed)));
    else if (sender == ui_->tracehistory)
        setTraceHistory(intValue(ui_->tracehistory));
    else if (sender == ui_->collisiontype)
        chooseCollisionType();
    else if (sender == ui_->gravity)
        session_.world().gravityMethod =
            isSelected(ui_->gravity, "gravitytree") ? GravityMethod::Tree : GravityMethod::Exact;
    else
        writeRow(rows_, sender, session_.world());
    getValues();
}

PendingEdit SimulationWindowController::beginEdit(QObject* control) {
    const char* title = stepTitle(rows_, control);
    if (!title)
        return {};
    return beginWorldEdit(session_, tr("Change %1").arg(tr(title)), control->objectName());
}

void SimulationWindowController::setTraceHistory(int points) {
    session_.world().traceHistoryPoints = std::min(points, kMaxTraceHistoryPoints);
    if (points <= kMaxTraceHistoryPoints)
        return;
    QString message = QString::fromStdString(traceHistoryClampNotice(points)) + ".";
    message[0] = message[0].toUpper();
    shell_.alert(tr("Trace History"), message);
}

void SimulationWindowController::chooseCollisionType() {
    World& w = session_.world();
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
        w.mergeOnCollision = false;
        userSelectedOtherE_ = true;
    }
}

// The angle and the softening matter only with the tree, and the adaptive step only with the
// exact pass; the tree's errors come from the run's latest measure.
void SimulationWindowController::showGravity() {
    const World& w = session_.world();
    const bool tree = w.gravityMethod == GravityMethod::Tree;
    selectOutlet(ui_->gravity, tree ? "gravitytree" : "gravityexact");
    ui_->theta->setEnabled(tree);
    ui_->softening->setEnabled(tree);
    ui_->adaptive->setEnabled(!tree);
    ui_->adaptive->setToolTip(tree ? tr("Off with the tree: the energy test cannot tell the "
                                        "tree's force error from a step too long")
                                   : adaptiveToolTip_);
    const WorldMeasure& m = session_.runMonitor().latest();
    if (!tree || std::isnan(m.forceError))
        ui_->treeerror->setText(tree ? tr("measured while running") : QString());
    else
        ui_->treeerror->setText(tr("%1 (energy %2)")
                                    .arg(QString::fromStdString(formatG(m.forceError)),
                                         QString::fromStdString(formatG(m.potentialError))));
}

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

void SimulationWindowController::clickRunButton() {
    emit runOrStopRequested();
}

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
