#pragma once

#include "NameField.h"

#include <variant>

class QWidget;

// A yes/no pop-up's field: the outlets of the items that mean true and false.
struct SwitchField {
    bool* value;
    const char* trueOutlet;
    const char* falseOutlet;
};

// Where a palette control's value lives in the model; its kind says how the control shows it and
// writes it back: a number in a text field, a yes/no pop-up, a colour well, a name in a text
// field.
using PaletteField =
    std::variant<double*, SwitchField, float (*)[3], char (*)[gravitas::kNameFieldSize]>;

// One row of a palette's table: a control, the field of the palette's target it edits, and what
// the title of an edit's undo step calls that field (none when an edit makes no step). A control
// with rules of its own has no field: the palette shows and writes it beside the table.
template <class Target> struct PaletteRow {
    QWidget* control;
    PaletteField (*field)(Target&);
    const char* stepTitle;
};
