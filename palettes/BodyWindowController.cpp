#include "BodyWindowController.h"

#include "PaletteHost.h"
#include "ui_BodyPalette.h"
#include "Units.h"
#include "View.h"
#include "World.h"

#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

BodyWindowController::BodyWindowController(PaletteHost& host, QWidget* parent)
    : PaletteController(host, parent), ui_(std::make_unique<Ui::BodyPalette>()) {
    ui_->setupUi(this);
    connectDataControls();
    connect(ui_->deleteButton, &QPushButton::clicked, this, [this] { clickDelete(); });
    connect(ui_->orbitButton, &QPushButton::clicked, this, [this] {
        host_.circularOrbitFromMenu();
        getValues();
    });
    connect(ui_->momentumButton, &QPushButton::clicked, this, [this] {
        host_.zeroTotalMomentumFromMenu();
        getValues();
    });
    connect(ui_->originButton, &QPushButton::clicked, this, [this] {
        host_.centreOfMassToOriginFromMenu();
        getValues();
    });
    addBodyList();
}

// Added after the data controls are connected: the filter field is no data control.
void BodyWindowController::addBodyList() {
    bodyListFilter_ = new QLineEdit(this);
    bodyListFilter_->setObjectName("bodyListFilter");
    bodyListFilter_->setPlaceholderText(tr("Filter bodies"));
    bodyListFilter_->setClearButtonEnabled(true);
    bodyListModel_ = new QStringListModel(this);
    bodyListFiltered_ = new QSortFilterProxyModel(this);
    bodyListFiltered_->setSourceModel(bodyListModel_);
    bodyListFiltered_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    bodyListView_ = new QListView(this);
    bodyListView_->setObjectName("bodyList");
    bodyListView_->setModel(bodyListFiltered_);
    bodyListView_->setUniformItemSizes(true);
    bodyListView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bodyListView_->setMinimumHeight(bodyListView_->fontMetrics().height() * 8);
    ui_->paletteLayout->addWidget(bodyListFilter_);
    ui_->paletteLayout->addWidget(bodyListView_);
    connect(bodyListFilter_, &QLineEdit::textChanged, bodyListFiltered_,
            &QSortFilterProxyModel::setFilterFixedString);
    connect(bodyListView_, &QListView::clicked, this, &BodyWindowController::chooseFromBodyList);
    connect(bodyListView_, &QListView::activated, this, &BodyWindowController::chooseFromBodyList);
}

// The titles are copied only when the controller's list changed in content: a step with adaptive
// stepping renews every body and leaves the list as it was.
void BodyWindowController::refreshBodyList() {
    if (host_.bodyListRevision() == listedRevision_)
        return;
    listedRevision_ = host_.bodyListRevision();
    if (host_.bodyList() == listedTitles_)
        return;
    listedTitles_ = host_.bodyList();
    QStringList titles;
    titles.reserve(qsizetype(listedTitles_.size()));
    for (const std::string& title : listedTitles_)
        titles << QString::fromStdString(title);
    bodyListModel_->setStringList(titles);
}

void BodyWindowController::chooseFromBodyList(const QModelIndex& index) {
    const int row = bodyListFiltered_->mapToSource(index).row();
    if (row >= 0 && std::size_t(row) < listedTitles_.size())
        host_.selectBodyNamed(listedTitles_[std::size_t(row)]);
    getValues();
}

void BodyWindowController::showBodyList() {
    refreshBodyList();
    bodyListFilter_->setFocus();
    bodyListFilter_->selectAll();
}

BodyWindowController::~BodyWindowController() = default;

void BodyWindowController::becomeVisible() {
    startRefresh();
    getValues();
}

void BodyWindowController::becomeInvisible() {
    stopRefresh();
}

Body* BodyWindowController::selectedBody() const {
    const View* view = host_.mainView();
    return view ? host_.world().findBody(view->selectedBodyId) : nullptr;
}

Body* BodyWindowController::shownBody() const {
    return host_.mainView() ? host_.world().findBody(shownBodyId_) : nullptr;
}

void BodyWindowController::getValues() {
    refreshBodyList();
    const World& world = host_.world();
    showUnitLabel(ui_->pLabel, world, QT_TRANSLATE_NOOP("Units", "Position"), "m");
    showUnitLabel(ui_->vLabel, world, QT_TRANSLATE_NOOP("Units", "Velocity"), "m/s");
    showUnitLabel(ui_->aLabel, world, QT_TRANSLATE_NOOP("Units", "Acceleration"), "m/s²");
    showUnitLabel(ui_->massLabel, world, QT_TRANSLATE_NOOP("Units", "Mass"), "kg");
    showUnitLabel(ui_->radiusLabel, world, QT_TRANSLATE_NOOP("Units", "Radius"), "m");
    const Body* body = selectedBody();
    const int id = body ? body->bodyId : 0;
    if (id != shownBodyId_) {
        // The selection moved on while the user was typing (the body menu's keys work from a
        // palette field): the text was typed for the body shown so far and goes to it, as
        // leaving the field does, instead of to the body shown next.
        commitTyping();
        shownBodyId_ = id;
    }
    if (!body) {
        setCEnabled(false);
        return;
    }
    setCEnabled(true);
    showName(ui_->name, body->name);
    showDouble(ui_->px, body->position.x);
    showDouble(ui_->py, body->position.y);
    showDouble(ui_->pz, body->position.z);
    showDouble(ui_->vx, body->velocity.x);
    showDouble(ui_->vy, body->velocity.y);
    showDouble(ui_->vz, body->velocity.z);
    showDouble(ui_->ax, body->acceleration.x);
    showDouble(ui_->ay, body->acceleration.y);
    showDouble(ui_->az, body->acceleration.z);
    showDouble(ui_->mass, body->mass);
    showDouble(ui_->radius, body->radius);
    selectOutlet(ui_->traceenable, body->traceEnabled ? "tracetrue" : "tracefalse");
    selectOutlet(ui_->vectorenable, body->showVectors ? "vectortrue" : "vectorfalse");
    showColor(ui_->color, body->color);
}

void BodyWindowController::setValues(QObject* sender) {
    if (!host_.mainView())
        return;
    if (Body* body = shownBody()) {
        Body& b = *body;
        if (sender == ui_->px)
            b.position.x = doubleValue(ui_->px);
        else if (sender == ui_->py)
            b.position.y = doubleValue(ui_->py);
        else if (sender == ui_->pz)
            b.position.z = doubleValue(ui_->pz);
        else if (sender == ui_->vx)
            b.velocity.x = doubleValue(ui_->vx);
        else if (sender == ui_->vy)
            b.velocity.y = doubleValue(ui_->vy);
        else if (sender == ui_->vz)
            b.velocity.z = doubleValue(ui_->vz);
        else if (sender == ui_->ax)
            b.acceleration.x = doubleValue(ui_->ax);
        else if (sender == ui_->ay)
            b.acceleration.y = doubleValue(ui_->ay);
        else if (sender == ui_->az)
            b.acceleration.z = doubleValue(ui_->az);
        else if (sender == ui_->radius)
            b.radius = doubleValue(ui_->radius);
        else if (sender == ui_->mass)
            b.mass = doubleValue(ui_->mass);
        else if (sender == ui_->color)
            takeColor(ui_->color, b.color);
        else if (sender == ui_->traceenable)
            takeSwitch(ui_->traceenable, "tracetrue", "tracefalse", b.traceEnabled);
        else if (sender == ui_->vectorenable)
            takeSwitch(ui_->vectorenable, "vectortrue", "vectorfalse", b.showVectors);
        else if (sender == ui_->name) {
            // An empty name would leave a blank item in the body menu: the old name stays.
            if (!ui_->name->text().isEmpty())
                if (const auto name = typedName(ui_->name))
                    host_.worldRenameBody(b, *name);
        }
    }
    getValues();
}

void BodyWindowController::setCEnabled(bool enabled) {
    setControlsEnabled(enabled, {ui_->ax, ui_->ay, ui_->az, ui_->color, ui_->deleteButton,
                                 ui_->mass, ui_->name, ui_->px, ui_->py, ui_->pz, ui_->radius,
                                 ui_->traceenable, ui_->vectorenable, ui_->vx, ui_->vy, ui_->vz,
                                 ui_->orbitButton, ui_->momentumButton, ui_->originButton});
}

void BodyWindowController::clickDelete() {
    if (const Body* body = shownBody()) {
        host_.world().deleteBody(body->bodyId);
        getValues();
    }
}
