/*
 * Draws the run's diagnostics as a chart and lists its collisions in a table, reading both from
 * the session's RunMonitor. While the palette is visible, a timer calls refresh, which does only
 * the work that changes ask for: the chart is refilled when the history's revision differs from
 * the one shown, and the table gains new rows and rewrites those of bouncing pairs. Choosing a
 * quantity rebuilds series and axes, then forgets the shown revision so that the next refresh
 * fills them. linesOf defines the lines of a choice, and both rebuildChart and refreshGraph follow
 * its order. The exports write the recorded data, not the thinned points of the chart.
 */
#include "GraphsWindowController.h"

#include "AtomicFile.h"
#include "DiagnosticTables.h"
#include "NumberText.h"
#include "PaletteShell.h"
#include "RunMonitor.h"
#include "Session.h"
#include "Units.h"
#include "World.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace gravitas;

namespace {

// One line of the chart. The name is a marked source text that rebuildChart translates; `value` is
// a plain function pointer, so the lambdas given for it cannot capture anything.
struct Line {
    const char* name;
    double (*value)(const DiagnosticsSample&);
};

// The lines of each choice; the first one carries the edit marks.
QList<Line> linesOf(GraphsWindowController::Series series) {
    using Series = GraphsWindowController::Series;
    switch (series) {
    case Series::Energy:
        return {{QT_TRANSLATE_NOOP("GraphsWindowController", "Total energy"),
                 [](const DiagnosticsSample& s) { return s.total; }},
                {QT_TRANSLATE_NOOP("GraphsWindowController", "Kinetic energy"),
                 [](const DiagnosticsSample& s) { return s.kinetic; }},
                {QT_TRANSLATE_NOOP("GraphsWindowController", "Potential energy"),
                 [](const DiagnosticsSample& s) { return s.potential; }},
                {QT_TRANSLATE_NOOP("GraphsWindowController", "Changed by collisions"),
                 [](const DiagnosticsSample& s) { return s.collisionEnergy; }}};
    case Series::EnergyDrift:
        return {{QT_TRANSLATE_NOOP("GraphsWindowController", "Energy drift"),
                 [](const DiagnosticsSample& s) { return s.energyDrift; }}};
    case Series::MomentumDrift:
        return {{QT_TRANSLATE_NOOP("GraphsWindowController", "Momentum drift"),
                 [](const DiagnosticsSample& s) { return s.momentumDrift; }}};
    case Series::AngularMomentumDrift:
        return {{QT_TRANSLATE_NOOP("GraphsWindowController", "Angular momentum drift"),
                 [](const DiagnosticsSample& s) { return s.angularMomentumDrift; }}};
    case Series::Bodies:
        return {{QT_TRANSLATE_NOOP("GraphsWindowController", "Bodies"),
                 [](const DiagnosticsSample& s) { return double(s.bodies); }}};
    case Series::Speed:
        return {{QT_TRANSLATE_NOOP("GraphsWindowController", "Steps per second"),
                 [](const DiagnosticsSample& s) { return s.stepsPerSecond; }}};
    }
    // Reached only by a value outside the cases above; the chart then has no lines besides the
    // edit marks.
    return {};
}

// Decides between the logarithmic and the linear axis, and with it how refreshGraph treats zero
// and values that are not finite.
bool isDrift(GraphsWindowController::Series series) {
    using Series = GraphsWindowController::Series;
    return series == Series::EnergyDrift || series == Series::MomentumDrift ||
           series == Series::AngularMomentumDrift;
}

// At most two points per column of the plot, the lowest and the highest, in their order, and
// the first and last point of all: the line looks the same, and a long history costs no more to
// draw than a short one.
QList<QPointF> envelope(const QList<QPointF>& points, int columns) {
    // With 500 columns, up to 1000 points pass unchanged, and a longer history is cut to at most
    // 1002: two for each column and the two ends.
    if (points.size() <= 2 * columns || columns < 1)
        return points;
    const double start = points.front().x(), span = points.back().x() - start;
    // Written as a negation so that a NaN span returns here as well as zero; the column numbers
    // below divide by it.
    if (!(span > 0.0))
        return points;
    QList<QPointF> kept;
    kept.reserve(2 * columns + 2);
    qsizetype i = 0;
    while (i < points.size()) {
        // The last point would fall one column too far. For x from 0 to 10 and 5 columns, x = 3
        // gives 1, but x = 10 gives 5 and is drawn into column 4.
        const int column = std::min(columns - 1, int((points[i].x() - start) / span * columns));
        qsizetype low = i, high = i;
        qsizetype j = i + 1;
        // Gathers the run of neighbouring points that share the column. This relies on x not
        // decreasing, as elapsed time does; otherwise one column could be split into several runs.
        for (; j < points.size() &&
               std::min(columns - 1, int((points[j].x() - start) / span * columns)) == column;
             ++j) {
            if (points[j].y() < points[low].y())
                low = j;
            if (points[j].y() > points[high].y())
                high = j;
        }
        // The earlier of the two goes first, so the line does not turn back in time. In a flat
        // column both are the same point, which is kept once.
        kept.push_back(points[std::min(low, high)]);
        if (low != high)
            kept.push_back(points[std::max(low, high)]);
        i = j;
    }
    // The line starts and ends where the history does.
    if (kept.front() != points.front())
        kept.push_front(points.front());
    if (kept.back() != points.back())
        kept.push_back(points.back());
    return kept;
}

} // namespace

GraphsWindowController::GraphsWindowController(Session& session, PaletteShell& shell,
                                               QWidget* parent)
    : QWidget(parent), session_(session), shell_(shell), seriesPopUp_(new QComboBox),
      pause_(new QPushButton), view_(new QChartView), table_(new QTableWidget) {
    setObjectName("GraphsPalette");
    seriesPopUp_->setObjectName("series");
    // An item's index is cast to Series and back, so the items must stand in the order of the
    // enumerators.
    seriesPopUp_->addItems({tr("Energy"), tr("Energy drift"), tr("Momentum drift"),
                            tr("Angular momentum drift"), tr("Bodies"), tr("Steps per second")});
    pause_->setObjectName("pause");
    pause_->setText(tr("Pause"));
    pause_->setCheckable(true);
    auto* clear = new QPushButton(tr("Clear"));
    clear->setObjectName("clear");
    auto* exportSamplesButton = new QPushButton(tr("Export Samples…"));
    exportSamplesButton->setObjectName("exportSamples");
    auto* exportCollisionsButton = new QPushButton(tr("Export Collisions…"));
    exportCollisionsButton->setObjectName("exportCollisions");
    for (QPushButton* b : {pause_, clear, exportSamplesButton, exportCollisionsButton})
        b->setAutoDefault(false);

    view_->setObjectName("graph");
    view_->setRenderHint(QPainter::Antialiasing, false);
    view_->setMinimumSize(420, 260);
    view_->chart()->legend()->setAlignment(Qt::AlignBottom);

    table_->setObjectName("collisions");
    // Must agree with the header labels in showUnits and the cells in refreshTable, which are both
    // listed in this column order.
    table_->setColumnCount(9);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* controls = new QHBoxLayout;
    controls->addWidget(seriesPopUp_, 1);
    controls->addWidget(pause_);
    controls->addWidget(clear);
    controls->addWidget(exportSamplesButton);
    auto* tableControls = new QHBoxLayout;
    tableControls->addStretch(1);
    tableControls->addWidget(exportCollisionsButton);
    auto* tablePane = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePane);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(table_);
    tableLayout->addLayout(tableControls);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(view_);
    split->addWidget(tablePane);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // The widgets above were made without a parent; putting the two inner layouts' contents and
    // the splitter into this layout gives them their owner.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(split, 1);

    // `activated` reports choices by the user and not setCurrentIndex, so chooseSeries can set the
    // index without being called again.
    connect(seriesPopUp_, &QComboBox::activated, this,
            [this](int index) { chooseSeries(static_cast<Series>(index)); });
    connect(pause_, &QPushButton::clicked, this, [this] { clickPause(); });
    connect(clear, &QPushButton::clicked, this, [this] { clickClear(); });
    connect(exportSamplesButton, &QPushButton::clicked, this, [this] { exportSamples(); });
    connect(exportCollisionsButton, &QPushButton::clicked, this, [this] { exportCollisions(); });

    // Ten frames a second look live; each frame costs the thread that steps a few milliseconds.
    refreshTimer_.setInterval(100);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] { refresh(); });
    // Must follow the set-up of the pop-up and the table, since showUnits, which it calls, writes
    // the table's headers and may read the pop-up's text.
    rebuildChart();
}

GraphsWindowController::~GraphsWindowController() = default;

QChart* GraphsWindowController::chart() const {
    return view_->chart();
}

// refreshGraph pairs the result by position with linesOf, so the order in which rebuildChart added
// the lines matters.
QList<QLineSeries*> GraphsWindowController::lines() const {
    QList<QLineSeries*> result;
    for (QAbstractSeries* s : chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s); line && s != marks_)
            result.push_back(line);
    return result;
}

void GraphsWindowController::becomeVisible() {
    refreshTimer_.start();
    // Shows the current state at once instead of after the timer's first interval.
    refresh();
}

void GraphsWindowController::becomeInvisible() {
    refreshTimer_.stop();
}

void GraphsWindowController::chooseSeries(Series series) {
    series_ = series;
    // Keeps the pop-up in step when the choice comes from code instead of the user.
    seriesPopUp_->setCurrentIndex(static_cast<int>(series));
    rebuildChart();
    refresh();
}

void GraphsWindowController::clickPause() {
    RunMonitor& monitor = session_.runMonitor();
    monitor.paused = !monitor.paused;
    // The button has already toggled itself when clicked; setting it from the monitor makes the
    // monitor's flag decide, also when the flag was changed elsewhere or this is called without a
    // click.
    pause_->setChecked(monitor.paused);
}

void GraphsWindowController::clickClear() {
    // Empties the samples behind the chart; nothing here asks the collision log to clear.
    session_.runMonitor().history().clear();
    refresh();
}

// One line per quantity of the choice, then the edit marks; the axes suit the choice.
void GraphsWindowController::rebuildChart() {
    QChart* c = chart();
    // Deletes the series, the old marks_ among them, so that pointer must not be used until it is
    // set again below.
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes())
        c->removeAxis(axis);
    auto* x = new QValueAxis;
    c->addAxis(x, Qt::AlignBottom);
    QAbstractAxis* y = nullptr;
    if (isDrift(series_)) {
        auto* log = new QLogValueAxis;
        log->setBase(10);
        log->setLabelFormat("%.0e");
        y = log;
    } else {
        y = new QValueAxis;
    }
    c->addAxis(y, Qt::AlignLeft);
    for (const Line& line : linesOf(series_)) {
        auto* s = new QLineSeries;
        s->setName(tr(line.name));
        // A series has to belong to the chart before an axis can be attached to it, and the axes
        // were added above for the same reason.
        c->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    marks_ = new QScatterSeries;
    marks_->setName(tr("Edited"));
    marks_->setMarkerSize(9);
    c->addSeries(marks_);
    marks_->attachAxis(x);
    marks_->attachAxis(y);
    // A revision the history is not expected to have, so that refreshGraph does not take the new,
    // empty series for up to date.
    shownRevision_ = ~std::uint64_t(0);
    showUnits();
}

// Called for new axes, which have no titles yet, and whenever the world's units differ from the
// copy kept here.
void GraphsWindowController::showUnits() {
    const UnitSystem& units = session_.world().units;
    shownUnits_ = units;
    table_->setHorizontalHeaderLabels(
        {withUnit(QT_TRANSLATE_NOOP("Units", "Time"), units, Quantity::Time), tr("Outcome"),
         tr("Count"), tr("First body"), tr("Second body"),
         withUnit(QT_TRANSLATE_NOOP("Units", "Masses"), units, Quantity::Mass),
         withUnit(QT_TRANSLATE_NOOP("Units", "Radii"), units, Quantity::Length),
         withUnit(QT_TRANSLATE_NOOP("Units", "Relative speed"), units, Quantity::Velocity),
         withUnit(QT_TRANSLATE_NOOP("Units", "Energy change"), units, Quantity::Energy)});
    const QList<QAbstractAxis*> x = chart()->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> y = chart()->axes(Qt::Vertical);
    if (!x.isEmpty())
        x.front()->setTitleText(
            withUnit(QT_TRANSLATE_NOOP("Units", "Elapsed time"), units, Quantity::Time));
    // Only the energy has a unit; the drifts are ratios, the others counts and rates.
    if (!y.isEmpty())
        y.front()->setTitleText(
            series_ == Series::Energy
                ? withUnit(QT_TRANSLATE_NOOP("Units", "Energy"), units, Quantity::Energy)
                : seriesPopUp_->itemText(static_cast<int>(series_)));
}

void GraphsWindowController::refresh() {
    if (session_.world().units != shownUnits_)
        showUnits();
    refreshGraph();
    refreshTable();
}

void GraphsWindowController::refreshGraph() {
    const DiagnosticsHistory& history = session_.runMonitor().history();
    // Without new samples a timer tick ends here and leaves the chart untouched.
    if (history.revision() == shownRevision_)
        return;
    shownRevision_ = history.revision();
    const std::vector<DiagnosticsSample>& samples = history.samples();
    const bool drift = isDrift(series_);
    const QList<Line> lineSpecs = linesOf(series_);
    const QList<QLineSeries*> drawn = lines();
    // The range of the values drawn; without any, [0, 1] or, for a drift, [floor, 1].
    double low = drift ? kDriftFloor : 0.0, high = 1.0;
    // The first value drawn replaces the default range instead of widening it; otherwise energies
    // near 5000 would share the axis with 0 and look flat.
    bool first = true;
    QList<QPointF> marks;
    for (qsizetype k = 0; k < lineSpecs.size() && k < drawn.size(); ++k) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(samples.size()));
        for (const DiagnosticsSample& s : samples) {
            double v = lineSpecs[k].value(s);
            // A logarithmic axis has no place for zero, so small drifts are raised to kDriftFloor,
            // which must be positive. A drift that is not finite becomes 1e300 and shows as a
            // peak, whereas such a value in the other choices is left out.
            if (drift)
                v = std::isfinite(v) ? std::max(v, kDriftFloor) : 1e300;
            if (!std::isfinite(v))
                continue;
            points.push_back({s.elapsedTime, v});
            if (first) {
                low = high = v;
                first = false;
            }
            low = std::min(low, v);
            high = std::max(high, v);
            // Edits are marked on the first line only, at its value. The marks are gathered before
            // thinning, so none is lost to the envelope.
            if (k == 0 && s.rebased)
                marks.push_back({s.elapsedTime, v});
        }
        // Thinning to the view's width keeps the drawing cost bounded, and replace hands over all
        // points in one update. The width is at least 1 because envelope does not thin for fewer
        // columns.
        drawn[k]->replace(envelope(points, std::max(1, view_->width())));
    }
    marks_->replace(marks);

    const QList<QAbstractAxis*> x = chart()->axes(Qt::Horizontal);
    const QList<QAbstractAxis*> y = chart()->axes(Qt::Vertical);
    const double start = samples.empty() ? 0.0 : samples.front().elapsedTime;
    const double end = samples.empty() ? 1.0 : samples.back().elapsedTime;
    // A single sample would give an empty range, so the axis then spans one unit of time from it.
    if (!x.isEmpty())
        x.front()->setRange(start, end > start ? end : start + 1.0);
    if (!y.isEmpty()) {
        if (drift) {
            // Whole decades, at least one.
            low = std::pow(10.0, std::floor(std::log10(low)));
            // Values from 3e-9 to 2e-5 give an axis from 1e-9 to 1e-4. If all lie exactly on one
            // power of ten, both ends meet and the upper one moves up a decade.
            high = std::pow(10.0, std::ceil(std::log10(high)));
            if (high <= low)
                high = low * 10.0;
        } else if (high <= low) {
            // A constant value needs some height around it: 50 is shown from 49.5 to 50.5, and 0
            // from -1 to 1.
            const double pad = low == 0.0 ? 1.0 : std::abs(low) * 0.01;
            low -= pad;
            high += pad;
        }
        y.front()->setRange(low, high);
    }
}

void GraphsWindowController::refreshTable() {
    const CollisionLog& log = session_.runMonitor().collisions();
    const std::vector<CollisionEvent>& events = log.events();
    // The number of events alone cannot reveal a clearing: a log emptied and refilled beyond the
    // old size would look as if it had only grown, and the old rows would stay.
    if (log.clearCount() != shownClears_) {
        shownClears_ = log.clearCount();
        table_->setRowCount(0);
        shownEvents_ = 0;
        bouncingRows_.clear();
    }
    // Fills row i from event i. Events and rows share their index, so the table must not be sorted
    // or have rows inserted elsewhere.
    auto setRow = [&](std::size_t i) {
        const CollisionEvent& e = events[i];
        const int row = static_cast<int>(i);
        const QString cells[] = {
            QString::fromStdString(formatG(e.elapsedTime)),
            e.outcome == CollisionOutcome::Merge ? tr("merge") : tr("bounce"),
            QString::number(e.count),
            QString("%1 %2").arg(e.first.bodyId).arg(QString::fromStdString(e.first.name)),
            QString("%1 %2").arg(e.second.bodyId).arg(QString::fromStdString(e.second.name)),
            QString::fromStdString(formatG(e.first.mass) + ", " + formatG(e.second.mass)),
            QString::fromStdString(formatG(e.first.radius) + ", " + formatG(e.second.radius)),
            QString::fromStdString(formatG(e.relativeSpeed)),
            QString::fromStdString(formatG(e.energyChange))};
        for (int column = 0; column < int(std::size(cells)); ++column) {
            QTableWidgetItem* item = table_->item(row, column);
            // Fresh rows have no items yet. An item is made once, passes into the table's
            // ownership and afterwards only has its text changed.
            if (!item) {
                item = new QTableWidgetItem;
                table_->setItem(row, column, item);
            }
            item->setText(cells[column]);
        }
    };
    if (events.size() > shownEvents_) {
        // The rows must exist before setRow puts items into them.
        table_->setRowCount(static_cast<int>(events.size()));
        for (std::size_t i = shownEvents_; i < events.size(); ++i)
            setRow(i);
    }
    // A count grows only while its pair keeps bouncing: the rows that were bouncing at the last
    // refresh and those bouncing now are all that may have changed.
    std::vector<std::size_t> bouncing = log.bouncingEvents();
    // A pair that stopped bouncing since the last refresh may have added to its count before that,
    // so its row is written a last time.
    for (const std::size_t i : bouncingRows_)
        if (i < events.size())
            setRow(i);
    // Rows from shownEvents_ on were filled just above and already hold the current count.
    for (const std::size_t i : bouncing)
        if (i < shownEvents_)
            setRow(i);
    bouncingRows_ = std::move(bouncing);
    // Updated last, because the loops above still need the number of rows shown before this
    // refresh.
    shownEvents_ = events.size();
}

void GraphsWindowController::exportSamples() {
    const std::optional<std::string> path = shell_.tableFilePanel(tr("Export Samples"));
    // Without a path nothing is written and nothing reported.
    if (!path)
        return;
    // The write happens first, as the argument, and its result goes to the shell, which is also
    // told what was being saved. The text is built from the full samples in the world's current
    // units.
    shell_.reportWriteFailure(
        writeFileAtomically(*path, sampleTableText(session_.runMonitor().history().samples(),
                                                   TableFormat::Commas, session_.world().units)),
        tr("samples"));
}

void GraphsWindowController::exportCollisions() {
    const std::optional<std::string> path = shell_.tableFilePanel(tr("Export Collisions"));
    if (!path)
        return;
    // Takes every event in the log, including any that arrived since the table was last refreshed.
    shell_.reportWriteFailure(
        writeFileAtomically(*path, collisionTableText(session_.runMonitor().collisions().events(),
                                                      TableFormat::Commas, session_.world().units)),
        tr("collisions"));
}
