/*
 * Checks the text of the tables written for collisions, conserved quantities, samples and run
 * summaries, in comma- and tab-separated form. Events with awkward names and numbers are written
 * out and then read back, once by Python's csv module and once by splitting lines and counting
 * tabs. Further tests pin the exact header text in several unit systems and the different
 * treatment of text and number fields. Much of the comparison is byte for byte, so a change to a
 * column, a unit or a line ending shows up here.
 */
#include "DiagnosticTables.h"
#include "DiagnosticsHistory.h"
#include "SweepSummary.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

using namespace gravitas;

namespace {

// Names that need quoting or escaping, and numbers that only read back exactly with all digits.
std::vector<CollisionEvent> awkwardEvents() {
    CollisionEvent merge;
    merge.elapsedTime = 0.1;
    merge.first = {100, "Comma, \"quoted\"", 1.0 / 3.0, 0.5};
    merge.second = {101, "Line\nbreak\tand tab", 1e-300, 2.0};
    merge.relativeSpeed = 299792.458;
    merge.energyChange = -0.1;
    // The copy keeps the ids, masses and speeds of the merge, so the two rows differ just in
    // outcome, count and names. The empty second name checks that an empty field still holds its
    // column.
    CollisionEvent bounce = merge;
    bounce.outcome = CollisionOutcome::Bounce;
    bounce.count = 7;
    bounce.first.name = "Étoile";
    bounce.second.name = "";
    return {merge, bounce};
}

TEST(DiagnosticTables, CommaSeparatedRoundTripsThroughPython) {
    TempDir dir;
    // Python's reader is independent of the code that wrote the file, so quoting is judged by what
    // another program sees. The test needs python3 on the path.
    const std::string path = dir.file("events.csv");
    writeFile(path, collisionTableText(awkwardEvents(), TableFormat::Commas, UnitSystem()));
    // Opening with newline='' leaves line ends to the csv module, which is what keeps the break
    // inside the quoted name from being translated. Numbers are compared with ==, so 1/3 must have
    // been written with enough digits to give the same double.
    const std::string script =
        "import csv, sys\n"
        "rows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))\n"
        "assert rows[0][:4] == ['elapsed time', 'outcome', 'count', 'first id'], rows[0]\n"
        "assert len(rows) == 3 and all(len(r) == len(rows[0]) for r in rows), rows\n"
        "m, b = rows[1], rows[2]\n"
        "assert m[1:5] == ['merge', '1', '100', 'Comma, \"quoted\"'], m\n"
        "assert float(m[0]) == 0.1 and float(m[5]) == 1 / 3 and float(m[9]) == 1e-300, m\n"
        "assert m[8] == 'Line\\nbreak\\tand tab' and float(m[11]) == 299792.458, m\n"
        "assert rows[0][12] == 'energy change' and float(m[12]) == -0.1, m\n"
        "assert b[1:5] == ['bounce', '7', '100', '\\u00c9toile'] and b[8] == '', b\n";
    writeFile(dir.file("check.py"), script);
    const int status =
        std::system(("python3 '" + dir.file("check.py") + "' '" + path + "'").c_str());
    // On POSIX, system() returns a wait status, not an exit code, so it has to be unpacked. A
    // failed assert makes Python exit with 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A tab or a line break in a name is escaped: every row stays one line of equal fields.
TEST(DiagnosticTables, TabSeparatedRowsKeepTheirColumns) {
    const std::string text = collisionTableText(awkwardEvents(), TableFormat::Tabs, UnitSystem());
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The header and two events. An unescaped line break in a name would add a fourth line, and
    // lines[1] is used below.
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), std::ssize(kCollisionColumns) - 1)
            << line;
    EXPECT_NE(lines[1].find("\tLine\\nbreak\\tand tab\t"), std::string::npos);

    TableText measures(TableFormat::Tabs);
    appendMeasureHeader(measures, UnitSystem());
    measures.endRow();
    WorldMeasure m;
    m.bodies = 3;
    m.total = -0.25;
    appendMeasure(measures, m, Drifts{1e-17, 0, 0}, 0.5);
    measures.endRow();
    // Cutting after the first line break leaves the data row. The drift 1e-17 appears with 17
    // significant digits, and the fields that were not set print as 0.
    EXPECT_EQ(measures.str().substr(measures.str().find('\n') + 1),
              "0\t0\t0\t-0.25\t1.0000000000000001e-17\t0\t0\t0\t0\t0\t0\t0\t0\t3\t0.5\n");
}

// The headers name the document's units where a column has one, and none in model units, so
// that tables of documents in model units are the same bytes as before.
TEST(DiagnosticTables, HeadersNameTheDocumentsUnits) {
    const UnitSystem astronomical = UnitSystem::of(UnitSystemKind::Astronomical);
    // Cutting at the line feed leaves the carriage return of a comma-separated table in place,
    // which is why those expected headers end in \r.
    const auto header = [](const std::string& table) { return table.substr(0, table.find('\n')); };
    const auto measureHeader = [](const UnitSystem& units) {
        TableText table(TableFormat::Tabs);
        appendMeasureHeader(table, units);
        return table.str();
    };
    EXPECT_EQ(measureHeader(UnitSystem()),
              "elapsed time\tkinetic energy\tpotential energy\ttotal energy\tenergy drift\t"
              "momentum x\tmomentum y\tmomentum z\tmomentum drift\tangular momentum x\t"
              "angular momentum y\tangular momentum z\tangular momentum drift\tbodies\t"
              "collision energy change");
    EXPECT_EQ(
        measureHeader(astronomical),
        "elapsed time (d)\tkinetic energy (M\u2609 au\u00b2/d\u00b2)\t"
        "potential energy (M\u2609 au\u00b2/d\u00b2)\ttotal energy (M\u2609 au\u00b2/d\u00b2)\t"
        "energy drift\tmomentum x (M\u2609 au/d)\tmomentum y (M\u2609 au/d)\t"
        "momentum z (M\u2609 au/d)\tmomentum drift\tangular momentum x (M\u2609 au\u00b2/d)\t"
        "angular momentum y (M\u2609 au\u00b2/d)\tangular momentum z (M\u2609 au\u00b2/d)\t"
        "angular momentum drift\tbodies\tcollision energy change (M\u2609 au\u00b2/d\u00b2)");
    // A table without events still has its header.
    EXPECT_EQ(header(collisionTableText({}, TableFormat::Commas, UnitSystem())),
              "elapsed time,outcome,count,first id,first name,first mass,first radius,second id,"
              "second name,second mass,second radius,relative speed,energy change\r");
    EXPECT_EQ(
        header(collisionTableText({}, TableFormat::Commas, UnitSystem::of(UnitSystemKind::SI))),
        "elapsed time (s),outcome,count,first id,first name,first mass (kg),first radius (m),"
        "second id,second name,second mass (kg),second radius (m),relative speed (m/s),"
        "energy change (J)\r");
    EXPECT_EQ(header(sampleTableText({}, TableFormat::Commas, astronomical)),
              "elapsed time (d),kinetic energy (M\u2609 au\u00b2/d\u00b2),"
              "potential energy (M\u2609 au\u00b2/d\u00b2),total energy (M\u2609 au\u00b2/d\u00b2),"
              "energy drift,momentum drift,angular momentum drift,bodies,steps per second,edited,"
              "collision energy change (M\u2609 au\u00b2/d\u00b2)\r");
    EXPECT_EQ(header(summaryTableText(RunSummary{}, astronomical)),
              "case,elapsed time (d),bodies,energy drift,momentum drift,collisions,wall time\r");
}

// Tab-separated tables escape C1 controls and separators as logs do; comma-separated ones keep
// the text as it is but guard a formula. Numbers are never touched.
TEST(DiagnosticTables, TextFieldsAreEscapedInTabsAndGuardedInCommas) {
    const std::string name = "=x\xC2\x9B\xE2\x80\xA9";
    TableText tabs(TableFormat::Tabs);
    tabs.text(name);
    tabs.number(-1.0);
    tabs.endRow();
    // The leading = is left alone in a tab-separated table; the apostrophe guard belongs to the
    // comma-separated form.
    EXPECT_EQ(tabs.str(), "=x\\u{009B}\\u{2029}\t-1\n");
    TableText commas(TableFormat::Commas);
    commas.text(name);
    commas.number(-1.0);
    // A lone minus sign written as text gets the guard, but the number -1 does not: what counts is
    // the call used, not how the field begins.
    commas.text("-");
    commas.endRow();
    EXPECT_EQ(commas.str(), "'" + name + ",-1,'-\r\n");
}

} // namespace
