/*
 * Builds a form from one Preferences value and reads the controls back into a new one. Nothing is
 * stored or applied here: OK and Cancel only end the dialog, and the caller asks for preferences()
 * after it was accepted.
 */
#include "PreferencesDialog.h"

#include "WorkerPool.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

using namespace gravitas;

PreferencesDialog::PreferencesDialog(const Preferences& current, QWidget* parent)
    : QDialog(parent), threads_(new QSpinBox), interval_(new QDoubleSpinBox),
      splash_(new QCheckBox(tr("Show the splash at start"))),
      trace_(new QCheckBox(tr("New bodies leave a trace"))) {
    setObjectName("PreferencesDialog");
    setWindowTitle(tr("Preferences"));

    threads_->setObjectName("threads");
    // The range is set before the value because a spin box clamps a value to the range it has at
    // that moment. Zero, the minimum, is shown as the special text, so "Automatic" is stored as 0.
    threads_->setRange(0, kMaxThreads);
    threads_->setSpecialValueText(tr("Automatic (%1)").arg(defaultThreadCount()));
    threads_->setValue(current.threadCount);
    threads_->setToolTip(tr("The threads that share the gravity pass. The results are the same "
                            "for every count; more threads finish a step of many bodies sooner."));

    interval_->setObjectName("updateInterval");
    interval_->setRange(0.0, Settings::kMaxUpdateInterval);
    // The box rounds to two decimals, so an interval of 16.667 is shown, and read back, as 16.67.
    interval_->setDecimals(2);
    interval_->setSuffix(tr(" ms"));
    interval_->setSpecialValueText(tr("As fast as possible"));
    interval_->setValue(current.defaultUpdateInterval);
    interval_->setToolTip(tr("The time between two steps of a new simulation while it runs."));

    splash_->setObjectName("showSplash");
    splash_->setChecked(current.showSplash);

    trace_->setObjectName("traceNewBodies");
    trace_->setChecked(current.traceNewBodies);
    trace_->setToolTip(tr("Bodies made with New Body or Place Body start with their trace on."));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Given the dialog as parent, the layout becomes the dialog's own, and each added row makes
    // its widgets children of the dialog. That is how the controls created without a parent get an
    // owner.
    auto* form = new QFormLayout(this);
    form->addRow(tr("Engine threads:"), threads_);
    form->addRow(tr("Default update interval:"), interval_);
    form->addRow(splash_);
    form->addRow(trace_);
    form->addRow(buttons);
}

Preferences PreferencesDialog::preferences() const {
    Preferences preferences;
    preferences.threadCount = threads_->value();
    preferences.defaultUpdateInterval = float(interval_->value());
    preferences.showSplash = splash_->isChecked();
    preferences.traceNewBodies = trace_->isChecked();
    return preferences;
}
