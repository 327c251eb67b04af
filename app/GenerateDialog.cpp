/*
 * A form that edits the settings of a scene generator and tells what they mean for close passes.
 * The constructor fills the widgets from the given settings; from then on an edit to a number,
 * choice or count runs refresh(), which reads the form back through settings(), shows the rows the
 * chosen kind uses, and enables OK only for acceptable input. Number fields are plain line edits
 * that carry their bounds as properties, so parsing and checking share one helper. The widgets
 * themselves hold the state: no copy of the settings is kept.
 */
#include "GenerateDialog.h"

#include "DocumentLimits.h"
#include "Objects.h"
#include "Scales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <charconv>
#include <climits>
#include <cmath>

using namespace gravitas;

namespace {

// Numbers in the C locale, as everywhere in the program: shortest text that reads back the same.
QString numberText(double value) {
    // The shortest form of a double fits in 32 characters, so the result's error code needs no
    // check. to_chars writes no terminating zero, hence the explicit length.
    char text[32];
    return QString::fromLatin1(text, std::to_chars(text, text + sizeof text, value).ptr - text);
}

// The field's number when it holds one within its bounds (its "lo" and "hi" properties).
std::optional<double> numberIn(const QLineEdit* field) {
    // Characters outside Latin-1 become question marks, which the parser then refuses.
    const QByteArray text = field->text().trimmed().toLatin1();
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "1,5" stops at the comma and is refused. "1e400" fails as
    // out of range, while "inf" and "nan" parse and need the finite check. Both bounds are
    // inclusive.
    if (text.isEmpty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value) || value < field->property("lo").toDouble() ||
        value > field->property("hi").toDouble())
        return std::nullopt;
    return value;
}

double numberOr(const QLineEdit* field, double fallback) {
    return numberIn(field).value_or(fallback);
}

constexpr double kLarge = 1e30;

} // namespace

GenerateDialog::GenerateDialog(const GeneratorSettings& s, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Generate"));
    // Must exist before the first addNumber() call, which appends its row to this layout.
    form_ = new QFormLayout(this);

    kind_ = new QComboBox;
    // Each entry carries its enum value as item data, so the order and the translated texts can
    // change without affecting settings().
    kind_->addItem(tr("Plummer cluster"), int(GeneratorKind::Plummer));
    kind_->addItem(tr("Disc galaxy"), int(GeneratorKind::Disc));
    kind_->addItem(tr("Planetesimal ring"), int(GeneratorKind::Ring));
    kind_->addItem(tr("Random swarm"), int(GeneratorKind::Swarm));
    kind_->addItem(tr("Collision of two objects"), int(GeneratorKind::Collision));
    kind_->setCurrentIndex(kind_->findData(int(s.kind)));
    form_->addRow(tr("Kind:"), kind_);

    bodies_ = new QSpinBox;
    bodies_->setRange(1, kMaxBodies);
    bodies_->setValue(s.bodies);
    bodies_->setGroupSeparatorShown(false);
    form_->addRow(tr("Bodies:"), bodies_);
    seed_ = new QSpinBox;
    seed_->setRange(0, INT_MAX);
    // The spin box holds an int, so a larger seed is shown as INT_MAX, and settings() then returns
    // that value.
    seed_->setValue(static_cast<int>(s.seed > INT_MAX ? INT_MAX : s.seed));
    seed_->setToolTip(tr("The same seed gives the same bodies on every computer"));
    form_->addRow(tr("Seed:"), seed_);

    size_ = addNumber(tr("Size:"), s.size, 0.0, kLarge);
    size_->setToolTip(tr("The Plummer radius, the disc's scale length, the ring's outer radius, "
                         "the swarm's radius; in a collision each object's"));
    mass_ = addNumber(tr("Mass:"), s.mass, 0.0, kLarge);
    mass_->setToolTip(tr("The mass of all bodies together"));
    constant_ = addNumber(tr("Gravitational constant:"), s.gravitationalConstant, 0.0, kLarge);
    constant_->setToolTip(tr("G sets the units together with the size and the mass: with G = 1 "
                             "they are the units of time"));

    radiusRule_ = new QComboBox;
    radiusRule_->addItem(tr("Automatic: few bodies touch"), int(RadiusRule::Automatic));
    radiusRule_->addItem(tr("Fixed radius"), int(RadiusRule::Fixed));
    radiusRule_->addItem(tr("From a density"), int(RadiusRule::Density));
    radiusRule_->setCurrentIndex(radiusRule_->findData(int(s.radiusRule)));
    form_->addRow(tr("Radii:"), radiusRule_);
    radiusValue_ = addNumber(tr("Radius or density:"), s.radiusValue, 0.0, kLarge);
    merge_ = new QCheckBox(tr("Bodies that touch merge (else they bounce)"));
    merge_->setChecked(s.merge);
    form_->addRow(QString(), merge_);

    centralMass_ = addNumber(tr("Central mass fraction:"), s.centralMassFraction, 0.0, 0.99);
    toomreQ_ = addNumber(tr("Toomre Q:"), s.toomreQ, 1e-3, 10.0);
    ringMass_ = addNumber(tr("Ring mass fraction:"), s.ringMassFraction, 1e-12, 0.5);
    innerRadius_ = addNumber(tr("Inner radius (of the size):"), s.innerRadius, 0.01, 0.99);
    eccentricity_ = addNumber(tr("Eccentricity (rms):"), s.eccentricity, 1e-4, 0.3);
    inclination_ = addNumber(tr("Inclination (rms, radians):"), s.inclination, 1e-4, 0.3);
    virialRatio_ = addNumber(tr("Virial ratio T/|W|:"), s.virialRatio, 0.0, 2.0);
    objectKind_ = new QComboBox;
    objectKind_->addItem(tr("Plummer clusters"), int(GeneratorKind::Plummer));
    objectKind_->addItem(tr("Disc galaxies"), int(GeneratorKind::Disc));
    // Index 0 is the Plummer entry, so an object kind other than Disc is shown as Plummer
    // clusters.
    objectKind_->setCurrentIndex(s.objectKind == GeneratorKind::Disc ? 1 : 0);
    form_->addRow(tr("Objects:"), objectKind_);
    separation_ = addNumber(tr("Separation (sizes):"), s.separation, 1e-3, 1e6);
    impactParameter_ = addNumber(tr("Impact parameter (sizes):"), s.impactParameter, 0.0, 1e6);
    approachSpeed_ =
        addNumber(tr("Approach speed (of falling from rest):"), s.approachSpeed, 0.0, 100.0);

    closePasses_ = new QLabel;
    closePasses_->setWordWrap(true);
    closePasses_->setMinimumWidth(420);
    form_->addRow(closePasses_);
    problem_ = new QLabel;
    problem_->setWordWrap(true);
    form_->addRow(problem_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(tr("Generate"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form_->addRow(buttons);

    // Connected only after the initial values are set, so that filling the form does not run
    // refresh() while later widgets are still uncreated. The explicit call below brings the
    // finished form up to date once.
    for (QComboBox* box : {kind_, radiusRule_, objectKind_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    for (QSpinBox* box : {bodies_, seed_})
        connect(box, &QSpinBox::valueChanged, this, [this] { refresh(); });
    refresh();
}

// Adds a labelled row at the form's end. The text is given before textChanged is connected, since
// refresh() reads widgets the constructor may not have made yet. The bounds are not enforced while
// typing; numberIn() compares against them later.
QLineEdit* GenerateDialog::addNumber(const QString& label, double value, double lo, double hi) {
    auto* field = new QLineEdit(numberText(value));
    field->setProperty("lo", lo);
    field->setProperty("hi", hi);
    connect(field, &QLineEdit::textChanged, this, [this] { refresh(); });
    form_->addRow(label, field);
    return field;
}

// Reads hidden rows as well as visible ones. A field without a valid number yields the default of
// a fresh GeneratorSettings, so the result is always filled in, but it matches the form only while
// the number fields are valid.
GeneratorSettings GenerateDialog::settings() const {
    GeneratorSettings s;
    s.kind = static_cast<GeneratorKind>(kind_->currentData().toInt());
    s.bodies = bodies_->value();
    s.seed = static_cast<std::uint64_t>(seed_->value());
    s.size = numberOr(size_, s.size);
    s.mass = numberOr(mass_, s.mass);
    s.gravitationalConstant = numberOr(constant_, s.gravitationalConstant);
    s.radiusRule = static_cast<RadiusRule>(radiusRule_->currentData().toInt());
    s.radiusValue = numberOr(radiusValue_, s.radiusValue);
    s.merge = merge_->isChecked();
    s.centralMassFraction = numberOr(centralMass_, s.centralMassFraction);
    s.toomreQ = numberOr(toomreQ_, s.toomreQ);
    s.ringMassFraction = numberOr(ringMass_, s.ringMassFraction);
    s.innerRadius = numberOr(innerRadius_, s.innerRadius);
    s.eccentricity = numberOr(eccentricity_, s.eccentricity);
    s.inclination = numberOr(inclination_, s.inclination);
    s.virialRatio = numberOr(virialRatio_, s.virialRatio);
    s.objectKind = static_cast<GeneratorKind>(objectKind_->currentData().toInt());
    s.separation = numberOr(separation_, s.separation);
    s.impactParameter = numberOr(impactParameter_, s.impactParameter);
    s.approachSpeed = numberOr(approachSpeed_, s.approachSpeed);
    return s;
}

void GenerateDialog::refresh() {
    const GeneratorSettings s = settings();
    const bool collision = s.kind == GeneratorKind::Collision;
    // The disc rows also serve a collision whose two objects are discs.
    const bool disc =
        s.kind == GeneratorKind::Disc || (collision && s.objectKind == GeneratorKind::Disc);
    const bool ring = s.kind == GeneratorKind::Ring;
    form_->setRowVisible(radiusValue_, s.radiusRule != RadiusRule::Automatic);
    for (QWidget* field : {centralMass_, toomreQ_})
        form_->setRowVisible(field, disc);
    for (QWidget* field : {ringMass_, innerRadius_, eccentricity_, inclination_})
        form_->setRowVisible(field, ring);
    form_->setRowVisible(virialRatio_, s.kind == GeneratorKind::Swarm);
    // The list type is spelled out because a combo box and line edits share no deducible element
    // type.
    for (QWidget* field : std::initializer_list<QWidget*>{objectKind_, separation_,
                                                          impactParameter_, approachSpeed_})
        form_->setRowVisible(field, collision);

    // Only fields in visible rows count, so bad text left in a hidden row does not block OK.
    // isVisibleTo() works before the dialog is shown, as in the constructor's call, when
    // isVisible() would be false. The search also finds the line edits inside the spin boxes; they
    // have no "lo" property and are skipped.
    bool fieldsHoldNumbers = true;
    for (const QLineEdit* field : findChildren<QLineEdit*>())
        if (field->isVisibleTo(this) && !numberIn(field) && !field->property("lo").isNull())
            fieldsHoldNumbers = false;
    const std::string error = settingsError(s);
    // The field message comes first, because the error was worked out with defaults in place of
    // the unreadable fields.
    if (!fieldsHoldNumbers)
        problem_->setText(tr("A field holds no number within its bounds."));
    else
        problem_->setText(QString::fromStdString(error));
    problem_->setVisible(!fieldsHoldNumbers || !error.empty());
    ok_->setEnabled(fieldsHoldNumbers && error.empty());
    closePasses_->setText(error.empty() ? closePassText(s) : QString());
    // Rows and labels that appear or vanish change the height the form needs.
    adjustSize();
}

// Depends on its argument alone. refresh() calls it only for settings without an error.
QString GenerateDialog::closePassText(const GeneratorSettings& s) {
    const Scales scales = scalesOf(s);
    const EncounterModel& e = scales.encounters;
    // A pass within this distance at the typical speed lasts fewer than ten steps.
    const double unresolved = 10.0 * e.relativeSpeed * scales.timeStep;
    // The radius the chosen rule gives a body of the model's mass. Two such bodies touch when
    // their centres are two radii apart, hence the doubled value below.
    const double radius =
        RadiusChoice{s.radiusRule, s.radiusValue, scales.automaticRadius}.small(e.bodyMass);
    // Each pair counted once: 1000 bodies make 499500. Starting with 0.5 keeps the product in
    // floating point, where a large count cannot overflow an int.
    const double pairs = 0.5 * s.bodies * (s.bodies - 1.0);
    const auto number = [](double x) { return QString::number(x, 'g', 3); };
    // Each arg() call fills the lowest-numbered placeholder left, so the calls must keep the order
    // %1 to %8. A translation may still move the placeholders about in its sentence.
    return tr("Time step %1. Within the first %2 steps about %3 passes come closer than %4, "
              "where a pass lasts fewer than ten steps and the step cannot follow it: nothing "
              "softens gravity, so each such pass adds to the energy error, and more bodies "
              "make many more of them. About %5 passes touch (radius %6) and %7. Each step "
              "computes the pull of %8 pairs four times.")
        .arg(number(scales.timeStep))
        .arg(kSpanSteps)
        .arg(number(e.passesWithin(unresolved)))
        .arg(number(unresolved))
        .arg(number(e.passesWithin(2.0 * radius)))
        .arg(number(radius))
        .arg(s.merge ? tr("merge") : tr("bounce"))
        .arg(number(pairs));
}
