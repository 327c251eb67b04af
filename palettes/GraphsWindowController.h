#pragma once

#include "PaletteHooks.h"
#include "UnitSystem.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <vector>

class PaletteShell;
class Session;
class QAbstractAxis;
class QChart;
class QChartView;
class QComboBox;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QTableWidget;

// The Graphs palette: the run monitor's samples against the elapsed time (the energy, its parts
// and what the collisions changed it by in all, the drifts of the energy, momentum and angular
// momentum on a logarithmic axis, the number of bodies, the steps per second), with the edits
// that re-based the drifts marked, and the table of collisions with the energy each changed.
// Both export as comma-separated values.
class GraphsWindowController : public QWidget, public RefreshingPalette {
    Q_OBJECT
public:
    enum class Series { Energy, EnergyDrift, MomentumDrift, AngularMomentumDrift, Bodies, Speed };
    // Drifts are drawn from here up: a drift of exactly zero has no place on a log axis.
    static constexpr double kDriftFloor = 1e-16;

    explicit GraphsWindowController(Session& session, PaletteShell& shell,
                                    QWidget* parent = nullptr);
    ~GraphsWindowController() override;

    void becomeVisible() override;
    void becomeInvisible() override;

    // Brings the graph and the table up to date with the run monitor.
    void refresh();
    void chooseSeries(Series series);
    void clickPause();
    void clickClear();
    void exportSamples();
    void exportCollisions();

    QChart* chart() const;
    QComboBox* seriesPopUp() const { return seriesPopUp_; }
    QPushButton* pauseButton() const { return pause_; }
    QTableWidget* collisionTable() const { return table_; }
    // The lines drawn now, and the points that mark edits.
    QList<QLineSeries*> lines() const;
    QScatterSeries* editMarks() const { return marks_; }

private:
    void rebuildChart();
    // Titles the axes and the table's columns with the document's units.
    void showUnits();
    void refreshGraph();
    void refreshTable();

    Session& session_;
    PaletteShell& shell_;
    QTimer refreshTimer_;
    QComboBox* seriesPopUp_;
    QPushButton* pause_;
    QChartView* view_;
    QScatterSeries* marks_ = nullptr;
    QTableWidget* table_;
    Series series_ = Series::Energy;
    gravitas::UnitSystem shownUnits_;
    std::uint64_t shownRevision_ = ~std::uint64_t(0);
    std::size_t shownEvents_ = 0;
    std::uint64_t shownClears_ = 0;
    std::vector<std::size_t> bouncingRows_;
};
