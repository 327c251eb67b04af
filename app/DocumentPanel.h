#pragma once

#include "DocumentFormat.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFileDialog;

// The open and save panels: a non-native file dialogue (a native one takes no extra widgets)
// with the accessory check boxes, and for saving the design/current pop-up, below it.
class DocumentPanel : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Open, Save };
    DocumentPanel(Mode mode, QWidget* parent);

    QCheckBox* bodiesBox() const { return bodies_; }
    QCheckBox* simBox() const { return sim_; }
    QCheckBox* viewsBox() const { return views_; }
    // The save panel's pop-up: "Save design state" (0), "Save current state" (1); null in the
    // open panel.
    QComboBox* statePopUp() const { return state_; }
    // The chosen file; the save panel's has the extension "nbs".
    QString selectedPath() const;
    // The sections the check boxes choose.
    gravitas::DocumentSections sections() const;
    // The folder the panel shows.
    void setDirectory(const QString& folder);
    QFileDialog* fileDialog() const { return files_; }

private:
    Mode mode_;
    QFileDialog* files_;
    QCheckBox* bodies_;
    QCheckBox* sim_;
    QCheckBox* views_;
    QComboBox* state_ = nullptr;
};
