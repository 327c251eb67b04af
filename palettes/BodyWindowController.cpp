/*
 * Shows the body selected in the main view as editable fields and writes edits back to it, above a
 * filterable list of the bodies. Each field is a row that joins a control, a function reaching
 * into the body and a title for the undo step; showing, writing, enabling and undo all work from
 * these rows. getValues is where the parts meet: it refreshes the list, moves shownBodyId_ to the
 * current selection and fills the controls. Edits and deletion go to the body of shownBodyId_ and
 * not straight to the selection, which may already have moved on.
 */
#include "BodyWindowController.h"

#include "OrbitPanel.h"
#include "PaletteShell.h"
#include "Session.h"
#include "ui_BodyPalette.h"
#include "Units.h"
#include "View.h"
#include "World.h"

#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

using namespace gravitas;

BodyWindowController::BodyWindowController(Session& session, PaletteShell& shell, QWidget* parent)
    : PaletteController(session, shell, parent), ui_(std::make_unique<Ui::BodyPalette>()) {
    // Creates the controls, so it has to run before the rows below take pointers to them.
    ui_->setupUi(this);
    // The accelerations are recomputed from the bodies: editing one makes no undo step.
    rows_ = {
        {ui_->name, [](Body& b) -> PaletteField { return &b.name; }, QT_TR_NOOP("Name")},
        {ui_->px, [](Body& b) -> PaletteField { return &b.position.x; }, QT_TR_NOOP("Position X")},
        {ui_->py, [](Body& b) -> PaletteField { return &b.position.y; }, QT_TR_NOOP("Position Y")},
        {ui_->pz, [](Body& b) -> PaletteField { return &b.position.z; }, QT_TR_NOOP("Position Z")},
        {ui_->vx, [](Body& b) -> PaletteField { return &b.velocity.x; }, QT_TR_NOOP("Velocity X")},
        {ui_->vy, [](Body& b) -> PaletteField { return &b.velocity.y; }, QT_TR_NOOP("Velocity Y")},
        {ui_->vz, [](Body& b) -> PaletteField { return &b.velocity.z; }, QT_TR_NOOP("Velocity Z")},
        {ui_->ax, [](Body& b) -> PaletteField { return &b.acceleration.x; }, nullptr},
        {ui_->ay, [](Body& b) -> PaletteField { return &b.acceleration.y; }, nullptr},
        {ui_->az, [](Body& b) -> PaletteField { return &b.acceleration.z; }, nullptr},
        {ui_->mass, [](Body& b) -> PaletteField { return &b.mass; }, QT_TR_NOOP("Mass")},
        {ui_->radius, [](Body& b) -> PaletteField { return &b.radius; }, QT_TR_NOOP("Radius")},
        {ui_->traceenable,
         [](Body& b) -> PaletteField {
             return SwitchField{&b.traceEnabled, "tracetrue", "tracefalse"};
         },
         QT_TR_NOOP("Trace")},
        {ui_->vectorenable,
         [](Body& b) -> PaletteField {
             return SwitchField{&b.showVectors, "vectortrue", "vectorfalse"};
         },
         QT_TR_NOOP("Vectors")},
        {ui_->color, [](Body& b) -> PaletteField { return &b.color; }, QT_TR_NOOP("Colour")},
    };
    connectDataControls();
    connect(ui_->deleteButton, &QPushButton::clicked, this, [this] { clickDelete(); });
    // The application does the work in answer to the signal. With a direct connection it has
    // finished when emit returns, so getValues then shows the changed body; the next two buttons
    // work alike.
    connect(ui_->orbitButton, &QPushButton::clicked, this, [this] {
        emit circularOrbitRequested();
        getValues();
    });
    connect(ui_->momentumButton, &QPushButton::clicked, this, [this] {
        emit zeroTotalMomentumRequested();
        getValues();
    });
    connect(ui_->originButton, &QPushButton::clicked, this, [this] {
        emit centreOfMassToOriginRequested();
        getValues();
    });
    orbit_ = new OrbitPanel(session, shell, this);
    ui_->paletteLayout->addWidget(orbit_);
    connect(orbit_, &OrbitPanel::bodyMoved, this, &BodyWindowController::getValues);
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
    // The view sits on the filter model, not on the string list, so the indexes it reports are
    // filtered rows.
    bodyListFiltered_->setSourceModel(bodyListModel_);
    bodyListFiltered_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    bodyListView_ = new QListView(this);
    bodyListView_->setObjectName("bodyList");
    bodyListView_->setModel(bodyListFiltered_);
    // Lets the view measure one item instead of all of them, which matters for a long list.
    bodyListView_->setUniformItemSizes(true);
    bodyListView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bodyListView_->setMinimumHeight(bodyListView_->fontMetrics().height() * 8);
    ui_->paletteLayout->addWidget(bodyListFilter_);
    ui_->paletteLayout->addWidget(bodyListView_);
    // The typed text is matched literally, so brackets or stars in a name need no escaping.
    connect(bodyListFilter_, &QLineEdit::textChanged, bodyListFiltered_,
            &QSortFilterProxyModel::setFilterFixedString);
    // A click and the Enter key arrive by different signals. A double click may raise both, which
    // merely asks for the same title again.
    connect(bodyListView_, &QListView::clicked, this, &BodyWindowController::chooseFromBodyList);
    connect(bodyListView_, &QListView::activated, this, &BodyWindowController::chooseFromBodyList);
}

// The titles are copied only when the session's list changed in content: a step with adaptive
// stepping renews every body and leaves the list as it was.
void BodyWindowController::refreshBodyList() {
    // The revision is a cheap first test. It is noted even when the titles prove equal, so that
    // the next call stops here without comparing them again.
    if (session_.bodyList().revision() == listedRevision_)
        return;
    listedRevision_ = session_.bodyList().revision();
    if (session_.bodyList().titles() == listedTitles_)
        return;
    listedTitles_ = session_.bodyList().titles();
    QStringList titles;
    titles.reserve(qsizetype(listedTitles_.size()));
    for (const std::string& title : listedTitles_)
        titles << QString::fromStdString(title);
    // Replacing the list resets the model, and with it the view's current row, which is why equal
    // titles return earlier.
    bodyListModel_->setStringList(titles);
}

void BodyWindowController::chooseFromBodyList(const QModelIndex& index) {
    // With the titles Sun, Earth and Mars and the filter "ma", Mars is row 0 in the view but row 2
    // in listedTitles_, which has the order of the source model. An invalid index maps to row -1
    // and selects nothing.
    const int row = bodyListFiltered_->mapToSource(index).row();
    if (row >= 0 && std::size_t(row) < listedTitles_.size())
        session_.selectBodyNamed(listedTitles_[std::size_t(row)]);
    getValues();
}

void BodyWindowController::showBodyList() {
    refreshBodyList();
    bodyListFilter_->setFocus();
    // With the old filter selected, the first key typed replaces it.
    bodyListFilter_->selectAll();
}

// Defined here because destroying ui_ needs the complete Ui::BodyPalette, which the header only
// declares.
BodyWindowController::~BodyWindowController() = default;

void BodyWindowController::becomeVisible() {
    startRefresh();
    getValues();
}

void BodyWindowController::becomeInvisible() {
    stopRefresh();
}

Body* BodyWindowController::selectedBody() const {
    const View* view = session_.mainView();
    return view ? session_.world().findBody(view->selectedBodyId) : nullptr;
}

// The body is looked up by its id on each call; no pointer is kept that could outlive a change to
// the world's bodies.
Body* BodyWindowController::shownBody() const {
    return session_.mainView() ? session_.world().findBody(shownBodyId_) : nullptr;
}

void BodyWindowController::getValues() {
    refreshBodyList();
    const World& world = session_.world();
    showUnitLabels(
        {{ui_->pLabel, QT_TRANSLATE_NOOP("Units", "Position"), Quantity::Length},
         {ui_->vLabel, QT_TRANSLATE_NOOP("Units", "Velocity"), Quantity::Velocity},
         {ui_->aLabel, QT_TRANSLATE_NOOP("Units", "Acceleration"), Quantity::Acceleration},
         {ui_->massLabel, QT_TRANSLATE_NOOP("Units", "Mass"), Quantity::Mass},
         {ui_->radiusLabel, QT_TRANSLATE_NOOP("Units", "Radius"), Quantity::Length}},
        world.units);
    Body* body = selectedBody();
    // 0 stands for no selection, as it does in the initial shownBodyId_.
    const int id = body ? body->bodyId : 0;
    if (id != shownBodyId_) {
        // The selection moved on while the user was typing (the body menu's keys work from a
        // palette field): the text was typed for the body shown so far and goes to it, as
        // leaving the field does, instead of to the body shown next.
        commitTyping();
        shownBodyId_ = id;
    }
    orbit_->showOrbitOf(id);
    if (!body) {
        setCEnabled(false);
        return;
    }
    setCEnabled(true);
    showRows(rows_, *body);
    // Has to follow showRows, which would otherwise put the outdated numbers over the placeholder.
    if (session_.accelerationsPending())
        for (QLineEdit* field : {ui_->ax, ui_->ay, ui_->az})
            showText(field, computingText());
}

// The name goes through the session, which keeps the body list; an empty name would leave a blank
// item in it, so the old name stays.
void BodyWindowController::setValues(QObject* sender) {
    if (!session_.mainView())
        return;
    if (Body* body = shownBody()) {
        if (sender != ui_->name)
            writeRow(rows_, sender, *body);
        else if (!ui_->name->text().isEmpty())
            if (const auto name = typedName(ui_->name))
                session_.renameBody(*body, *name);
    }
    // Runs after refused input too, so that the controls are filled again from what the body
    // really holds.
    getValues();
}

PendingEdit BodyWindowController::beginEdit(QObject* control) {
    const Body* body = session_.mainView() ? shownBody() : nullptr;
    // The acceleration rows have a null title, so editing them returns an empty PendingEdit.
    const char* title = stepTitle(rows_, control);
    if (!body || !title)
        return {};
    // The title reads like "Change Mass of Earth". Both arguments go into one arg call, so a "%1"
    // within a body's name is not taken for a placeholder.
    return beginBodyEdit(session_, body->bodyId,
                         tr("Change %1 of %2").arg(tr(title), QString::fromUtf8(body->name)),
                         control->objectName());
}

// The body list and its filter are left out, so a body can still be chosen when none is selected.
void BodyWindowController::setCEnabled(bool enabled) {
    std::vector<QWidget*> controls = rowControls(rows_);
    controls.insert(controls.end(),
                    {ui_->deleteButton, ui_->orbitButton, ui_->momentumButton, ui_->originButton});
    setControlsEnabled(enabled, controls);
}
void BodyWindowController::clickDelete() {
    if (const Body* body = shownBody()) {
        deleteBodyAsStep(session_, body->bodyId);
        getValues();
    }
}
