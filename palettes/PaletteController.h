#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

class ColorWell;
class PaletteHost;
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
    PaletteController(PaletteHost& host, QWidget* parent);

    // Call once the interface file is set up: connects every data control to setValues, gives
    // every pop-up item its outlet name as item data (from the pop-up's "itemOutlets" property)
    // and makes every text field wide enough for any "%g" text.
    void connectDataControls();
    // Writes the value of the control into the model, then refreshes.
    virtual void setValues(QObject* sender) = 0;

    void startRefresh();
    void stopRefresh();
    // Commits the text being typed, if any, as leaving its field does.
    void commitTyping();

    // Refresh helpers: a text field is left alone while it is selectedControl.
    void showText(QLineEdit* field, const QString& text);
    void showName(QLineEdit* field, const char* name);
    void showDouble(QLineEdit* field, double value);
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
    // A yes/no pop-up: value becomes true or false when the item of that outlet is chosen, and
    // stays as it is when neither is.
    static void takeSwitch(const QComboBox* popUp, const char* trueOutlet, const char* falseOutlet,
                           bool& value);
    static void takeColor(const ColorWell* well, float (&rgb)[3]);

    // Enables the controls, or empties and disables them.
    void setControlsEnabled(bool enabled, std::initializer_list<QWidget*> controls);

    PaletteHost& host_;

private:
    void updateControls();
    void commit(QLineEdit* field);
    void writeBack(QObject* control);

    QTimer refreshDataTimer_;
    QLineEdit* selectedControl_ = nullptr;
    int refreshCount_ = 0;
};
