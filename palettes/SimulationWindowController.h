#pragma once

#include "PaletteController.h"
#include "PaletteHooks.h"
#include "Units.h"

#include "Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

class QPushButton;
namespace gravitas {
class World;
}
namespace Ui {
class SimPalette;
}

// The simulation palette: the world's parameters, its running totals, and the buttons that run,
// step and stop the simulation, enter and leave design mode and create a body.
class SimulationWindowController : public PaletteController, public SimulationPalette {
    Q_OBJECT
public:
    explicit SimulationWindowController(Session& session, PaletteShell& shell,
                                        QWidget* parent = nullptr);
    ~SimulationWindowController() override;

    void becomeVisible() override;
    void becomeInvisible() override;
    void setControlsState() override;
    void getValues() override;

    void clickRunButton();
    void clickStepButton();
    void clickEditButton();
    void clickCreateButton();

    QPushButton* runButton() const;
    QPushButton* stepButton() const;
    QPushButton* editButton() const;
    // The user chose "other" as the collision type; the pop-up then keeps showing it.
    bool userSelectedOtherE() const { return userSelectedOtherE_; }

signals:
    // The commands the application carries out: entering or leaving design mode, a new body,
    // running or stopping (from design mode, leaving it and running).
    void designModeRequested();
    void newBodyRequested();
    void runOrStopRequested();

protected:
    void setValues(QObject* sender) override;
    PendingEdit beginEdit(QObject* control) override;

private:
    void chooseCollisionType();
    // Stores a typed trace history, clamped to kMaxTraceHistoryPoints with an alert.
    void setTraceHistory(int points);
    const char* collisionOutlet() const;
    void showGravity();
    // The unit system: the chooser, a custom system's units, and the offer to set G to the
    // system's value while they differ.
    void showUnits();
    void chooseUnitSystem();
    // Stores a custom unit's typed symbol or size; a size that is not a positive number is
    // refused with an alert.
    void setCustomUnit(QObject* sender);
    void setSystemG();
    // Opens the offer when the world's G now differs from its unit system's.
    void offerSystemG();

    std::unique_ptr<Ui::SimPalette> ui_;
    // The world's fields; the speed, the trace history, the collision type and the totals have
    // rules of their own.
    std::vector<PaletteRow<gravitas::World>> rows_;
    std::vector<UnitLabel> unitLabels_;
    // The offer to set G shows its "Keep G" button from the user's choice of units until it is
    // answered; the difference stays shown while it lasts.
    bool gOfferOpen_ = false;
    bool userSelectedOtherE_ = false;
    QString adaptiveToolTip_;
    // The world's totals (the energy is an O(N^2) pass) and the change count they were taken at.
    double energy_ = 0.0;
    gravitas::Vector momentum_;
    std::uint64_t totalsAt_ = ~std::uint64_t(0);
    // False until the first totals, and while stopped those of the state shown are computed.
    bool hasTotals_ = false;
};
