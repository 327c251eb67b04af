#pragma once

#include "PaletteField.h"
#include "UndoCommands.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class ColorWell;
class PaletteShell;
class Session;
class QComboBox;
class QLineEdit;

// What the simulation, view and body palettes share: the refresh timer that copies the model into
// the controls five times a second while the palette is shown, the write-back of every edit, and
// the text field being edited, which no refresh overwrites.
//
// A text field commits when the user presses Return in it or leaves it after typing; its text is
// read by the number grammar. A pop-up commits when the user chooses an item, a colour well when
// the user picks a colour. Each commit calls setValues with the control, which writes the value
// into the model and refreshes.
//
// Each palette lists its controls in one table of rows (control, field of its target, title of its
// undo step), from which showing, writing back, enabling and naming the step are loops; the few
// controls with rules of their own have rows without a field and are shown and written beside the
// table.
class PaletteController : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(PaletteController)

public:
    bool timerExists() const { return refreshDataTimer_.isActive(); }
    // How many times the refresh timer has copied the model into the controls.
    int refreshCount() const { return refreshCount_; }
    // The text field the user is typing in, or null.
    QLineEdit* selectedControl() const { return selectedControl_; }

    // Copies the model into the controls.
    virtual void getValues() = 0;

protected:
    PaletteController(Session& session, PaletteShell& shell, QWidget* parent);

    // Call once the interface file is set up: connects every data control to setValues, gives
    // every pop-up item its outlet name as item data (from the pop-up's "itemOutlets" property)
    // and makes every text field wide enough for any "%g" text.
    void connectDataControls();
    // Writes the value of the control into the model, then refreshes.
    virtual void setValues(QObject* sender) = 0;
    // Captures what an edit of the control may change, before setValues, for its undo step.
    virtual PendingEdit beginEdit(QObject* control) = 0;

    void startRefresh();
    void stopRefresh();
    // Commits the text being typed, if any, as leaving its field does.
    void commitTyping();

    // The table's loops: shows every row's field, writes back the row of the control (false when
    // no row with a field has it), finds the step title of the control (null when its row has
    // none or no row has it), lists the rows' controls.
    template <class Target>
    void showRows(const std::vector<PaletteRow<Target>>& rows, Target& target) {
        for (const PaletteRow<Target>& row : rows)
            if (row.field)
                showField(row.control, row.field(target));
    }
    template <class Target>
    bool writeRow(const std::vector<PaletteRow<Target>>& rows, const QObject* control,
                  Target& target) {
        for (const PaletteRow<Target>& row : rows) {
            if (row.control == control && row.field) {
                writeField(row.control, row.field(target));
                return true;
            }
        }
        return false;
    }
    template <class Target>
    static const char* stepTitle(const std::vector<PaletteRow<Target>>& rows,
                                 const QObject* control) {
        for (const PaletteRow<Target>& row : rows)
            if (row.control == control)
                return row.stepTitle;
        return nullptr;
    }
    template <class Target>
    static std::vector<QWidget*> rowControls(const std::vector<PaletteRow<Target>>& rows) {
        std::vector<QWidget*> controls;
        controls.reserve(rows.size());
        for (const PaletteRow<Target>& row : rows)
            controls.push_back(row.control);
        return controls;
    }

    // One row: the field shown in its control, the control's value written into the field.
    void showField(QWidget* control, const PaletteField& field);
    void writeField(QWidget* control, const PaletteField& field);
    // The write-back of each kind of field.
    static void writeNumber(const QLineEdit* field, double& value);
    static void writeSwitch(const QComboBox* popUp, const SwitchField& field);
    static void writeColor(const ColorWell* well, float (&rgb)[3]);
    // Leaves the name as it is, after an alert, when the text holds control characters.
    void writeName(const QLineEdit* field, char (&name)[gravitas::kNameFieldSize]);

    // Refresh helpers: a text field is left alone while it is selectedControl.
    void showText(QLineEdit* field, const QString& text);
    void showName(QLineEdit* field, const char* name);
    void showDouble(QLineEdit* field, double value);
    // What a field shows while its value is being computed elsewhere: "computing…".
    static QString computingText();
    void showInt(QLineEdit* field, int value);
    static void selectOutlet(QComboBox* popUp, const char* outlet);
    static void showColor(ColorWell* well, const float (&rgb)[3]);

    // Write-back helpers.
    static double doubleValue(const QLineEdit* field);
    static int intValue(const QLineEdit* field);
    // The name typed into the field, or none, after an alert, when it holds control characters
    // other than tab (see isCleanName).
    std::optional<std::string> typedName(const QLineEdit* field);
    static bool isSelected(const QComboBox* popUp, const char* outlet);

    // Enables the controls, or empties and disables them.
    void setControlsEnabled(bool enabled, const std::vector<QWidget*>& controls);

    Session& session_;
    PaletteShell& shell_;

private:
    void updateControls();
    void commit(QLineEdit* field);
    void writeBack(QObject* control);

    QTimer refreshDataTimer_;
    QLineEdit* selectedControl_ = nullptr;
    int refreshCount_ = 0;
};
