#include "PaletteController.h"

#include "CleanText.h"
#include "ColorWell.h"
#include "NumberText.h"
#include "PaletteShell.h"
#include "Session.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <type_traits>

using namespace gravitas;

namespace {

// The widest texts "%g" prints for a double.
constexpr const char* kWidestNumbers[] = {"-8.88888e+888", "-0.000888888"};

// The width a text field needs to show any "%g" text in full: its size hint, which makes room for
// 17 "x", with the widest number in their place.
int numberFieldWidth(const QLineEdit* field) {
    const QFontMetrics metrics = field->fontMetrics();
    int widest = 0;
    for (const char* text : kWidestNumbers)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1String(text)));
    return field->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) + widest;
}

} // namespace

PaletteController::PaletteController(Session& session, PaletteShell& shell, QWidget* parent)
    : QWidget(parent), session_(session), shell_(shell) {
    // The single-precision 0.2 s of the refresh interval, in the timer's milliseconds.
    refreshDataTimer_.setInterval(200);
    connect(&refreshDataTimer_, &QTimer::timeout, this, &PaletteController::updateControls);
}

void PaletteController::connectDataControls() {
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        field->setMinimumWidth(numberFieldWidth(field));
        if (field->isReadOnly())
            continue;
        connect(field, &QLineEdit::textEdited, this, [this, field] { selectedControl_ = field; });
        connect(field, &QLineEdit::editingFinished, this, [this, field] { commit(field); });
    }
    for (QComboBox* popUp : findChildren<QComboBox*>()) {
        const QStringList outlets = popUp->property("itemOutlets").toStringList();
        Q_ASSERT(outlets.size() == popUp->count());
        for (int i = 0; i < popUp->count() && i < outlets.size(); ++i)
            popUp->setItemData(i, outlets[i]);
        connect(popUp, &QComboBox::activated, this, [this, popUp] { writeBack(popUp); });
    }
    for (ColorWell* well : findChildren<ColorWell*>())
        connect(well, &ColorWell::colorPicked, this, [this, well] { writeBack(well); });
}

// Every edit may change what the views show.
void PaletteController::writeBack(QObject* control) {
    session_.editWorld([this, control](World&) {
        const PendingEdit edit = beginEdit(control);
        setValues(control);
        if (edit)
            session_.record(edit());
    });
    session_.noteChange();
}

void PaletteController::startRefresh() {
    if (!refreshDataTimer_.isActive())
        refreshDataTimer_.start();
}

void PaletteController::stopRefresh() {
    refreshDataTimer_.stop();
}

void PaletteController::updateControls() {
    // A modal dialogue or an open menu or pop-up holds the refresh, as it holds the simulation.
    if (session_.timersPaused())
        return;
    getValues();
    ++refreshCount_;
}

void PaletteController::commit(QLineEdit* field) {
    if (selectedControl_ == field)
        selectedControl_ = nullptr;
    // The field's own history ends here: from now on Undo is the document's, which holds the
    // edit. Undoing the typing in the field and committing it again would merge with the edit
    // into no step at all and lose its Redo.
    const int cursor = field->cursorPosition();
    const bool typed = field->isModified();
    field->setText(field->text());
    field->setCursorPosition(cursor);
    // Leaving a field without typing in it must not write back the rounded "%g" text it shows.
    if (!typed)
        return;
    writeBack(field);
}

void PaletteController::commitTyping() {
    if (selectedControl_)
        commit(selectedControl_);
}

void PaletteController::showText(QLineEdit* field, const QString& text) {
    if (field == selectedControl_ || field->text() == text)
        return;
    // Keep the caret where the user put it in a field that has the focus but no typing yet.
    const int cursor = field->cursorPosition();
    field->setText(text);
    if (field->hasFocus())
        field->setCursorPosition(cursor);
}

void PaletteController::showName(QLineEdit* field, const char* name) {
    showText(field, QString::fromUtf8(name));
}

void PaletteController::showDouble(QLineEdit* field, double value) {
    showText(field, QString::fromStdString(formatG(value)));
}

QString PaletteController::computingText() {
    return tr("computing…");
}

void PaletteController::showInt(QLineEdit* field, int value) {
    showText(field, QString::fromStdString(formatI(value)));
}

void PaletteController::selectOutlet(QComboBox* popUp, const char* outlet) {
    popUp->setCurrentIndex(popUp->findData(QString::fromLatin1(outlet)));
}

void PaletteController::showColor(ColorWell* well, const float (&rgb)[3]) {
    well->setColor({rgb[0], rgb[1], rgb[2]});
}

double PaletteController::doubleValue(const QLineEdit* field) {
    return parseNumber(field->text().toStdString());
}

int PaletteController::intValue(const QLineEdit* field) {
    return toIntegerField(doubleValue(field));
}

std::optional<std::string> PaletteController::typedName(const QLineEdit* field) {
    std::string name = field->text().toStdString();
    if (isCleanName(name))
        return name;
    shell_.alert(tr("Invalid Name"),
                 tr("A name cannot contain control characters other than tab."));
    return std::nullopt;
}

bool PaletteController::isSelected(const QComboBox* popUp, const char* outlet) {
    return popUp->currentData().toString() == QLatin1String(outlet);
}

void PaletteController::showField(QWidget* control, const PaletteField& field) {
    std::visit(
        [this, control](auto p) {
            using T = decltype(p);
            if constexpr (std::is_same_v<T, double*>)
                showDouble(static_cast<QLineEdit*>(control), *p);
            else if constexpr (std::is_same_v<T, SwitchField>)
                selectOutlet(static_cast<QComboBox*>(control),
                             *p.value ? p.trueOutlet : p.falseOutlet);
            else if constexpr (std::is_same_v<T, float(*)[3]>)
                showColor(static_cast<ColorWell*>(control), *p);
            else
                showName(static_cast<QLineEdit*>(control), *p);
        },
        field);
}

void PaletteController::writeField(QWidget* control, const PaletteField& field) {
    std::visit(
        [this, control](auto p) {
            using T = decltype(p);
            if constexpr (std::is_same_v<T, double*>)
                writeNumber(static_cast<QLineEdit*>(control), *p);
            else if constexpr (std::is_same_v<T, SwitchField>)
                writeSwitch(static_cast<QComboBox*>(control), p);
            else if constexpr (std::is_same_v<T, float(*)[3]>)
                writeColor(static_cast<ColorWell*>(control), *p);
            else
                writeName(static_cast<QLineEdit*>(control), *p);
        },
        field);
}

void PaletteController::writeNumber(const QLineEdit* field, double& value) {
    value = doubleValue(field);
}

// The field stays as it is when neither item is chosen.
void PaletteController::writeSwitch(const QComboBox* popUp, const SwitchField& field) {
    if (isSelected(popUp, field.trueOutlet))
        *field.value = true;
    else if (isSelected(popUp, field.falseOutlet))
        *field.value = false;
}

void PaletteController::writeColor(const ColorWell* well, float (&rgb)[3]) {
    if (const auto color = well->color()) {
        rgb[0] = (*color)[0];
        rgb[1] = (*color)[1];
        rgb[2] = (*color)[2];
    }
}

void PaletteController::writeName(const QLineEdit* field, char (&name)[kNameFieldSize]) {
    if (const auto typed = typedName(field))
        setNameField(name, *typed);
}

void PaletteController::setControlsEnabled(bool enabled, const std::vector<QWidget*>& controls) {
    for (QWidget* control : controls) {
        // Emptied before it is disabled: disabling moves the focus away, and leaving a field
        // commits what was typed in it, which now has nowhere to go.
        if (!enabled) {
            if (auto* field = qobject_cast<QLineEdit*>(control)) {
                if (field == selectedControl_)
                    selectedControl_ = nullptr;
                field->setModified(false);
                if (!field->text().isEmpty())
                    field->setText(QString());
            } else if (auto* popUp = qobject_cast<QComboBox*>(control)) {
                popUp->setCurrentIndex(-1);
            } else if (auto* well = qobject_cast<ColorWell*>(control)) {
                well->clear();
            }
        }
        control->setEnabled(enabled);
    }
}
