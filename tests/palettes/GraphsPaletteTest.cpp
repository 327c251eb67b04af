/*
 * Tests the graphs palette together with the run monitor that feeds it. Steps of the session let
 * the monitor take samples and collect collisions, and the tests then compare the chart, the
 * collision table, the conservation label, the log and the exported files with what the physics
 * should give. No fixed number of steps guarantees a sample, so tests that need one use
 * stepUntilSampled. Where the chart or table must show the newest data at once, the test calls
 * refresh itself.
 */
#include "PaletteFixture.h"

#include "GraphsWindowController.h"
#include "MainWindow.h"
#include "NameField.h"
#include "World.h"

#include <QChart>
#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <numbers>
#include <sys/wait.h>

using namespace gravitas;

namespace {

class GraphsPaletteTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        // The lookup goes through the controller, so the base class is set up first. qobject_cast
        // gives null for a widget of another class, and the failed assertion then keeps the test
        // body from running.
        graphs = qobject_cast<GraphsWindowController*>(
            controller->paletteWindows().dock(PaletteWindows::Palette::Graphs)->widget());
        ASSERT_NE(graphs, nullptr);
    }

    RunMonitor& monitor() { return controller->session().runMonitor(); }

    // Two bodies closing head on without gravity; they merge within a few steps of 0.01.
    void addHeadOn() {
        // The centres start 1.2 apart and the radii add up to 1.0, so a gap of 0.2 closes at a
        // speed of 2 in 0.1 time units, which is ten steps. Without gravity the speeds stay
        // constant, and the tests can expect exact numbers.
        world().gravitationalConstant = 0.0;
        world().timeStep = 0.01;
        for (const auto& [name, x, v] : {std::tuple{"Left", -0.6, 1.0}, {"Right", 0.6, -1.0}}) {
            Body* b = world().createBody();
            controller->session().renameBody(*b, name);
            b->position = {x, 0, 0};
            b->velocity = {v, 0, 0};
            b->radius = 0.5;
        }
    }

    // Steps until the monitor has taken another sample; samples are spaced in wall time.
    bool stepUntilSampled() {
        // How many steps this takes depends on the machine, so a test must not expect an exact
        // elapsed time or position afterwards.
        const std::uint64_t before = monitor().sampleCount();
        return waitFor([&] {
            controller->session().step();
            return monitor().sampleCount() > before;
        });
    }

    QString conservationText() const {
        return controller->mainWindow()->conservationLabel()->text();
    }

    GraphsWindowController* graphs = nullptr;
};

TEST_F(GraphsPaletteTest, AMergeIsLoggedTabledAndExported) {
    addHeadOn();
    leaveDesignMode();
    controller->paletteWindows().toggle(PaletteWindows::Palette::Graphs);
    ASSERT_TRUE(controller->paletteWindows().visible(PaletteWindows::Palette::Graphs));
    // The log has to be begun before the bodies meet, or the collision's line would not be in it.
    QTest::mouseClick(control<QPushButton>(textPalette, "begin"), Qt::LeftButton);
    for (int k = 0; k < 20; ++k)
        controller->session().step();
    ASSERT_EQ(world().bodies->getCount(), 1);
    ASSERT_EQ(monitor().collisions().events().size(), 1u);
    // The merge took all the kinetic energy, by design: the drift leaves it out.
    ASSERT_TRUE(stepUntilSampled());
    EXPECT_TRUE(conservationText().endsWith("(fine)")) << conservationText().toStdString();
    EXPECT_TRUE(controller->mainWindow()->conservationLabel()->toolTip().contains(
        "integration error only"));

    // One event line after the step's line; a reader of the log can skip it.
    const std::string log = textPalette->text();
    const std::size_t at = log.find("\n# collision\t");
    ASSERT_NE(at, std::string::npos) << log;
    // The position found is that of the newline before the event. Measuring the length from there,
    // and not from the character after it, adds one and so takes in the newline that ends the
    // line.
    EXPECT_EQ(log.substr(at + 1, log.find('\n', at + 1) - at),
              "# collision\t0.100000\tmerge\t100\tLeft\t1\t0.5\t101\tRight\t1\t0.5\t2\n");

    graphs->refresh();
    QTableWidget* table = graphs->collisionTable();
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 1)->text(), "merge");
    EXPECT_EQ(table->item(0, 3)->text(), "100 Left");
    EXPECT_EQ(table->item(0, 4)->text(), "101 Right");
    EXPECT_EQ(table->item(0, 6)->text(), "0.5, 0.5");
    EXPECT_EQ(table->item(0, 7)->text(), "2");
    // Each body has mass 1 and speed 1, so a kinetic energy of 0.5. Their momenta cancel, the
    // merged body is at rest, and the change is -1.
    EXPECT_EQ(table->item(0, 8)->text(), "-1");
    // The energy's graph has the running total of the collisions' changes.
    const QList<QLineSeries*> lines = graphs->lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[3]->name(), "Changed by collisions");
    // The last point is read at count() - 1, which needs at least one point.
    ASSERT_GT(lines[3]->count(), 0);
    EXPECT_EQ(lines[3]->at(lines[3]->count() - 1).y(), -1.0);

    QTemporaryDir dir;
    struct Save {
        const char* name;
        bool includeEvents;
    };
    // The same log is saved twice with only the check box changed, so the box alone decides
    // whether the collision line reaches the file.
    for (const Save& save : {Save{"plain.txt", false}, Save{"events.txt", true}}) {
        SCOPED_TRACE(save.name);
        control<QCheckBox>(textPalette, "includeevents")->setChecked(save.includeEvents);
        dialogs.fileAnswers = {dir.filePath(save.name)};
        QTest::mouseClick(control<QPushButton>(textPalette, "save"), Qt::LeftButton);
        QFile file(dir.filePath(save.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().contains("# collision"), save.includeEvents);
    }

    // This name has no extension, and the check below reads collisions.csv: the export adds the
    // ending. The next name already has it and is kept.
    dialogs.fileAnswers = {dir.filePath("collisions")};
    QTest::mouseClick(control<QPushButton>(graphs, "exportCollisions"), Qt::LeftButton);
    dialogs.fileAnswers = {dir.filePath("samples.csv")};
    QTest::mouseClick(control<QPushButton>(graphs, "exportSamples"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.alerts.empty());
    // Python's csv module reads the files, so their headers and quoting are judged by an
    // independent reader. This needs python3 on the search path. The first argument is the
    // collisions file, the second the samples file.
    const std::string check =
        "python3 -c \"import csv, sys\n"
        "events = list(csv.DictReader(open(sys.argv[1], newline='')))\n"
        "assert [(e['outcome'], e['first name'], e['second name']) for e in events] == "
        "[('merge', 'Left', 'Right')], events\n"
        "assert float(events[0]['relative speed']) == 2.0\n"
        "assert float(events[0]['energy change']) == -1.0, events\n"
        "samples = list(csv.DictReader(open(sys.argv[2], newline='')))\n"
        "assert samples and all(float(s['energy drift']) >= 0 for s in samples), samples\n"
        "assert float(samples[-1]['collision energy change']) == -1.0, samples\n"
        "\" '" +
        dir.filePath("collisions.csv").toStdString() + "' '" +
        dir.filePath("samples.csv").toStdString() + "'";
    const int status = std::system(check.c_str());
    // std::system returns a wait status and not the exit code, so it has to be unpacked. A failed
    // assertion in the script makes Python exit with 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The axes and the table's columns name the document's units, and follow a change of system.
TEST_F(GraphsPaletteTest, AxesAndColumnsCarryTheDocumentsUnits) {
    controller->paletteWindows().toggle(PaletteWindows::Palette::Graphs);
    ASSERT_TRUE(controller->paletteWindows().visible(PaletteWindows::Palette::Graphs));
    // The axis is looked up at each call, so the title comes from the one the chart holds at that
    // moment.
    const auto title = [&](Qt::Orientation axis) {
        return graphs->chart()->axes(axis).front()->titleText();
    };
    const auto column = [&](int i) {
        return graphs->collisionTable()->horizontalHeaderItem(i)->text();
    };
    EXPECT_EQ(title(Qt::Horizontal), "Elapsed time (model units)");
    EXPECT_EQ(title(Qt::Vertical), "Energy (model units)");
    // Nothing announces this change; the palette finds it at a refresh. Only the first check
    // waits, as the other titles have to be there once the time axis has changed.
    world().units = UnitSystem::of(UnitSystemKind::Astronomical);
    EXPECT_TRUE(waitFor([&] { return title(Qt::Horizontal) == "Elapsed time (d)"; }));
    EXPECT_EQ(title(Qt::Vertical), "Energy (M\u2609 au\u00b2/d\u00b2)");
    EXPECT_EQ(column(0), "Time (d)");
    EXPECT_EQ(column(5), "Masses (M\u2609)");
    EXPECT_EQ(column(6), "Radii (au)");
    EXPECT_EQ(column(7), "Relative speed (au/d)");
    EXPECT_EQ(column(8), "Energy change (M\u2609 au\u00b2/d\u00b2)");
    // A drift has no unit; its axis is titled by the series, and the time keeps its unit.
    graphs->chooseSeries(GraphsWindowController::Series::EnergyDrift);
    EXPECT_EQ(title(Qt::Vertical), "Energy drift");
    EXPECT_EQ(title(Qt::Horizontal), "Elapsed time (d)");
}

TEST_F(GraphsPaletteTest, StopsAtTheFirstCollision) {
    addHeadOn();
    leaveDesignMode();
    control<QCheckBox>(sim, "stopatcollision")->click();
    ASSERT_TRUE(monitor().stopAtFirstCollision);
    // The session runs by itself here, and nothing in the test stops it: the wait succeeds only if
    // the collision does.
    QTest::mouseClick(sim->runButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return !controller->session().running(); }));
    ASSERT_EQ(monitor().collisions().events().size(), 1u);
    EXPECT_EQ(world().bodies->getCount(), 1);
    // Right after the step of the merge.
    EXPECT_EQ(world().elapsedTime, monitor().collisions().events()[0].elapsedTime);
}

// An eccentric orbit: a twentieth of its period per step ruins the energy, a twenty-thousandth
// keeps it. Design mode shows no drift.
TEST_F(GraphsPaletteTest, TheMonitorReadsTheDrift) {
    struct Case {
        const char* name;
        int stepsPerPeriod;
        const char* verdict;
    };
    for (const Case& c : {Case{"small step", 20000, "(fine)"}, Case{"large step", 20, "(bad)"}}) {
        SCOPED_TRACE(c.name);
        // The second pass begins with the session still out of design mode from the first, so it
        // has to go back before the empty label can be checked.
        if (!controller->session().editing())
            QTest::mouseClick(sim->editButton(), Qt::LeftButton);
        EXPECT_EQ(conservationText(), "");
        world().bodies->removeAll();
        world().gravitationalConstant = 1.0;
        for (const double side : {-1.0, 1.0}) {
            Body* b = world().createBody();
            b->position = {side, 0, 0};
            b->velocity = {0, side * 0.125, 0};
            b->radius = 0.01;
        }
        // This is the vis-viva equation for the relative orbit. Separation 2, relative speed 0.25
        // and G times the total mass of 2 give 1/a = 2/2 - 0.0625/2, so a is about 1.032 and the
        // period about 4.66. The closest approach on the exact orbit is 2a - 2, about 0.065, which
        // is more than the two radii of 0.01 together, so the bodies pass without touching.
        const double a = 2.0 / (2.0 - 4 * 0.125 * 0.125);
        world().timeStep = 2 * std::numbers::pi * std::sqrt(a * a * a / 2) / c.stepsPerPeriod;
        leaveDesignMode();
        // The large step goes once round in its 20 steps. The small step is cut off at 2000 of
        // 20000, a tenth of a period, which keeps the test short.
        for (int k = 0; k < std::min(c.stepsPerPeriod, 2000); ++k)
            controller->session().step();
        ASSERT_TRUE(stepUntilSampled());
        EXPECT_TRUE(conservationText().endsWith(c.verdict)) << conservationText().toStdString();
        EXPECT_FALSE(controller->mainWindow()->conservationLabel()->toolTip().isEmpty());
    }
}

TEST_F(GraphsPaletteTest, AnEditWhileRunningIsMarkedAndSeriesCanBeChosen) {
    world().gravitationalConstant = 1.0;
    for (const double side : {-1.0, 1.0}) {
        Body* b = world().createBody();
        b->position = {side, 0, 0};
        b->velocity = {0, side * 0.5, 0};
    }
    leaveDesignMode();
    controller->paletteWindows().toggle(PaletteWindows::Palette::Graphs);
    // Samples from before the edit are needed, so that the mark expected below can only come from
    // the edit.
    ASSERT_TRUE(stepUntilSampled());
    ASSERT_TRUE(stepUntilSampled());

    // As a palette edit does.
    bodyAt(world().bodies->getFirst())->velocity.x = 0.1;
    // The velocity was set directly in the body, so the session has to be told. The next sample
    // then carries the mark.
    controller->session().noteChange();
    ASSERT_TRUE(stepUntilSampled());
    graphs->refresh();
    int rebased = 0;
    // Each marked sample adds 1, so the sum says how many there are.
    for (const DiagnosticsSample& s : monitor().history().samples())
        rebased += s.rebased;
    EXPECT_EQ(rebased, 1);
    // The total, kinetic and potential energy and what collisions changed.
    EXPECT_EQ(graphs->lines().size(), 4);
    EXPECT_EQ(graphs->editMarks()->count(), 1);
    // A short history is drawn with one point for each sample; the thinning tested in
    // ALongHistoryKeepsItsExtremes does not set in yet.
    EXPECT_EQ(graphs->lines()[0]->count(), static_cast<int>(monitor().history().samples().size()));

    graphs->chooseSeries(GraphsWindowController::Series::EnergyDrift);
    ASSERT_EQ(graphs->lines().size(), 1);
    // A logarithmic axis has no place for zero, which a drift can be, so the points are held at
    // kDriftFloor or above.
    EXPECT_NE(qobject_cast<QLogValueAxis*>(graphs->chart()->axes(Qt::Vertical).value(0)), nullptr);
    for (const QPointF& p : graphs->lines()[0]->points())
        EXPECT_GE(p.y(), GraphsWindowController::kDriftFloor);

    // Paused, the graphs keep what they have; cleared, they start again.
    QTest::mouseClick(graphs->pauseButton(), Qt::LeftButton);
    const std::size_t kept = monitor().history().samples().size();
    // The sample count still rises during the pause, or this wait would fail. Only the history
    // stands still.
    ASSERT_TRUE(stepUntilSampled());
    EXPECT_EQ(monitor().history().samples().size(), kept);
    QTest::mouseClick(graphs->pauseButton(), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(graphs, "clear"), Qt::LeftButton);
    // Read before another step could bring in a new sample.
    EXPECT_EQ(graphs->lines()[0]->count(), 0);
}

} // namespace

namespace {

// A long history is drawn as the lowest and highest point of each column: a single spike stays.
TEST_F(GraphsPaletteTest, ALongHistoryKeepsItsExtremes) {
    controller->paletteWindows().toggle(PaletteWindows::Palette::Graphs);
    DiagnosticsHistory& history = monitor().history();
    // The samples are put in by hand without any stepping, so whatever the monitor had already
    // collected must go first.
    history.clear();
    for (int i = 0; i < 10000; ++i) {
        DiagnosticsSample s;
        s.elapsedTime = i;
        // The sine stays between -1 and 1, so the 5 at sample 4321 and the -7 at 8765 stand out
        // and are one sample wide. Drawing just every so many samples could easily miss them.
        s.total = i == 4321 ? 5.0 : i == 8765 ? -7.0 : std::sin(i * 0.01);
        history.add(s);
    }
    graphs->refresh();
    const QLineSeries* total = graphs->lines().value(0);
    ASSERT_NE(total, nullptr);
    const QList<QPointF> points = total->points();
    // Fewer points than samples shows that the history was thinned; more than 100 shows that its
    // shape was not thinned away.
    EXPECT_LT(points.size(), 10000);
    EXPECT_GT(points.size(), 100);
    double high = -1e300, low = 1e300;
    for (qsizetype i = 0; i < points.size(); ++i) {
        high = std::max(high, points[i].y());
        low = std::min(low, points[i].y());
        // Time must rise strictly from point to point. The lowest and highest of a column
        // therefore have to come in order of time, and a sample that is both may be drawn only
        // once.
        if (i > 0) {
            EXPECT_LT(points[i - 1].x(), points[i].x());
        }
    }
    EXPECT_EQ(high, 5.0);
    EXPECT_EQ(low, -7.0);
    // The first and last samples stay as well, although neither is an extreme of the whole, so the
    // curve spans the full time.
    EXPECT_EQ(points.front().x(), 0.0);
    EXPECT_EQ(points.back().x(), 9999.0);
}

} // namespace
