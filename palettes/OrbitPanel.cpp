/*
 * Shows one body's orbit about a primary in a table of fields and turns a typed element into a new
 * position and velocity for that body. The row table drives it: a field's index in the panel is
 * its index in the table, which says what to read, how to convert it and whether it can be edited.
 * Reading goes from the world through the orbital elements to text. An edit runs the other way:
 * typed value, complete set of elements, state relative to the primary, body. Bodies are held by
 * id and looked up again for each operation, and refreshing also renews the labels and the list of
 * primaries.
 */
#include "OrbitPanel.h"

#include "NumberText.h"
#include "OrbitalElements.h"
#include "OrbitHelpers.h"
#include "PaletteShell.h"
#include "Session.h"
#include "View.h"
#include "World.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

using namespace gravitas;

namespace {

// The elements hold angles in radians while the fields show and take degrees. elementText
// multiplies by this factor, so pi/6 reads 30, and setValues applies the inverse below.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Decides two things for a row: the unit symbol in its label, and whether its value is converted
// between radians and degrees. Ratio has no unit.
enum class Measure { Length, Time, Angle, Ratio };

// The six elements after one of them is set, the others as the orbit has them: an angle the orbit
// lacks is 0, as for a circular or equatorial orbit, and so is the eccentricity of no orbit. A new
// eccentricity that the semi-major axis does not fit (an ellipse's is positive, a hyperbola's
// negative) keeps the periapsis, or on a radial orbit the size of the axis. None when there is no
// semi-major axis to keep.
std::optional<ClassicalElements> withElement(const OrbitalElements& now,
                                             double ClassicalElements::*element, double value) {
    ClassicalElements e;
    e.eccentricity = now.eccentricity.value_or(0.0);
    e.inclination = now.inclination.value_or(0.0);
    e.ascendingNode = now.ascendingNode.value_or(0.0);
    e.argumentOfPeriapsis = now.argumentOfPeriapsis.value_or(0.0);
    e.trueAnomaly = now.trueAnomaly.value_or(0.0);
    // Stays optional until the end, because an orbit may have no semi-major axis and zero could
    // not stand in for it as it does for the angles.
    std::optional<double> a = now.semiMajorAxis;
    // Written after the copies above so that the new value replaces the orbit's own.
    e.*element = value;
    // A typed axis needs nothing from the old one, so this works even where the orbit had none.
    // The sign is not matched to the eccentricity here; stateFromElements judges the pair.
    if (element == &ClassicalElements::semiMajorAxis)
        return e;
    // True when the old axis is missing or has the wrong sign for the new eccentricity. Going from
    // 0.2 to 0.5 with an axis of 10 leaves the axis alone. Exactly 1 is kept out because the
    // division below would be by zero.
    if (element == &ClassicalElements::eccentricity && e.eccentricity != 1.0 &&
        (!a || (*a > 0.0) != (e.eccentricity < 1.0))) {
        // Solves periapsis = a (1 - e) for a. An ellipse with axis 10 and eccentricity 0.2 has
        // periapsis 8; a new eccentricity of 1.5 gives 8 / -0.5 = -16, whose periapsis is again 8.
        // A zero periapsis would give a zero axis, so that case only changes the sign.
        if (now.periapsis && *now.periapsis > 0.0)
            a = *now.periapsis / (1.0 - e.eccentricity);
        else if (a)
            a = e.eccentricity < 1.0 ? std::abs(*a) : -std::abs(*a);
    }
    // Reached, for example, when an angle is edited on an orbit without an axis. moveOntoOrbit
    // reports the empty result with a message of its own.
    if (!a)
        return std::nullopt;
    e.semiMajorAxis = *a;
    return e;
}

// One element: its field's outlet name, its label and tool tip, what it measures and where the
// elements hold it; for the six that fix the orbit, where an edit puts it and the title of its
// undo step. A missing value of a row that unbound orbits lack reads "unbound" on one.
struct ElementRow {
    const char* outlet;
    const char* label;
    const char* toolTip;
    Measure measure;
    // A pointer to member, so one loop can read any element from an OrbitalElements.
    std::optional<double> OrbitalElements::*shown;
    // Null makes the row display-only: the constructor sets its field read-only and setValues
    // ignores it.
    double ClassicalElements::*edited;
    // Null along with edited; beginEdit then starts no undo step.
    const char* stepTitle;
    // Chooses between "unbound" and "undefined" for a missing value: a hyperbola's apoapsis reads
    // "unbound", but the same row with no orbit at all reads "undefined".
    bool missingWhenUnbound;
};

// Two to a line of the group: the size and shape, the plane, the place, then what they give.
constexpr ElementRow kRows[] = {
    {"semimajoraxis", QT_TRANSLATE_NOOP("OrbitPanel", "Semi-major axis"),
     QT_TRANSLATE_NOOP("OrbitPanel",
                       "Half the longest diameter of the orbit; negative for a hyperbola"),
     Measure::Length, &OrbitalElements::semiMajorAxis, &ClassicalElements::semiMajorAxis,
     QT_TRANSLATE_NOOP("OrbitPanel", "Semi-major Axis"), true},
    {"eccentricity", QT_TRANSLATE_NOOP("OrbitPanel", "Eccentricity"),
     QT_TRANSLATE_NOOP("OrbitPanel",
                       "0 for a circle, below 1 for an ellipse, above 1 for a hyperbola"),
     Measure::Ratio, &OrbitalElements::eccentricity, &ClassicalElements::eccentricity,
     QT_TRANSLATE_NOOP("OrbitPanel", "Eccentricity"), false},
    {"inclination", QT_TRANSLATE_NOOP("OrbitPanel", "Inclination"),
     QT_TRANSLATE_NOOP("OrbitPanel", "The tilt of the orbit's plane against the x-y plane"),
     Measure::Angle, &OrbitalElements::inclination, &ClassicalElements::inclination,
     QT_TRANSLATE_NOOP("OrbitPanel", "Inclination"), false},
    {"ascendingnode", QT_TRANSLATE_NOOP("OrbitPanel", "Node longitude"),
     QT_TRANSLATE_NOOP("OrbitPanel", "The longitude of the ascending node, from the x axis"),
     Measure::Angle, &OrbitalElements::ascendingNode, &ClassicalElements::ascendingNode,
     QT_TRANSLATE_NOOP("OrbitPanel", "Longitude of Ascending Node"), false},
    {"periapsisargument", QT_TRANSLATE_NOOP("OrbitPanel", "Arg. of periapsis"),
     QT_TRANSLATE_NOOP("OrbitPanel",
                       "The argument of periapsis: the angle from the ascending node to the "
                       "periapsis"),
     Measure::Angle, &OrbitalElements::argumentOfPeriapsis, &ClassicalElements::argumentOfPeriapsis,
     QT_TRANSLATE_NOOP("OrbitPanel", "Argument of Periapsis"), false},
    {"trueanomaly", QT_TRANSLATE_NOOP("OrbitPanel", "True anomaly"),
     QT_TRANSLATE_NOOP("OrbitPanel", "The angle from the periapsis to the body"), Measure::Angle,
     &OrbitalElements::trueAnomaly, &ClassicalElements::trueAnomaly,
     QT_TRANSLATE_NOOP("OrbitPanel", "True Anomaly"), false},
    {"periapsis", QT_TRANSLATE_NOOP("OrbitPanel", "Periapsis"),
     QT_TRANSLATE_NOOP("OrbitPanel", "The nearest distance from the primary"), Measure::Length,
     &OrbitalElements::periapsis, nullptr, nullptr, false},
    {"apoapsis", QT_TRANSLATE_NOOP("OrbitPanel", "Apoapsis"),
     QT_TRANSLATE_NOOP("OrbitPanel", "The farthest distance from the primary"), Measure::Length,
     &OrbitalElements::apoapsis, nullptr, nullptr, true},
    {"period", QT_TRANSLATE_NOOP("OrbitPanel", "Period"),
     QT_TRANSLATE_NOOP("OrbitPanel", "The time of one revolution"), Measure::Time,
     &OrbitalElements::period, nullptr, nullptr, true},
};

// The table holds untranslated literals, marked for extraction in the "OrbitPanel" context. The
// lookup must name the same context or it finds no translation.
QString translated(const char* text) {
    return QCoreApplication::translate("OrbitPanel", text);
}

// The value in the field's unit, or the word for it where it does not exist.
QString elementText(const ElementRow& row, const OrbitalElements& e) {
    if (const std::optional<double>& value = e.*row.shown)
        return QString::fromStdString(
            formatG(row.measure == Measure::Angle ? *value * kDegreesPerRadian : *value));
    // Tested before the unbound case, so a missing angle of a radial orbit reads "radial" whether
    // or not the body escapes.
    if (row.measure == Measure::Angle && e.kind == OrbitKind::Radial)
        return QCoreApplication::translate("OrbitPanel", "radial", "an angle of a radial orbit");
    if (row.missingWhenUnbound && e.kind != OrbitKind::None && !e.bound)
        return QCoreApplication::translate("OrbitPanel", "unbound",
                                           "an element an escaping orbit lacks");
    return QCoreApplication::translate("OrbitPanel", "undefined", "an element of no orbit");
}

std::string unitSymbol(Measure measure, const UnitSystem& units) {
    switch (measure) {
    case Measure::Length:
        return units.length().symbol;
    case Measure::Time:
        return units.time().symbol;
    case Measure::Angle:
        return "\u00b0";
    case Measure::Ratio:
        break;
    }
    // An empty symbol makes showLabels leave out the parentheses.
    return {};
}

} // namespace

// Builds the group with one label and field per table row, then the pop-up of primaries. No values
// are filled in here; that waits for getValues.
OrbitPanel::OrbitPanel(Session& session, PaletteShell& shell, QWidget* parent)
    : PaletteController(session, shell, parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(tr("Orbit"), this);
    group->setObjectName("orbit");
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    auto* primaryLabel = new QLabel(tr("About"), group);
    primaryLabel->setToolTip(tr("The primary the orbit is about"));
    grid->addWidget(primaryLabel, 0, 0);
    // labels_ and fields_ are filled in table order, and rowOf, showLabels and getValues rely on
    // the matching indexes.
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const ElementRow& row = kRows[i];
        auto* label = new QLabel(group);
        auto* field = new QLineEdit(group);
        // beginEdit also passes this name on with the undo step, so it should differ from row to
        // row.
        field->setObjectName(QLatin1String(row.outlet));
        field->setReadOnly(!row.edited);
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(field)})
            w->setToolTip(translated(row.toolTip));
        label->setBuddy(field);
        const int line = 1 + int(i) / 2;
        const int column = 2 * (int(i) % 2);
        grid->addWidget(label, line, column);
        grid->addWidget(field, line, column + 1);
        labels_.push_back(label);
        fields_.push_back(field);
    }
    connectDataControls();
    // Added after the data controls are connected: choosing a primary edits nothing.
    primaryChooser_ = new QComboBox(group);
    primaryChooser_->setObjectName("primary");
    primaryChooser_->setToolTip(primaryLabel->toolTip());
    primaryChooser_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    primaryChooser_->setMinimumContentsLength(12);
    // A string list model takes a large world's names at once.
    primaryNames_ = new QStringListModel(this);
    primaryChooser_->setModel(primaryNames_);
    primaryLabel->setBuddy(primaryChooser_);
    grid->addWidget(primaryChooser_, 0, 1, 1, 3);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so getValues
    // can select an item without calling choosePrimary again.
    connect(primaryChooser_, &QComboBox::activated, this, &OrbitPanel::choosePrimary);
}

OrbitPanel::~OrbitPanel() = default;

void OrbitPanel::showOrbitOf(int bodyId) {
    if (bodyId != bodyId_) {
        // Text typed for the body shown so far goes to it, as leaving the field does.
        commitTyping();
        // Must follow commitTyping: setValues finds its body through this id, and the typed text
        // would otherwise move the new body.
        bodyId_ = bodyId;
        chosenPrimaryId_ = 0;
    }
    // Runs for an unchanged id too, since the body may have moved or the units changed.
    getValues();
}

// The result indexes kRows as well as fields_. The pop-up is not among the fields and gives -1.
int OrbitPanel::rowOf(const QObject* control) const {
    const auto found = std::find(fields_.begin(), fields_.end(), control);
    return found == fields_.end() ? -1 : int(found - fields_.begin());
}

// Null when there is no main view or no body has the id. Callers must test it.
Body* OrbitPanel::shownBody() const {
    return session_.mainView() ? session_.world().findBody(bodyId_) : nullptr;
}

// Falls back to the heaviest other body when nothing is chosen, the chosen id is no longer found
// or it is the shown body itself. The result can still be null, so callers check it.
const Body* OrbitPanel::primaryOf(const World& world, const Body& body) const {
    const Body* chosen = world.findBody(chosenPrimaryId_);
    return chosen && chosen != &body ? chosen : heaviestOtherBody(world, body);
}

void OrbitPanel::listPrimaries(const World& world, const Body& body) {
    const std::uint64_t revision = session_.bodyList().revision();
    // The pop-up leaves out one body, so its ids plus one must equal the world's count: four ids
    // match a world of five. The count is checked besides the revision and the shown body.
    if (revision == listedRevision_ && body.bodyId == listedForBodyId_ &&
        primaryIds_.size() + 1 == std::size_t(world.bodies->getCount()))
        return;
    listedRevision_ = revision;
    listedForBodyId_ = body.bodyId;
    primaryIds_.clear();
    QStringList names;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& other = *bodyAt(n);
        if (&other == &body)
            continue;
        names << QString::fromUtf8(other.name);
        // Names and ids are added in pairs, so an item's index in the pop-up finds its id in
        // choosePrimary.
        primaryIds_.push_back(other.bodyId);
    }
    // Replacing the strings resets the model, so getValues selects the current item after this
    // call, not before.
    primaryNames_->setStringList(names);
}

void OrbitPanel::choosePrimary(int index) {
    // An index outside the list keeps the previous choice.
    if (index >= 0 && std::size_t(index) < primaryIds_.size())
        chosenPrimaryId_ = primaryIds_[std::size_t(index)];
    getValues();
}

// With a length symbol of "km" the first label reads "Semi-major axis (km)", while the
// eccentricity keeps its bare name. Runs on each refresh because the document's units can change,
// and touches only labels whose text differs.
void OrbitPanel::showLabels(const World& world) {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const QString name = translated(kRows[i].label);
        const std::string symbol = unitSymbol(kRows[i].measure, world.units);
        const QString text = symbol.empty() ? name
                                            : QCoreApplication::translate("Units", "%1 (%2)",
                                                                          "a field's name and unit")
                                                  .arg(name, QString::fromStdString(symbol));
        if (labels_[i]->text() != text)
            labels_[i]->setText(text);
    }
}

std::vector<QWidget*> OrbitPanel::controls() const {
    std::vector<QWidget*> all(fields_.begin(), fields_.end());
    all.push_back(primaryChooser_);
    return all;
}

// Labels come first so that they follow the units even when there is no orbit to show. The list of
// primaries is renewed before the current one is looked up in it.
void OrbitPanel::getValues() {
    const World& world = session_.world();
    showLabels(world);
    const Body* body = shownBody();
    if (body)
        listPrimaries(world, *body);
    const Body* primary = body ? primaryOf(world, *body) : nullptr;
    // No body is shown, or it has no other body to orbit.
    if (!primary) {
        setControlsEnabled(false, controls());
        return;
    }
    setControlsEnabled(true, controls());
    const auto listed = std::find(primaryIds_.begin(), primaryIds_.end(), primary->bodyId);
    // Selects the primary actually used, including the heaviest body taken by default. An index of
    // -1 leaves the pop-up without a selection.
    const int index = listed == primaryIds_.end() ? -1 : int(listed - primaryIds_.begin());
    if (primaryChooser_->currentIndex() != index)
        primaryChooser_->setCurrentIndex(index);
    const OrbitalElements elements = orbitalElements(world, *body, *primary);
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        showText(fields_[i], elementText(kRows[i], elements));
}

// Applies one field's text. Display-only rows and a missing primary change nothing, and bodyMoved
// is emitted only when the body was really moved. The closing refresh runs in every case, so the
// fields are recomputed from the body after a refused value too.
void OrbitPanel::setValues(QObject* sender) {
    const int row = rowOf(sender);
    Body* body = shownBody();
    const Body* primary = body ? primaryOf(session_.world(), *body) : nullptr;
    if (row >= 0 && kRows[row].edited && primary) {
        double value = doubleValue(fields_[std::size_t(row)]);
        // Typing 90 hands on about 1.5708.
        if (kRows[row].measure == Measure::Angle)
            value *= kRadiansPerDegree;
        if (moveOntoOrbit(*body, *primary, kRows[row].edited, value))
            emit bodyMoved();
    }
    getValues();
}

// Computes the current elements, replaces one, and converts the set back to a state. The body is
// written only when that succeeds, so a refusal leaves it untouched.
bool OrbitPanel::moveOntoOrbit(Body& body, const Body& primary, double ClassicalElements::*element,
                               double value) {
    const World& world = session_.world();
    // The motion of one body relative to another depends on the sum of both masses, so the body's
    // own mass counts too.
    const double mu = world.gravitationalConstant * (primary.mass + body.mass);
    const std::optional<ClassicalElements> elements =
        withElement(orbitalElements(world, body, primary), element, value);
    RelativeState state;
    // Missing elements share the NotAnOrbit result, and the switch tells the two apart again to
    // choose the message.
    const OrbitStateResult result =
        !elements ? OrbitStateResult::NotAnOrbit : stateFromElements(*elements, mu, state);
    QString reason;
    switch (result) {
    case OrbitStateResult::Set:
        // The state is relative, so the primary's own is added: a primary at x = 100 and a
        // relative x of 10 put the body at 110. The primary itself is not moved.
        body.position = primary.position + state.position;
        body.velocity = primary.velocity + state.velocity;
        return true;
    case OrbitStateResult::NoAttraction:
        reason = tr("%1 does not attract %2: G (M + m) is not positive.")
                     .arg(QString::fromUtf8(primary.name), QString::fromUtf8(body.name));
        break;
    case OrbitStateResult::NotAnOrbit:
        reason = !elements ? tr("The orbit has no semi-major axis to keep: type one first.")
                           : tr("These elements describe no orbit. An eccentricity below 1 "
                                "needs a positive semi-major axis and one above 1 a negative "
                                "one; an eccentricity of 1 or below 0 has none, and every "
                                "value must be finite.");
        break;
    case OrbitStateResult::BeyondAsymptote:
        reason = tr("A hyperbolic orbit of this eccentricity never reaches this true anomaly: it "
                    "lies beyond the asymptotes.");
        break;
    }
    // Reached only by the refusals, each of which has set a reason.
    shell_.alert(tr("Orbit Not Changed"), reason);
    return false;
}

// Returns an empty edit for the pop-up, for display-only rows and when no body is shown. Otherwise
// the step is titled like "Change Inclination of Moon". Both parts go in with one arg call, so a
// percent sign in a body's name is not taken for a placeholder.
PendingEdit OrbitPanel::beginEdit(QObject* control) {
    const Body* body = shownBody();
    const int row = rowOf(control);
    if (!body || row < 0 || !kRows[row].stepTitle)
        return {};
    return beginBodyEdit(
        session_, body->bodyId,
        tr("Change %1 of %2").arg(translated(kRows[row].stepTitle), QString::fromUtf8(body->name)),
        control->objectName());
}
