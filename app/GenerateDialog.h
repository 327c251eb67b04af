#pragma once

#include "GeneratorSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Simulation > Generate…: the kind of scene, its bodies, seed, size, mass, G, radius rule and
// collision model, each kind's own parameters, and what a large number of bodies means for close
// passes. OK is enabled while every field holds a value the generator takes.
class GenerateDialog : public QDialog {
    Q_OBJECT
public:
    explicit GenerateDialog(const gravitas::GeneratorSettings& s, QWidget* parent = nullptr);

    // The settings the fields hold (those of the last valid state of each field).
    gravitas::GeneratorSettings settings() const;
    // The text on close passes for the settings.
    static QString closePassText(const gravitas::GeneratorSettings& settings);

private:
    QLineEdit* addNumber(const QString& label, double value, double lo, double hi);
    void refresh();

    QFormLayout* form_;
    QComboBox* kind_;
    QSpinBox* bodies_;
    QSpinBox* seed_;
    QLineEdit* size_;
    QLineEdit* mass_;
    QLineEdit* constant_;
    QComboBox* radiusRule_;
    QLineEdit* radiusValue_;
    QCheckBox* merge_;
    QLineEdit* centralMass_;
    QLineEdit* toomreQ_;
    QLineEdit* ringMass_;
    QLineEdit* innerRadius_;
    QLineEdit* eccentricity_;
    QLineEdit* inclination_;
    QLineEdit* virialRatio_;
    QComboBox* objectKind_;
    QLineEdit* separation_;
    QLineEdit* impactParameter_;
    QLineEdit* approachSpeed_;
    QLabel* closePasses_;
    QLabel* problem_;
    QPushButton* ok_;
};
