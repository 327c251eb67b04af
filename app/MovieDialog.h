#pragma once

#include "Dialogs.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The Record Movie dialogue: an MP4 file or a folder of numbered PNG pictures, the frames' size
// and rate, and whether a frame is taken at that rate as the simulation runs or after every so
// many steps.
class MovieDialog : public QDialog {
    Q_OBJECT
public:
    MovieDialog(const MovieChoice& initial, QWidget* parent);

    MovieChoice choice() const;

    QComboBox* formatPopUp() const { return format_; }
    QLineEdit* pathField() const { return path_; }
    QSpinBox* widthBox() const { return width_; }
    QSpinBox* heightBox() const { return height_; }
    QSpinBox* rateBox() const { return rate_; }
    QRadioButton* byTimeButton() const { return byTime_; }
    QRadioButton* byStepsButton() const { return bySteps_; }
    QSpinBox* stepsBox() const { return steps_; }

private:
    void choosePath();
    void enableControls();

    QComboBox* format_;
    QLineEdit* path_;
    QSpinBox* width_;
    QSpinBox* height_;
    QSpinBox* rate_;
    QRadioButton* byTime_;
    QRadioButton* bySteps_;
    QSpinBox* steps_;
    QDialogButtonBox* buttons_;
};
