#pragma once

#include "Settings.h"

#include <QDialog>

class QDoubleSpinBox;
class QSpinBox;

// The Preferences dialogue: the engine's thread count and the update interval new simulations
// start with.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(const Preferences& current, QWidget* parent);

    Preferences preferences() const;
    QSpinBox* threadsBox() const { return threads_; }
    QDoubleSpinBox* intervalBox() const { return interval_; }

private:
    QSpinBox* threads_;
    QDoubleSpinBox* interval_;
};
