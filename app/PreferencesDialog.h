#pragma once

#include "Settings.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

// The Preferences dialogue: the engine's thread count, the update interval new simulations
// start with, whether the splash opens at start and whether bodies made with New Body or Place
// Body leave a trace.
class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(const Preferences& current, QWidget* parent);

    Preferences preferences() const;
    QSpinBox* threadsBox() const { return threads_; }
    QDoubleSpinBox* intervalBox() const { return interval_; }
    QCheckBox* splashBox() const { return splash_; }
    QCheckBox* traceBox() const { return trace_; }

private:
    QSpinBox* threads_;
    QDoubleSpinBox* interval_;
    QCheckBox* splash_;
    QCheckBox* trace_;
};
