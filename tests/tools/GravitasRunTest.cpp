/*
 * Drives the gravitas-run program as a child process and checks what shows from outside: its exit
 * status, standard output, standard error and the files left in a temporary folder. Plain argument
 * lists go through run; cases that need pipes, redirections or Python use shell or runCommand, and
 * the tests that watch a run midway fork it themselves. Logs are compared byte for byte with
 * reference files under kScenarios, which hold one line per step. Status 1 stands for a run that
 * could not be carried out, 2 for bad usage.
 */
#include "BodyFraming.h"
#include "BodyTable.h"
#include "ChildWrites.h"
#include "FileOutcomeChecks.h"
#include "LoadedDocument.h"
#include "PropertyListFile.h"
#include "ShellCommand.h"
#include "TempDir.h"
#include "World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace gravitas;

namespace {

const std::string kScenarios = GRAVITAS_TEST_DATA "/scenarios/";

// Runs gravitas-run with the arguments, its output and errors caught in `dir`.
CommandOutcome run(const TempDir& dir, const std::vector<std::string>& args) {
    // Each argument is quoted on its own, so an empty string, a space or a line feed reaches the
    // program as part of exactly one argument. The tests of empty option values and of control
    // characters in file names depend on this.
    std::string command = shellQuoted(GRAVITAS_RUN);
    for (const std::string& a : args)
        command += " " + shellQuoted(a);
    return runCommand(dir, command);
}

// Runs a shell command line (stderr to a file) and returns its outcome; stdout is the command's.
CommandOutcome shell(const TempDir& dir, const std::string& command) {
    // The error file lies in the test's own folder under a fixed name, so a command must not use
    // stderr.txt for itself. It is removed before returning, because callers compare the folder's
    // listing before and after the command.
    const std::string err = dir.file("stderr.txt");
    // The parentheses run the whole command in a subshell, so standard error of both ends of a
    // pipe lands in the file. Redirections inside them are applied later and win: a command ending
    // in "<input" reads that file and not /dev/null.
    const int status =
        std::system(("(" + command + ") 2>" + shellQuoted(err) + " </dev/null").c_str());
    CommandOutcome r;
    // A command ended by a signal has no exit status and gives -1, which no test expects, so it
    // cannot pass for a normal exit. For a pipe the shell reports the status of the last command
    // only.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readFile(err);
    std::filesystem::remove(err);
    return r;
}

// Gives 0 when the path cannot be examined, so two failed lookups compare equal. Comparing the
// number before and after a run tells a file left alone from one replaced by a new file with the
// same contents.
ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Counts line feeds, not lines: "a\nb" gives 1, and text whose last line is unfinished counts one
// less than a reader would see.
int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Everything after the first column, the elapsed time.
std::string withoutTimes(const std::string& lines) {
    // The cut starts at the first tab and keeps it, so "0.01\tBody 1\t2" becomes "\tBody 1\t2" and
    // a line feed. Each line must hold a tab: without one, find gives npos and substr throws.
    std::istringstream in(lines);
    std::string result, line;
    while (std::getline(in, line))
        result += line.substr(line.find('\t')) + "\n";
    return result;
}

// Returns the last n lines of a text that ends in a line feed and has at least n lines; an empty
// text would make size() - 1 wrap around. The search starts on the final line feed and steps back
// one line feed per round. For "a\nb\nc\n" and n = 1, pos goes from 5 to 3 and the result is
// "c\n". With n = 3 the last search finds nothing, and npos + 1 is 0, which gives the whole text.
std::string lastLines(const std::string& text, int n) {
    std::size_t pos = text.size() - 1;
    for (int i = 0; i < n; ++i)
        pos = text.rfind('\n', pos - 1);
    return text.substr(pos + 1);
}

// Runs each scenario twice, once in the default number format and once with --exact, against
// separate reference files. A change to the stepping, to the number formatting or to the order of
// columns makes both comparisons fail or only one, which tells where to look.
TEST(GravitasRun, ScenariosMatchTheReferenceOutput) {
    TempDir dir;
    for (const char* name : {"two_body_circular", "figure_eight", "head_on_merge"}) {
        const std::string document = kScenarios + name + ".nbs";
        const CommandOutcome fixed = run(dir, {"--steps", "200", document});
        EXPECT_EQ(fixed.status, 0) << name << ": " << fixed.err;
        EXPECT_EQ(fixed.err, "") << name;
        // Comparing inside EXPECT_TRUE keeps a mismatch short: it reports the scenario's name,
        // where EXPECT_EQ would print two logs of 200 lines.
        EXPECT_TRUE(fixed.out == readFile(kScenarios + name + ".expected.tsv")) << name;
        const CommandOutcome exact = run(dir, {"--steps", "200", "--exact", document});
        EXPECT_EQ(exact.status, 0) << name << ": " << exact.err;
        EXPECT_TRUE(exact.out == readFile(kScenarios + name + ".expected.g17.tsv"))
            << name << " --exact";
    }
}

// The shared gravity pass (forced on for these few bodies) gives the reference output for every
// thread count.
TEST(GravitasRun, EveryThreadCountGivesTheSameLog) {
    TempDir dir;
    // The child process inherits this variable from the test program. It has to be unset at the
    // end, or the tests that run later in the same process would pass it on too. The checks inside
    // the loop are EXPECT, which do not return, so a mismatch still reaches the unsetenv.
    ASSERT_EQ(setenv("GRAVITAS_PARALLEL_MIN_BODIES", "0", 1), 0);
    for (const char* name : {"figure_eight", "head_on_merge"}) {
        const std::string document = kScenarios + name + ".nbs";
        const std::string expected = readFile(kScenarios + name + ".expected.g17.tsv");
        for (const char* threads : {"1", "2", "7"}) {
            const CommandOutcome r =
                run(dir, {"--steps", "200", "--exact", "--threads", threads, document});
            EXPECT_EQ(r.status, 0) << name << ": " << r.err;
            EXPECT_TRUE(r.out == expected) << name << " with " << threads << " threads";
        }
    }
    unsetenv("GRAVITAS_PARALLEL_MIN_BODIES");
}

// A thread the system cannot give makes the pool smaller: said once on standard error, with the
// same log as ever. An address-space limit leaves room for a few thread stacks only.
TEST(GravitasRun, ThreadsThatCannotBeStartedAreReportedNotFatal) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
    TempDir dir;
    const std::string document = kScenarios + "figure_eight.nbs";
    // The limit is set in the shell that then becomes the program through exec, so it binds the
    // run and not the test. It counts in KiB: 150000 is about 146 MiB, while 256 threads with the
    // common stack of 8 MiB would reserve 2 GiB.
    const CommandOutcome r =
        runCommand(dir, "ulimit -v 150000 && GRAVITAS_PARALLEL_MIN_BODIES=0 exec " +
                            shellQuoted(GRAVITAS_RUN) + " --steps 200 --exact --threads 256 " +
                            shellQuoted(document));
    EXPECT_EQ(r.status, 0) << r.err;
    // How many threads fit depends on the machine, so the number is read from the message and only
    // bounded: at least one, and fewer than the 256 asked for.
    int started = 0;
    ASSERT_EQ(std::sscanf(r.err.c_str(), "gravitas-run: %d of 256 threads started\n", &started), 1)
        << r.err;
    EXPECT_GE(started, 1);
    EXPECT_LT(started, 256);
    // sscanf returns 1 as soon as the number is read and does not tell whether the text after it
    // matched. Building the whole message again from the number checks the rest of it, and that
    // nothing else was printed.
    EXPECT_EQ(r.err, "gravitas-run: " + std::to_string(started) + " of 256 threads started\n");
    EXPECT_TRUE(r.out == readFile(kScenarios + "figure_eight.expected.g17.tsv"));
}

// Names of files reach standard error escaped: a line feed cannot split a message, nor a C1
// control act on the terminal.
TEST(GravitasRun, MessagesEscapeControlsInNames) {
    TempDir dir;
    // The name holds U+009B as C2 9B, a line feed, and the line separator U+2028 as E2 80 A8. The
    // literal is split after \x9B because a hex escape takes in every hex digit that follows, and
    // the "2" of "2J" would become part of it.
    const std::string missing = dir.file("a\xC2\x9B"
                                         "2J\nb\xE2\x80\xA8.nbs");
    const CommandOutcome r = run(dir, {missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "gravitas-run: " + dir.file("a\\u{009B}2J\\nb\\u{2028}.nbs") +
                         ": No such file or directory\n");
}

// Covers a run without --steps, which takes a single step, and a log sent to a file, which leaves
// standard output empty. The second run also uses the form --steps=200, with the value joined by
// an equals sign.
TEST(GravitasRun, LogFileAndDefaultOfOneStep) {
    TempDir dir;
    const std::string document = kScenarios + "two_body_circular.nbs";
    const std::string expected = readFile(kScenarios + "two_body_circular.expected.tsv");
    const CommandOutcome one = run(dir, {document});
    EXPECT_EQ(one.status, 0);
    // One step logs one line, so the reference is cut just after its first line feed; the + 1
    // keeps that line feed.
    EXPECT_EQ(one.out, expected.substr(0, expected.find('\n') + 1));

    const std::string log = dir.file("run.log");
    const CommandOutcome logged = run(dir, {"--log", log, "--steps=200", document});
    EXPECT_EQ(logged.status, 0) << logged.err;
    EXPECT_EQ(logged.out, "");
    EXPECT_TRUE(readFile(log) == expected);
    // The listing puts a space after each name. Finding run.log alone shows that no temporary file
    // of the log is left beside it.
    EXPECT_EQ(dir.listing(), "run.log ");
}

TEST(GravitasRun, SavedStateContinuesExactly) {
    // 100 steps, save, 100 more from the saved document: the same bodies as 200 in one go
    // (the elapsed time is not part of a document).
    TempDir dir;
    const std::string document = kScenarios + "figure_eight.nbs";
    const std::string saved = dir.file("half.nbs");
    const CommandOutcome first = run(dir, {"--steps", "100", "--exact", "--save", saved, document});
    ASSERT_EQ(first.status, 0) << first.err;
    const CommandOutcome second = run(dir, {"--steps", "100", "--exact", saved});
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string expected = readFile(kScenarios + "figure_eight.expected.g17.tsv");
    EXPECT_EQ(first.out + lastLines(expected, 100), expected);
    EXPECT_EQ(withoutTimes(second.out), withoutTimes(lastLines(expected, 100)));
}

// The table holds the state after the last step, exactly as the log prints it, and Python's csv
// module reads it.
TEST(GravitasRun, BodiesCsvIsTheFinalStateReadableByPython) {
    TempDir dir;
    const std::string table = dir.file("bodies.csv");
    const CommandOutcome r = run(
        dir, {"--steps", "200", "--exact", "--bodies-csv", table, kScenarios + "figure_eight.nbs"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The table is first read by the project's own parser and later by Python, so a mistake that
    // the writer and the parser share would still show up in the second reading.
    const BodyTableRead read = parseBodyTable(readFile(table), 10, UnitSystem());
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rows.size(), 3u);
    // The last log line: time, then per body name, position, velocity, acceleration.
    std::istringstream last(lastLines(r.out, 1));
    std::vector<std::string> fields;
    for (std::string field; std::getline(last, field, '\t');)
        fields.push_back(field);
    // One time and ten fields for each of three bodies make 31. Body i has its name in field 1 +
    // 10i, its position from 2 + 10i and its velocity from 5 + 10i. For the second body's y
    // velocity, i = 1 and c = 1 give field 16.
    ASSERT_EQ(fields.size(), 1u + 3u * 10u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.rows[i].name, fields[1 + 10 * i]);
        for (std::size_t c = 0; c < 3; ++c) {
            // The comparison is exact, without a tolerance. It holds because --exact prints enough
            // digits for a double to be read back unchanged, and the table must do the same.
            EXPECT_EQ(*read.rows[i].position[c], std::stod(fields[2 + 10 * i + c]));
            EXPECT_EQ(*read.rows[i].velocity[c], std::stod(fields[5 + 10 * i + c]));
        }
    }
    // The script stands in double quotes for the shell, so its own strings use single quotes and
    // it must hold no dollar sign or backquote. The path goes in as sys.argv[1], quoted
    // separately, and is not pasted into the Python text.
    const CommandOutcome python =
        shell(dir, "python3 -c \"import csv, sys; rows = list(csv.DictReader("
                   "open(sys.argv[1], newline=''))); "
                   "assert [r['name'] for r in rows] == ['Body 1', 'Body 2', "
                   "'Body 3'], rows; assert float(rows[0]['mass']) == 1.0\" " +
                       shellQuoted(table));
    EXPECT_EQ(python.status, 0) << python.err;
}

// Both merges of the scenario: one event each, with the bodies as they were and the energy it
// changed; a row of diagnostics per step, whose body count falls with each merge, whose running
// total of the collisions' energy changes sums the events, and whose energy drift leaves that out
// and stays at the level of the steps' own error (the trial Euler step that stands for a step
// with a collision, here of a body at 300, gives 4.4e-5; the merges change the energy by 90 %).
// Python reads both tables, and the log is the one a run without them prints.
TEST(GravitasRun, DiagnosticsAndEventsOfAMerge) {
    TempDir dir;
    const std::string diagnostics = dir.file("diagnostics.tsv");
    const std::string events = dir.file("events.tsv");
    const CommandOutcome r = run(dir, {"--steps", "200", "--diagnostics", diagnostics, "--events",
                                       events, kScenarios + "head_on_merge.nbs"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out == readFile(kScenarios + "head_on_merge.expected.tsv"));
    // rows[::50] takes the rows of steps 1, 51, 101 and 151. Their body counts 4, 3, 3, 2 place
    // the first merge within steps 2 to 51 and the second within steps 102 to 151. The collision
    // total is compared with ==: with two events the sum is a single rounded addition, so it needs
    // no tolerance as long as the tables print their numbers in full. In the script, \\t reaches
    // Python as \t, because the shell keeps a backslash before a "t" within double quotes.
    const CommandOutcome python = shell(
        dir,
        "python3 -c \"import csv, sys\n"
        "read = lambda name: list(csv.DictReader(open(name, newline=''), delimiter='\\t'))\n"
        "rows = read(sys.argv[1])\n"
        "assert len(rows) == 200, len(rows)\n"
        "assert [int(r['bodies']) for r in rows[::50]] == [4, 3, 3, 2], rows[::50]\n"
        "assert max(float(r['energy drift']) for r in rows[:5]) < 1e-10\n"
        "assert max(float(r['energy drift']) for r in rows) < 1e-4\n"
        "events = read(sys.argv[2])\n"
        "assert all(float(e['energy change']) < -10 for e in events), events\n"
        "assert float(rows[-1]['collision energy change']) == sum(\n"
        "    float(e['energy change']) for e in events), rows[-1]\n"
        "assert [(e['outcome'], e['first id'], e['first name'], e['second id'],\n"
        "         e['second name'], e['count']) for e in events] == [\n"
        "    ('merge', '102', 'Target', '103', 'Bullet', '1'),\n"
        "    ('merge', '100', 'Left', '101', 'Right', '1')], events\n"
        "assert float(events[0]['second mass']) == 0.1\n"
        "assert abs(float(events[0]['relative speed']) - 300) < 0.1\n"
        "assert float(events[1]['first mass']) == 2 and float(events[1]['second radius']) == 0.5\n"
        "\" " +
            shellQuoted(diagnostics) + " " + shellQuoted(events));
    // A failed assert makes Python end with status 1 and print the rows named after the comma.
    // That text is on standard error, which shell has caught, so the test's failure message shows
    // the values concerned.
    EXPECT_EQ(python.status, 0) << python.err;
}

// With the tree, the diagnostics gain two columns at the end, the tree's estimated force and
// potential energy errors, and keep every other column where it was; a document with the exact
// pass keeps the columns it had.
TEST(GravitasRun, DiagnosticsOfTheTreeStateItsErrors) {
    TempDir dir;
    std::string bodies;
    // The bodies lie on a flat spiral, 0.1 radian and 0.01 of radius apart. For i = 100 the angle
    // is 10, the radius 2 and z is 0.01 * (100 % 7) = 0.02. Neighbours are about 0.1 or more apart
    // against a radius of 1e-6, so the body count can be expected to stay at 300.
    for (int i = 0; i < 300; ++i) {
        const double a = 0.1 * i, r = 1.0 + 0.01 * i;
        bodies += "<key>" + std::to_string(100 + i) + "</key><dict><key>Position X</key><real>" +
                  std::to_string(r * std::cos(a)) + "</real><key>Position Y</key><real>" +
                  std::to_string(r * std::sin(a)) + "</real><key>Position Z</key><real>" +
                  std::to_string(0.01 * (i % 7)) +
                  "</real><key>Radius</key><real>1e-6</real></dict>";
    }
    // Writes a document that differs from its sibling only in the entries passed as method, and
    // returns its path. Both thus hold the same bodies, so a difference between the two tables
    // comes from those entries. An empty method leaves the defaults in force, which means the
    // exact pass.
    const auto document = [&](const std::string& name, const std::string& method) {
        const std::string path = dir.file(name);
        writeFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        "<key>Gravitational constant</key><real>1</real>" +
                            method + "<key>Bodies</key><dict>" + bodies + "</dict></dict></plist>");
        return path;
    };
    const std::string tree = document(
        "tree.nbs", "<key>Gravity method</key><string>Tree</string><key>Opening angle</key>"
                    "<real>0.7</real><key>Softening length</key><real>0.01</real>");
    const std::string exact = document("exact.nbs", "");
    const std::string treeRows = dir.file("tree.tsv"), exactRows = dir.file("exact.tsv");
    // Both runs log to the same file, which the second replaces; the log is not looked at here.
    // Only the diagnostics go to separate files.
    for (const auto& [in, out] : {std::pair{tree, treeRows}, std::pair{exact, exactRows}}) {
        const CommandOutcome r =
            run(dir, {"--steps", "3", "--diagnostics", out, "--log", dir.file("log.tsv"), in});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // Four rows are the header and three steps. Column 13, the body count, is looked up by its
    // index in both tables, which shows that the tree's two extra columns come after the common
    // ones and shift nothing. The force error must be above zero as well as small, so a column
    // that was never filled in would not pass.
    const CommandOutcome python = shell(
        dir, "python3 -c \"import csv, sys\n"
             "read = lambda name: list(csv.reader(open(name, newline=''), delimiter='\\t'))\n"
             "tree, exact = read(sys.argv[1]), read(sys.argv[2])\n"
             "assert tree[0] == exact[0] + ['tree force error', 'tree potential error'], tree[0]\n"
             "assert len(tree) == 4 and all(len(r) == len(tree[0]) for r in tree), tree\n"
             "errors = [float(r[-2]) for r in tree[1:]]\n"
             "assert all(0 < e < 1e-2 for e in errors), errors\n"
             "assert all(float(r[-1]) == 0 for r in tree[1:]), tree\n"
             "assert all(r[13] == '300' for r in tree[1:] + exact[1:])\n"
             "\" " +
                 shellQuoted(treeRows) + " " + shellQuoted(exactRows));
    EXPECT_EQ(python.status, 0) << python.err;
}

// With no step taken, the saved file is the loaded document completed with defaults: three
// top-level entries come back as ten, and a view with one entry comes back with a name and a
// window size. The log stays empty, since lines are written per step.
TEST(GravitasRun, ZeroStepsLoadsAndSavesEveryView) {
    TempDir dir;
    const std::string document = dir.file("in.nbs");
    // The view keys are out of order and have gaps on purpose of the check below: 7 stands before
    // 2. The saved document numbers them 0 and 1 in the order they are written here, so "Sized" is
    // view 0 although its key is the larger one.
    writeFile(document, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>World name</key><string>Zero</string>
<key>Bodies</key><dict><key>105</key><dict><key>Mass</key><real>2</real></dict></dict>
<key>Views</key><dict>
<key>7</key><dict><key>View name</key><string>Sized</string>
<key>Window width</key><integer>640</integer><key>Window height</key><integer>480</integer></dict>
<key>2</key><dict><key>Camera position Z</key><real>50</real></dict>
</dict></dict></plist>)");
    const std::string out = dir.file("out.nbs");
    const CommandOutcome r = run(dir, {"--steps", "0", "--save", out, document});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const PropertyListReadResult saved = readPropertyListFile(out);
    ASSERT_TRUE(succeeded(saved.outcome));
    const Dictionary& d = saved.dictionary;
    EXPECT_EQ(d.size(), 10u);
    EXPECT_EQ(*d.find("World name")->asString(), "Zero");
    EXPECT_EQ(
        *d.find("Bodies")->asDictionary()->find("105")->asDictionary()->find("Mass")->asReal(),
        2.0);
    const Dictionary& views = *d.find("Views")->asDictionary();
    ASSERT_EQ(views.size(), 2u);
    const Dictionary& v0 = *views.find("0")->asDictionary();
    const Dictionary& v1 = *views.find("1")->asDictionary();
    EXPECT_EQ(v0.size(), 25u);
    EXPECT_EQ(*v0.find("View name")->asString(), "Sized");
    EXPECT_EQ(*v0.find("Window width")->asInteger(), 640);
    // This view was stored under key 2 without a name or a window size. It gets the name "View 1"
    // from its new number, and a window of 100 by 100, while its stored camera position of 50 is
    // kept.
    EXPECT_EQ(*v1.find("View name")->asString(), "View 1");
    EXPECT_EQ(*v1.find("Camera position Z")->asReal(), 50.0);
    EXPECT_EQ(*v1.find("Window width")->asInteger(), 100);
    EXPECT_EQ(*v1.find("Window height")->asInteger(), 100);

    // The view without a camera is saved framed for its window, as the application opens it.
    World opened;
    // Repeats by hand what the program should have done: load the same document, then frame the
    // first view for its own window of 640 by 480. The camera found this way is compared with the
    // one read back from the saved file, exactly, in all three coordinates.
    const LoadedDocument framed = loadDocumentAndViews(document, opened);
    ASSERT_TRUE(framed.outcome.ok());
    // The framing applies to a view that stores no camera. If the source document ever gained one
    // for this view, the comparison below would no longer test the framing, so the test stops
    // here.
    ASSERT_FALSE(framed.views[0].storesCamera);
    frameOpenedView(*framed.views[0].view, opened, 640, 480);
    World reopened;
    const LoadedDocument savedViews = loadDocumentAndViews(out, reopened);
    ASSERT_TRUE(savedViews.outcome.ok());
    EXPECT_TRUE(savedViews.views[0].storesCamera);
    const Vector& expected = framed.views[0].view->cameraPosition;
    const Vector& saved0 = savedViews.views[0].view->cameraPosition;
    EXPECT_EQ(saved0.x, expected.x);
    EXPECT_EQ(saved0.y, expected.y);
    EXPECT_EQ(saved0.z, expected.z);
    // Guards the comparison itself: if framing left the camera at its default place, the checks
    // above would also pass for a file saved without framing.
    EXPECT_NE(expected.z, View(0).cameraPosition.z);
}

// Three kinds of failure share one contract: a missing file, a property list that ends before its
// closing tags, and a folder in place of a file. Each gives status 1 and a single line of error
// that starts with the document's name.
TEST(GravitasRun, UnreadableDocumentsExitOneAndWriteNothing) {
    TempDir dir;
    const std::string broken = dir.file("broken.nbs");
    writeFile(broken, "<plist><dict><key>Time step</key><real>0.01</real>");
    const std::string missing = dir.file("missing.nbs");
    const std::string log = dir.file("log.txt");
    const std::string save = dir.file("save.nbs");
    for (const std::string& document : {missing, broken, dir.path().string()}) {
        const CommandOutcome r = run(dir, {"--log", log, "--save", save, document});
        EXPECT_EQ(r.status, 1) << document;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        // Searching backwards from position 0 can match at the start only, so a result of 0 means
        // that the message has this prefix.
        EXPECT_EQ(r.err.rfind("gravitas-run: " + document + ": ", 0), 0u) << r.err;
    }
    // Only the broken document itself is left, so neither the log nor the save was created for a
    // document that could not be loaded.
    EXPECT_EQ(dir.listing(), "broken.nbs ");
    EXPECT_NE(run(dir, {missing}).err.find("No such file or directory"), std::string::npos);
}

// A document of the given top-level entries.
std::string documentOf(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
           "</dict></plist>\n";
}

// The views are empty dictionaries under the keys 0 to count - 1, so they rely on the defaults for
// everything they hold.
std::string withViews(int count) {
    std::string views = "<key>Views</key><dict>";
    for (int i = 0; i < count; ++i)
        views += "<key>" + std::to_string(i) + "</key><dict/>";
    return documentOf(views + "</dict>");
}

// Two bodies far apart, the first with the given name, so that a step merges nothing.
std::string withName(const std::string& name) {
    return documentOf("<key>Bodies</key><dict>"
                      "<key>100</key><dict><key>Body name</key><string>" +
                      name +
                      "</string></dict>"
                      "<key>101</key><dict><key>Position X</key><real>1e6</real></dict></dict>");
}

TEST(GravitasRun, HostileDocuments) {
    TempDir dir;
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string euros = [] {
        std::string s;
        for (int i = 0; i < 100; ++i)
            s += "\xE2\x82\xAC";
        return s;
    }();
    // Each case is a document with the status and the exact message it must give. The fields after
    // them matter only when the document loads, and their defaults describe one that sets neither
    // views nor a trace history.
    const struct {
        const char* name;
        std::string document;
        int status;
        std::string message;        // the whole of standard error, without the document's name
        std::string firstName = {}; // the first body's name in the log, when it loads
        // The number of views expected in the saved file, not in the document: 65 views and 1000
        // views both end as 64, and the message gives the rest, as in 1000 - 64 = 936.
        int views = 0;
        // The value expected in the saved file. 20000 is what a document gets that does not set
        // the entry; the case of 2147483647 is cut to 1000000 with a message, while -1 is kept as
        // it is and without one.
        int traceHistory = 20000;
    } cases[] = {
        {"65 views", withViews(65), 0,
         "the document holds 65 view windows; only the first 64 were opened (1 left out)", "", 64},
        {"1000 views", withViews(1000), 0,
         "the document holds 1000 view windows; only the first 64 were opened (936 left out)", "",
         64},
        {"250001 bodies",
         [] {
             // The column in the message can be worked out. The first 23 characters of this text
             // bring the first body to column 51. The first 250000 bodies have ids 100 to 250099,
             // whose digits come to 1389300, and 18 more characters each, 5889300 in all. Body
             // 250001 thus starts at column 5889351, and its <dict/>, after the 17 characters of
             // its key, at 5889368. The error points at the first body too many.
             std::string bodies = "<key>Bodies</key><dict>";
             for (int i = 0; i < 250001; ++i)
                 bodies += "<key>" + std::to_string(100 + i) + "</key><dict/>";
             return documentOf(bodies + "</dict>");
         }(),
         1,
         "the document holds more than 250000 bodies, the most a world can have (line 2, column "
         "5889368)"},
        {"10 MB bad integer",
         documentOf("<key>Trace history points</key><integer>" + std::string(10 << 20, '7') +
                    "x</integer>"),
         1,
         "invalid integer \"" + std::string(80, '7') +
             "...\" (10485761 bytes) (line 2, column 59)"},
        {"trace history 2147483647",
         documentOf("<key>Trace history points</key><integer>2147483647</integer>"), 0,
         "a trace history of 2147483647 points is more than the 1000000 allowed; it was set to "
         "1000000",
         "", 0, 1000000},
        {"values not finite, kept",
         documentOf("<key>Gravitational "
                    "constant</key><real>1e999</real><key>Bodies</key><dict><key>100</key>"
                    "<dict><key>Body name</key><string>Earth</string><key>Velocity Y</key>"
                    "<real>nan</real></dict></dict>"),
         0, "the gravitational constant is infinite (inf); 1 other value is not finite either",
         "Earth"},
        {"trace history -1", documentOf("<key>Trace history points</key><integer>-1</integer>"), 0,
         "", "", 0, -1},
        {"binary property list", std::string("bplist00\xD0\x08\0\0\0\0\0\0\x01\x01", 18), 1,
         "a binary property list, which Gravitas does not read; convert it to XML first, for "
         "instance with: plistutil -i FILE -o NEW.nbs -f xml"},
        {"not XML", "\x1B]0;title\x07 just text", 1, "not a property list: the file is not XML"},
        {"escape in a bad real", documentOf("<key>Time step</key><real>\x1B[2J\x1B]0;x\x07</real>"),
         // What XML forbids reads as DEL.
         1, "invalid real \"\\x7F[2J\\x7F]0;x\\x7F\" (line 2, column 48)"},
        {"tab in a name", withName("a\tb"), 0, "", "a\\tb"},
        {"newline in a name", withName("a\nb"), 0, "", "a" + fffd + "b"},
        {"escape in a name", withName("\x1B[31mred"), 0, "", fffd + "[31mred"},
        {"NUL in a name", withName(std::string("a\0b", 3)), 0, "", "a" + fffd + "b"},
        {"invalid UTF-8 in a name",
         withName("a\xFF\xFE"
                  "b"),
         0, "", "a" + fffd + fffd + "b"},
        {"300 bytes of 3-byte characters", withName(euros), 0, "", euros.substr(0, 252)},
    };
    // All cases use the same two paths, so both files are renewed in each round: the document is
    // overwritten, and the earlier save is removed. Without the removal, a save left by one case
    // would make a later case that must write nothing fail.
    const std::string document = dir.file("hostile.nbs");
    const std::string saved = dir.file("saved.nbs");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(document, c.document);
        std::filesystem::remove(saved);
        const CommandOutcome r = run(dir, {"--steps", "3", "--save", saved, document});
        EXPECT_EQ(r.status, c.status);
        // Standard error is compared whole, so a document that loads without a remark must leave
        // it empty, and one with a remark must print exactly that line and no second one.
        EXPECT_EQ(r.err,
                  c.message.empty() ? "" : "gravitas-run: " + document + ": " + c.message + "\n");
        if (c.status != 0) {
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(std::filesystem::exists(saved));
            continue;
        }
        // One line per step, the name as the first body's field.
        EXPECT_EQ(lineCount(r.out), 3);
        if (!c.firstName.empty()) {
            // The elapsed time fills eight characters and a tab, so the name starts at index 9.
            // Comparing one character more than the name includes the tab after it, so a name that
            // goes on too long is caught. The 300 bytes of euro signs, for instance, must end
            // after 252 bytes, which are 84 whole characters of three bytes.
            EXPECT_EQ(r.out.substr(0, r.out.find('\n')).substr(9, c.firstName.size() + 1),
                      c.firstName + "\t");
        }
        // The saved file is read back in three ways: by the project's reader here, then by
        // Python's XML parser and its plistlib. This matters for names with control characters and
        // for values such as infinity, which must be written in a form that other readers take
        // too.
        const PropertyListReadResult file = readPropertyListFile(saved);
        ASSERT_TRUE(succeeded(file.outcome));
        EXPECT_EQ(file.dictionary.find("Views")->asDictionary()->size(), std::size_t(c.views));
        EXPECT_EQ(*file.dictionary.find("Trace history points")->asInteger(), c.traceHistory);
        // Strict parsers accept what was saved.
        const std::string check =
            "python3 -c 'import plistlib, sys, xml.etree.ElementTree as E; "
            "E.parse(sys.argv[1]); plistlib.load(open(sys.argv[1], \"rb\"))' '" +
            saved + "'";
        EXPECT_EQ(std::system(check.c_str()), 0);
    }
}

// The log is complete before the save is tried, so a save that fails at the end costs only the
// saved state. The status is still 1, and the 200 lines must be there both on standard output and
// in a log file.
TEST(GravitasRun, FailedSaveKeepsTheLogLines) {
    TempDir dir;
    const std::string document = kScenarios + "two_body_circular.nbs";
    const std::string expected = readFile(kScenarios + "two_body_circular.expected.tsv");
    // A device that opens but takes nothing: the save fails only when it is written.
    CommandOutcome r = run(dir, {"--steps", "200", "--save", "/dev/full", document});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out == expected);
    EXPECT_EQ(r.err, "gravitas-run: /dev/full: No space left on device\n");

    const std::string log = dir.file("run.log");
    r = run(dir, {"--steps", "200", "--log", log, "--save", "/dev/full", document});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(readFile(log) == expected);
    // The log stands under its own name and nothing else is left, so the failed save has neither
    // withdrawn the log nor left a temporary file in the folder.
    EXPECT_EQ(dir.listing(), "run.log ");
}

// Each target that cannot be written ends the run before its first step, with the error the
// write would give, and leaves every file as it was: a long run never loses its end to a typo.
TEST(GravitasRun, UnwritableTargetsAreRefusedBeforeTheFirstStep) {
    // Root passes permission checks that stop other users, and only root can be expected to mount
    // a file system. Some cases therefore make sense for one kind of user only, and the loop skips
    // those that do not fit the one running the tests.
    enum class Who { Anyone, Root, NotRoot };
    struct Case {
        const char* name;
        Who who;
        // Prepares the folder and returns the command line that runs `run`.
        std::function<std::string(const TempDir&, const std::string& run)> command;
        std::string error; // "DIR" stands for the folder
    };
    // Gives the quoted path of a name in the case's folder, ready to be put into a shell command.
    const auto in = [](const TempDir& dir, const std::string& name) {
        return shellQuoted(dir.file(name));
    };
    const std::vector<Case> cases = {
        {"save to a folder", Who::Anyone,
         [&](const TempDir& dir, const std::string& run) {
             // The log in this case is a target that could be written, and it already has
             // contents. Since the save target is refused, old.log must still read "kept": no
             // target may be emptied before all of them have been checked.
             std::filesystem::create_directory(dir.file("folder"));
             return run + " --log " + in(dir, "old.log") + " --save " + in(dir, "folder");
         },
         "DIR/folder: Is a directory"},
        {"save into a missing folder", Who::Anyone,
         [&](const TempDir& dir, const std::string& run) {
             return run + " --save " + in(dir, "no/such/state.nbs");
         },
         "DIR/no/such/state.nbs: No such file or directory"},
        {"body table under a regular file", Who::Anyone,
         [&](const TempDir& dir, const std::string& run) {
             return run + " --save " + in(dir, "kept.txt") + " --bodies-csv " +
                    in(dir, "kept.txt/bodies.csv");
         },
         "DIR/kept.txt/bodies.csv: Not a directory"},
        // Root may write into any folder: it meets a read-only file system instead.
        {"diagnostics into a folder it may not write", Who::NotRoot,
         [&](const TempDir& dir, const std::string& run) {
             // Mode 0555 lets the folder be listed and entered but not written to. The loop gives
             // it mode 0755 again after the run; in cases without this folder that call fails and
             // changes nothing.
             std::filesystem::create_directory(dir.file("locked"));
             ::chmod(dir.file("locked").c_str(), 0555);
             return run + " --diagnostics " + in(dir, "locked/rows.tsv");
         },
         "DIR/locked/rows.tsv: Permission denied"},
        {"events onto a read-only file system", Who::Root,
         [&](const TempDir& dir, const std::string& run) {
             std::filesystem::create_directory(dir.file("ro"));
             // The mount is made in a mount namespace of its own, so the rest of the system does
             // not see it and it goes away with the process. The inner command is quoted as a
             // whole, on top of the quotes its parts already have, because it passes through two
             // shells.
             return "unshare --mount sh -c " +
                    shellQuoted("mount -t tmpfs -o ro none " + in(dir, "ro") + " && exec " + run +
                                " --events " + in(dir, "ro/events.tsv"));
         },
         "DIR/ro/events.tsv: Read-only file system"},
        {"events to a FIFO without a reader", Who::Anyone,
         [&](const TempDir& dir, const std::string& run) {
             // Opening a FIFO for writing normally waits until someone opens it for reading. As
             // nobody does here, a program that simply opened it would hang and the test with it;
             // the expected error shows that it does not wait.
             EXPECT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
             return run + " --log " + in(dir, "old.log") + " --events " + in(dir, "fifo");
         },
         "DIR/fifo: FIFO has no reader"},
        {"save to a closed descriptor", Who::Anyone,
         [](const TempDir&, const std::string& run) { return run + " --save /dev/fd/9 9>&-"; },
         "/dev/fd/9: Bad file descriptor"},
        {"log to standard input", Who::Anyone,
         [](const TempDir&, const std::string& run) { return run + " --log /dev/stdin"; },
         "/dev/stdin: not open for writing"},
        {"closed standard output", Who::Anyone,
         [](const TempDir&, const std::string& run) { return run + " >&-"; },
         "standard output: Bad file descriptor"},
    };
    // The effective user id is what the system checks for access to files, so it decides which
    // cases can run.
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if ((c.who == Who::Root && !root) || (c.who == Who::NotRoot && root))
            continue;
        TempDir dir;
        const std::string doc = dir.file("doc.nbs");
        // The document is a copy in the case's folder, so the scenario itself is out of reach of
        // the run, and the listing compared below covers the document too.
        std::filesystem::copy_file(kScenarios + "two_body_circular.nbs", doc);
        writeFile(dir.file("kept.txt"), "kept");
        writeFile(dir.file("old.log"), "kept");
        // The run asks for 100000 steps, so a target that was checked only at the end would first
        // fill standard output. The expected count of zero lines shows that the error came before
        // the first step.
        const std::string command =
            c.command(dir, shellQuoted(GRAVITAS_RUN) + " --steps 100000 " + shellQuoted(doc));
        // Taken after the case has prepared its folder, so that the folders and FIFOs it made are
        // part of the comparison, and before the run, so that anything the run adds or removes
        // shows.
        const std::string listing = dir.listing();
        // Braces, so that the case's own redirections of the output come last.
        const CommandOutcome r = runCommand(dir, "{ " + command + "; }");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(lineCount(r.out), 0) << "steps were taken";
        std::string error = c.error;
        if (const std::size_t at = error.find("DIR"); at != std::string::npos)
            error.replace(at, 3, dir.path().string());
        EXPECT_EQ(r.err, "gravitas-run: " + error + "\n");
        EXPECT_EQ(dir.listing(), listing);
        EXPECT_EQ(readFile(dir.file("kept.txt")), "kept");
        EXPECT_EQ(readFile(dir.file("old.log")), "kept");
        ::chmod(dir.file("locked").c_str(), 0755);
    }
}

// Starting from a file that is not a property list shows that the save takes the place of the old
// contents: if any of them were left over, the file would not parse. The listing shows that no
// temporary file stays behind.
TEST(GravitasRun, ExistingSaveTargetIsReplacedWhole) {
    TempDir dir;
    const std::string save = dir.file("state.nbs");
    writeFile(save, "old contents");
    const CommandOutcome r =
        run(dir, {"--steps", "3", "--save", save, kScenarios + "head_on_merge.nbs"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(succeeded(readPropertyListFile(save).outcome));
    EXPECT_EQ(dir.listing(), "state.nbs ");
}

// Wrong command lines give status 2, leave standard output empty and print the usage on standard
// error. The cases cover signs, fractions, empty values, a number too large for 64 bits, an option
// at the end without its value, a value given to a plain switch, and two documents. 257 threads is
// the first count above the limit, as 256 is accepted elsewhere.
TEST(GravitasRun, BadUsageExitsTwoWithTheUsage) {
    TempDir dir;
    const std::string document = kScenarios + "two_body_circular.nbs";
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--steps", "-1", document},
        {"--steps", "1.5", document},
        {"--steps", "abc", document},
        {"--steps", "", document},
        {"--steps", "+3", document},
        {"--steps", "99999999999999999999999", document},
        {document, "--steps"},
        {"--log", "", document},
        {"--diagnostics", "", document},
        {document, "--events"},
        {"--frobnicate", document},
        {"--exact=yes", document},
        {"--threads", "0", document},
        {"--threads", "-2", document},
        {"--threads", "two", document},
        {"--threads", "", document},
        {"--threads", "257", document},
        {"--threads", "40000", document},
        {document, document},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        const CommandOutcome r = run(dir, args);
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_EQ(r.out, "") << joined;
        EXPECT_NE(
            r.err.find("Usage: gravitas-run [--steps N] [--log FILE] [--save FILE] "
                       "[--bodies-csv FILE]\n                    [--diagnostics FILE] "
                       "[--events FILE] [--exact] "
                       "[--threads N]\n                    [--set KEY=VALUE]... [--cases "
                       "TABLE.csv --case K]\n"
                       "                    [--summary FILE] [--elements NAME,...] DOCUMENT.nbs"),
            std::string::npos)
            << joined << ": " << r.err;
    }
}

// A body of a document's "Bodies" entry.
std::string bodyEntry(int id, const std::string& name, double mass, double x, double z, double vy,
                      double vz) {
    std::ostringstream entry;
    // The default of six digits would round the speeds. With 17 significant digits a double is
    // read back exactly, so a speed such as sqrt(1.001 / 4) enters the run as it was computed. The
    // name is put in as it stands and must hold no character that XML treats specially.
    entry.precision(17);
    entry << "<key>" << id << "</key><dict><key>Body name</key><string>" << name
          << "</string><key>Mass</key><real>" << mass
          << "</real><key>Radius</key><real>0.01</real><key>Position X</key><real>" << x
          << "</real><key>Position Z</key><real>" << z << "</real><key>Velocity Y</key><real>" << vy
          << "</real><key>Velocity Z</key><real>" << vz << "</real></dict>";
    return entry.str();
}

// A document of G = 1 and these bodies.
std::string withBodies(const std::string& bodies) {
    return documentOf("<key>Gravitational constant</key><real>1</real>"
                      "<key>Time step</key><real>0.001</real><key>Bodies</key><dict>" +
                      bodies + "</dict>");
}

// The elements follow the diagnostics' own columns, nine a body in the order named, each about
// the heaviest other body, the angles in degrees: a planet on a circular orbit of radius 4 (its
// name with a comma, quoted), and a probe leaving the star straight up (in a document of its
// own, where every pull is along its line), whose angles are "radial" and whose period and
// apoapsis are "unbound".
TEST(GravitasRun, ElementsColumnsOfNamedBodies) {
    TempDir dir;
    const std::string document = dir.file("orbits.nbs");
    // The planet's speed is that of a circular orbit about both masses: sqrt(G * (1 + 0.001) / 4),
    // about 0.50025. The two bodies named "Twin" lie 50 and 60 below the star, where their pull is
    // too weak to spoil the tolerance of 1e-6; their shared name serves the refused cases further
    // down.
    writeFile(document,
              withBodies(bodyEntry(100, "Star", 1, 0, 0, 0, 0) +
                         bodyEntry(101, "Planet, b", 0.001, 4, 0, std::sqrt(1.001 / 4), 0) +
                         bodyEntry(102, "Twin", 0.001, 0, -50, 0, 0) +
                         bodyEntry(103, "Twin", 0.001, 0, -60, 0, 0)));
    const std::string radial = dir.file("radial.nbs");
    // The probe starts at height 100 with speed 1, straight away from the star. Its v * v is 1,
    // while 2 * 1.001 / 100 is about 0.02, so it is far above escape speed. That makes the
    // semi-major axis negative, about -1.001 / 0.98 = -1.02, and leaves no period and no apoapsis.
    writeFile(radial, withBodies(bodyEntry(100, "Star", 1, 0, 0, 0, 0) +
                                 bodyEntry(101, "Probe", 0.001, 0, 100, 0, 1)));
    const std::string diagnostics = dir.file("rows.tsv");
    const std::string radialDiagnostics = dir.file("radial.tsv");
    // The name with a comma stands in double quotes within the argument, as in a CSV row; without
    // them the comma would separate two names. The order given here is the order of the columns
    // checked below.
    const CommandOutcome r = run(dir, {"--steps", "2", "--diagnostics", diagnostics, "--elements",
                                       "\"Planet, b\",Star", document});
    ASSERT_EQ(r.status, 0) << r.err;
    const CommandOutcome rr = run(
        dir, {"--steps", "2", "--diagnostics", radialDiagnostics, "--elements", "Probe", radial});
    ASSERT_EQ(rr.status, 0) << rr.err;
    // The header has 15 columns of its own and 2 * 9 for the two bodies. The slice [-18:-9] is the
    // planet's nine and the last nine are the star's. The expected period is 2 * pi * sqrt(4 ** 3
    // / 1.001), written as 2 * pi * 8 / sqrt(1.001), about 50.24.
    const CommandOutcome python = shell(
        dir,
        "python3 -c \"import csv, math, sys\n"
        "rows = list(csv.reader(open(sys.argv[1], newline=''), delimiter='\\t'))\n"
        "columns = ['semi-major axis', 'eccentricity', 'inclination',\n"
        "           'longitude of ascending node', 'argument of periapsis', 'true anomaly',\n"
        "           'period', 'periapsis', 'apoapsis']\n"
        "assert rows[0][:2] == ['elapsed time', 'kinetic energy'] and len(rows[0]) == 15 + 18\n"
        "assert rows[0][-18:] == ['Planet, b ' + c for c in columns] + [\n"
        "    'Star ' + c for c in columns], rows[0]\n"
        "assert len(rows) == 3 and all(len(r) == len(rows[0]) for r in rows)\n"
        "planet = dict(zip(columns, rows[-1][-18:-9]))\n"
        "near = lambda key, want, within: abs(float(planet[key]) - want) < within\n"
        "assert near('semi-major axis', 4, 1e-6), planet\n"
        "assert near('eccentricity', 0, 1e-6), planet\n"
        "assert near('inclination', 0, 1e-6), planet\n"
        "assert near('period', 2 * math.pi * 8 / math.sqrt(1.001), 1e-4), planet\n"
        "probe = list(csv.DictReader(open(sys.argv[2], newline=''), delimiter='\\t'))[-1]\n"
        "probe = {c: probe['Probe ' + c] for c in columns}\n"
        "assert [probe[c] for c in columns[2:7]] == ['radial'] * 4 + ['unbound'], probe\n"
        "assert probe['apoapsis'] == 'unbound' and float(probe['eccentricity']) == 1, probe\n"
        "assert float(probe['semi-major axis']) < 0 and float(probe['periapsis']) == 0, probe\n"
        "\" " +
            shellQuoted(diagnostics) + " " + shellQuoted(radialDiagnostics));
    EXPECT_EQ(python.status, 0) << python.err;

    // Names that are no body's, or several bodies', are bad usage that writes nothing.
    const struct {
        std::string names, message;
    } refused[] = {
        {"Moon", "--elements: no body is named \"Moon\""},
        {"Planet", "--elements: no body is named \"Planet\""},
        {"Twin", "--elements: 2 bodies are named \"Twin\""},
        {"Star,Twin,Star", "--elements: 2 bodies are named \"Twin\""},
        {"Star,\"Planet, b\",Star", "--elements: \"Star\" is named twice"},
        {"Star,", "--elements: an empty name in \"Star,\""},
        {"\"Planet, b", "--elements: a quoted name in \"\"Planet, b\" has no closing quote"},
        {"\"Planet, b\"x",
         "--elements: a quoted name in \"\"Planet, b\"x\" goes on after its quote"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.names);
        // The run above has written this file, and so it is removed first. Otherwise the check
        // that a refused run creates no table could not tell an old file from a new one.
        std::filesystem::remove(diagnostics);
        const CommandOutcome bad =
            run(dir, {"--diagnostics", diagnostics, "--elements", c.names, document});
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_NE(bad.err.find("gravitas-run: " + c.message + "\n"), std::string::npos) << bad.err;
        EXPECT_FALSE(std::filesystem::exists(diagnostics));
    }
    // The elements are columns of the diagnostics table, so asking for them without that table is
    // bad usage and not a request that is silently dropped.
    const CommandOutcome alone = run(dir, {"--elements", "Star", document});
    EXPECT_EQ(alone.status, 2);
    EXPECT_NE(alone.err.find("--elements goes with --diagnostics"), std::string::npos);
}

// In a document with units, every table the run writes names them in its header.
TEST(GravitasRun, TablesOfADocumentWithUnitsNameThem) {
    TempDir dir;
    const std::string document = dir.file("au.nbs");
    writeFile(
        document,
        documentOf("<key>Gravitational constant</key><real>1</real>"
                   "<key>Time step</key><real>0.001</real>"
                   "<key>Unit system</key><string>Astronomical</string><key>Bodies</key><dict>" +
                   bodyEntry(100, "Sun", 1, 0, 0, 0, 0) +
                   bodyEntry(101, "Earth", 0.001, 1, 0, 1, 0) + "</dict>"));
    const std::string diagnostics = dir.file("rows.tsv"), events = dir.file("events.tsv"),
                      bodies = dir.file("bodies.csv"), summary = dir.file("summary.csv");
    const CommandOutcome r =
        run(dir, {"--steps", "1", "--diagnostics", diagnostics, "--elements", "Earth", "--events",
                  events, "--bodies-csv", bodies, "--summary", summary, document});
    ASSERT_EQ(r.status, 0) << r.err;
    // Cuts the text at the first carriage return or line feed, so the same helper serves tables
    // whose lines end in either style. A file without a line end is returned whole.
    const auto header = [](const std::string& path) {
        const std::string text = readFile(path);
        return text.substr(0, text.find_first_of("\r\n"));
    };
    // The unit of energy is mass times speed squared: solar masses, shown with the sun sign
    // U+2609, times au squared per day squared. The same text must follow each of the three
    // energies, while a pure number such as the eccentricity has no unit after its name.
    const std::string energy = "M\u2609 au\u00b2/d\u00b2";
    EXPECT_EQ(header(diagnostics).substr(0, header(diagnostics).find("\tenergy drift")),
              "elapsed time (d)\tkinetic energy (" + energy + ")\tpotential energy (" + energy +
                  ")\ttotal energy (" + energy + ")");
    EXPECT_NE(header(diagnostics)
                  .find("\tEarth semi-major axis (au)\tEarth eccentricity\tEarth inclination\t"),
              std::string::npos)
        << header(diagnostics);
    EXPECT_TRUE(header(diagnostics)
                    .ends_with("\tEarth period (d)\tEarth periapsis (au)\t"
                               "Earth apoapsis (au)"))
        << header(diagnostics);
    EXPECT_TRUE(header(events).starts_with("elapsed time (d)\toutcome\t")) << header(events);
    EXPECT_TRUE(header(bodies).starts_with("name,mass (M\u2609),radius (au),")) << header(bodies);
    EXPECT_NE(header(summary).find(",elapsed time (d),bodies,"), std::string::npos)
        << header(summary);
}

// A body merged into another has no elements from then on.
TEST(GravitasRun, ElementsOfAMergedBodyAreUndefined) {
    TempDir dir;
    const std::string diagnostics = dir.file("rows.tsv");
    const CommandOutcome r = run(dir, {"--steps", "200", "--diagnostics", diagnostics, "--elements",
                                       "Bullet", kScenarios + "head_on_merge.nbs"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string rows = readFile(diagnostics);
    // The text ends in a line feed at size() - 1, so the search for the one before it starts at
    // size() - 2. The character after the match begins the last row.
    const std::string last = rows.substr(rows.rfind('\n', rows.size() - 2) + 1);
    std::string undefined;
    // A body has nine element columns, and Bullet is the only body asked for, so the last row must
    // end in nine fields that read "undefined".
    for (int i = 0; i < 9; ++i)
        undefined += "\tundefined";
    EXPECT_TRUE(last.ends_with(undefined + "\n")) << last;
    // Before the merge it has an orbit about the heaviest other body.
    const std::size_t first = rows.find('\n') + 1;
    EXPECT_EQ(rows.substr(first, rows.find('\n', first) - first).find("undefined"),
              std::string::npos);
}

// Help goes to standard output with status 0, unlike the usage printed for an error. It also wins
// over the rest of the line: in the last case x.nbs does not exist, yet no message about it
// appears.
TEST(GravitasRun, HelpPrintsTheUsage) {
    TempDir dir;
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                             std::vector<std::string>{"--steps", "5", "--help", "x.nbs"}}) {
        const CommandOutcome r = run(dir, args);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_EQ(
            r.out.rfind("Usage: gravitas-run [--steps N] [--log FILE] [--save FILE] "
                        "[--bodies-csv FILE]\n                    [--diagnostics FILE] "
                        "[--events FILE] [--exact] "
                        "[--threads N]\n                    [--set KEY=VALUE]... [--cases "
                        "TABLE.csv --case K]\n"
                        "                    [--summary FILE] [--elements NAME,...] DOCUMENT.nbs\n",
                        0),
            0u)
            << args[0];
        EXPECT_NE(r.out.find("--version"), std::string::npos) << args[0];
        EXPECT_EQ(r.err, "") << args[0];
    }
}

// GRAVITAS_VERSION must be a string literal, as it is joined to the text around it at compile
// time. The second case names a document that does not exist, and the empty standard error shows
// that it is not opened.
TEST(GravitasRun, VersionPrintsTheProjectVersion) {
    TempDir dir;
    for (const auto& args : {std::vector<std::string>{"--version"},
                             std::vector<std::string>{"--version", "no/such/document.nbs"}}) {
        const CommandOutcome r = run(dir, args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "gravitas-run " GRAVITAS_VERSION "\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST(GravitasRun, DocumentNamesMayLookLikeOptionsAfterTheSeparator) {
    TempDir dir;
    const std::string document = dir.file("-odd.nbs");
    std::filesystem::copy_file(kScenarios + "two_body_circular.nbs", document);
    const CommandOutcome r = run(dir, {"--steps", "2", "--", document});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.out), 2);
}

TEST(GravitasRun, OutputsNeverHarmWhatTheyName) {
    const std::string scenario = kScenarios + "two_body_circular.nbs";
    const std::string expected = readFile(kScenarios + "two_body_circular.expected.tsv");
    const std::string original = readFile(scenario);
    // Inside this test the name run is this command prefix and hides the helper function of the
    // same name. The cases need pipes and redirections of their own, so they go through shell, and
    // the text can be put together with whatever the case adds.
    const std::string run = shellQuoted(GRAVITAS_RUN) + " --steps 200";
    struct Case {
        const char* name;
        // Set for cases that only root can prepare, such as creating a device node. They are
        // skipped for other users.
        bool needsRoot;
        // Prepares the folder (which holds doc.nbs) and returns the command line.
        std::function<std::string(const TempDir&, const std::string& doc)> command;
        int status;
        std::string error; // "DIR" stands for the folder
        // May be empty, for cases where the general checks are enough; the loop tests it before
        // calling it.
        std::function<void(const TempDir&)> check;
    };
    const std::vector<Case> cases = {
        {"log to /dev/stdout through a pipe", false,
         [&](const TempDir& dir, const std::string& doc) {
             return run + " --log /dev/stdout " + doc + " | cat >" + shellQuoted(dir.file("piped"));
         },
         0, "", [&](const TempDir& dir) { EXPECT_TRUE(readFile(dir.file("piped")) == expected); }},
        {"log to /dev/stdout appended to a file", false,
         [&](const TempDir& dir, const std::string& doc) {
             // The shell opens the file for appending and passes it on. The log has to go through
             // that open descriptor: replacing or emptying the file behind the name would lose the
             // line "kept".
             writeFile(dir.file("out.log"), "kept\n");
             return run + " --log /dev/stdout " + doc + " >>" + shellQuoted(dir.file("out.log"));
         },
         0, "",
         [&](const TempDir& dir) {
             EXPECT_TRUE(readFile(dir.file("out.log")) == "kept\n" + expected);
         }},
        {"log to /dev/stdin read from a file", false,
         [&](const TempDir& dir, const std::string& doc) {
             writeFile(dir.file("input"), "kept");
             return run + " --log /dev/stdin " + doc + " <" + shellQuoted(dir.file("input"));
         },
         1, "/dev/stdin: not open for writing",
         [](const TempDir& dir) { EXPECT_EQ(readFile(dir.file("input")), "kept"); }},
        {"log into the document", false,
         [&](const TempDir&, const std::string& doc) { return run + " --log " + doc + " " + doc; },
         1, "DIR/doc.nbs: the log would write into the document being run", nullptr},
        {"log into the document through a link", false,
         [&](const TempDir& dir, const std::string& doc) {
             // The link has a different name from the document but leads to the same file, so
             // comparing the names as text would not notice the clash.
             std::filesystem::create_symlink("doc.nbs", dir.file("link.nbs"));
             return run + " --log " + shellQuoted(dir.file("link.nbs")) + " " + doc;
         },
         1, "DIR/link.nbs: the log would write into the document being run", nullptr},
        {"standard output appended to the document", false,
         [&](const TempDir&, const std::string& doc) { return run + " " + doc + " >>" + doc; }, 1,
         "standard output: the log would write into the document being run", nullptr},
        {"diagnostics into the document", false,
         [&](const TempDir&, const std::string& doc) {
             return run + " --diagnostics " + doc + " " + doc + " >/dev/null";
         },
         1, "DIR/doc.nbs: the diagnostics would write into the document being run", nullptr},
        {"events and the body table naming one file", false,
         [&](const TempDir& dir, const std::string& doc) {
             return run + " --bodies-csv " + shellQuoted(dir.file("out")) + " --events " +
                    shellQuoted(dir.file("out")) + " " + doc + " >/dev/null";
         },
         1, "DIR/out: the collision events and the body table would be the same file", nullptr},
        {"log and save naming one new file", false,
         [&](const TempDir& dir, const std::string& doc) {
             // The two options spell one file in two ways, out.txt and ./out.txt. The file does
             // not exist yet, so there is no inode to compare, and the clash must be found from
             // the folder and the name.
             return "cd " + shellQuoted(dir.path().string()) + " && " + run +
                    " --log out.txt --save ./out.txt " + doc;
         },
         1, "./out.txt: the saved state and the log would be the same file",
         [](const TempDir& dir) { EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt"))); }},
        {"log and save naming one file through a link", false,
         [&](const TempDir& dir, const std::string& doc) {
             writeFile(dir.file("state.nbs"), "kept");
             std::filesystem::create_symlink("state.nbs", dir.file("link.nbs"));
             return run + " --log " + shellQuoted(dir.file("link.nbs")) + " --save " +
                    shellQuoted(dir.file("state.nbs")) + " " + doc;
         },
         1, "DIR/state.nbs: the saved state and the log would be the same file",
         [](const TempDir& dir) { EXPECT_EQ(readFile(dir.file("state.nbs")), "kept"); }},
        {"save onto the document", false,
         [&](const TempDir&, const std::string& doc) {
             // Saving onto the document is allowed, unlike logging into it. The document has been
             // read in full before the state is saved, and the check wants a complete property
             // list with changed contents in its place.
             return run + " --save " + doc + " " + doc + " >/dev/null";
         },
         0, "",
         [&](const TempDir& dir) {
             const std::string saved = readFile(dir.file("doc.nbs"));
             EXPECT_NE(saved, original);
             EXPECT_TRUE(succeeded(readPropertyListFile(dir.file("doc.nbs")).outcome));
         }},
        {"save to a folder with a slash", false,
         [&](const TempDir& dir, const std::string& doc) {
             std::filesystem::create_directory(dir.file("folder"));
             // The redirection would create this file in any case. Making it before the listing is
             // taken keeps it from looking like something the run has added.
             writeFile(dir.file("log"), "");
             return run + " --save " + shellQuoted(dir.file("folder/")) + " " + doc + " >" +
                    shellQuoted(dir.file("log"));
         },
         1, "DIR/folder/: Is a directory",
         [&](const TempDir& dir) { EXPECT_EQ(readFile(dir.file("log")), ""); }},
        {"log to a FIFO without a reader", false,
         [&](const TempDir& dir, const std::string& doc) {
             EXPECT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
             return run + " --log " + shellQuoted(dir.file("fifo")) + " " + doc;
         },
         1, "DIR/fifo: FIFO has no reader", nullptr},
        {"log to a character device", true,
         [&](const TempDir& dir, const std::string& doc) {
             // Creates a node with the device numbers that /dev/null has on Linux. The run may
             // write into it but must not put a regular file in its place, which is why the check
             // looks at the file's type afterwards.
             EXPECT_EQ(::mknod(dir.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
             return run + " --log " + shellQuoted(dir.file("null")) + " " + doc;
         },
         0, "",
         [](const TempDir& dir) {
             struct stat info {};
             ASSERT_EQ(::stat(dir.file("null").c_str(), &info), 0);
             EXPECT_TRUE(S_ISCHR(info.st_mode));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        TempDir dir;
        const std::string doc = dir.file("doc.nbs");
        writeFile(doc, original);
        // The order matters: the command is built first, because building it also creates the
        // case's files. Only then are the listing and the inode taken, so they describe the folder
        // just before the run.
        const std::string command = c.command(dir, shellQuoted(doc));
        const std::string listing = dir.listing();
        const ino_t documentInode = inodeOf(doc);
        const CommandOutcome r = shell(dir, command);
        EXPECT_EQ(r.status, c.status) << r.err;
        std::string error = c.error;
        if (const std::size_t at = error.find("DIR"); at != std::string::npos)
            error.replace(at, 3, dir.path().string());
        EXPECT_EQ(r.err, error.empty() ? "" : "gravitas-run: " + error + "\n");
        if (c.status != 0) {
            EXPECT_EQ(dir.listing(), listing);
            // Equal contents alone would not show that the document was left alone, since a copy
            // written in its place has the same bytes. The unchanged inode shows that it is still
            // the same file.
            EXPECT_EQ(inodeOf(doc), documentInode);
            EXPECT_TRUE(readFile(doc) == original);
        }
        if (c.check)
            c.check(dir);
    }
}

TEST(GravitasRun, LogIntoAFifoReachesItsReader) {
    // The reader is opened before the run starts, because the program refuses a FIFO without a
    // reader. The data is read only after the program has ended, which works because the FIFO
    // keeps it while the reader holds it open.
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader that does not wait for the writer; ten lines fit into the FIFO's buffer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const CommandOutcome r =
        run(dir, {"--steps", "10", "--log", fifo, kScenarios + "two_body_circular.nbs"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string received;
    char buffer[4096];
    // With the writer gone, read first returns what is stored and then 0, the end of the data,
    // which ends the loop. A failed read gives -1 and ends it too, and the comparison below then
    // shows what is missing.
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
        received.append(buffer, static_cast<std::size_t>(n));
    ::close(reader);
    const std::string expected = readFile(kScenarios + "two_body_circular.expected.tsv");
    std::size_t tenLines = 0;
    // Each round moves just past the next line feed, so after ten rounds tenLines is the length of
    // the first ten lines, including their line feeds.
    for (int i = 0; i < 10; ++i)
        tenLines = expected.find('\n', tenLines) + 1;
    EXPECT_EQ(received, expected.substr(0, tenLines));
}

// The check before the first step opens an output FIFO and holds it: closing it there would show
// the reader the end of its data long before the events are written.
TEST(GravitasRun, AnOutputFifoKeepsItsReaderDuringTheRun) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    int log[2];
    // Both ends close themselves on exec, so the program does not hold a stray copy of the pipe.
    // The copy that dup2 makes as standard output does not carry this flag and stays open.
    ASSERT_EQ(::pipe2(log, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(log[1], STDOUT_FILENO);
        // The child turns into the program, so its process id is the one to signal later. If the
        // exec fails, _exit ends the child at once, without running the rest of the tests a second
        // time.
        const std::string document = kScenarios + "two_body_circular.nbs";
        ::execl(GRAVITAS_RUN, GRAVITAS_RUN, "--steps", "100000000", "--events", fifo.c_str(),
                document.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(log[1]);
    // The first log line: the checks are done and the run is stepping.
    char c = 0;
    // Reads one byte at a time up to the end of the first line. If the program ends early, read
    // returns 0, because the parent has closed its own copy of the writing end; c then holds no
    // line feed and the check below fails instead of waiting.
    while (::read(log[0], &c, 1) == 1 && c != '\n') {
    }
    EXPECT_EQ(c, '\n');
    // A timeout of 0 asks for the state at this moment. poll reports a hangup even when only
    // POLLIN is asked for, so a result of 0 means both that no data has come and that the program
    // still holds the writing end.
    pollfd events{reader, POLLIN, 0};
    EXPECT_EQ(::poll(&events, 1, 0), 0) << "the reader saw " << events.revents;
    ::kill(child, SIGTERM);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    ::close(log[0]);
    ::close(reader);
}

// Starts gravitas-run on a long run logging into `log`, optionally where /proc is hidden so that
// the log's temporary file has a name; `signal` once it writes there must leave nothing behind.
void expectSignalLeavesNoTemporary(const TempDir& dir, bool hideProc, int signal) {
    const std::string log = dir.file("run.log");
    const std::string document = kScenarios + "two_body_circular.nbs";
    // The exec makes the program take over the shell's process, and unshare likewise turns into
    // the shell. The signal sent to the child's id therefore reaches the program itself and not a
    // shell in front of it.
    const std::string runner = std::string(hideProc ? "mount -t tmpfs none /proc && " : "") +
                               "exec " + shellQuoted(GRAVITAS_RUN) + " --steps 100000000 --log " +
                               shellQuoted(log) + " " + shellQuoted(document);
    std::vector<std::string> args = {"/bin/sh", "-c", runner};
    if (hideProc)
        args.insert(args.begin(), {"unshare", "--mount"});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGQUIT normally writes a core file. A limit of zero, which stays in force across exec,
        // prevents that.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        // execvp needs a list of pointers that ends in null. The pointers lead into the strings of
        // args, which are not changed any more and live until the process is replaced.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // Wait until the runner holds a file in the folder open: its log's temporary file.
    int status = 0;
    // Sending the signal earlier could hit the program before it has a temporary file, and the
    // test would then pass without testing anything. A failed ASSERT leaves only this helper, not
    // the test that called it.
    ASSERT_TRUE(waitUntilChildWritesIn(child, dir.path().string(), status))
        << "the runner never wrote its log";
    if (hideProc) {
        EXPECT_NE(dir.listing().find(".run.log.tmp-"), std::string::npos) << dir.listing();
    }
    ASSERT_EQ(::kill(child, signal), 0);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The program must die of the signal itself and not exit with a status of its own, so that
    // whoever started it, such as a shell, can see what ended it.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // The listing must be quite empty: the temporary file is gone, and run.log has not appeared
    // either, so an interrupted log does not show up under its final name.
    EXPECT_EQ(dir.listing(), "");
}

// Being root is not enough for the second part, since a container may still refuse a new mount
// namespace. The trial call of unshare finds that out, and without it only the nameless temporary
// file is tested.
TEST(GravitasRun, EndingSignalsDuringALongLogLeaveNoTemporary) {
    {
        SCOPED_TRACE("nameless temporary");
        TempDir dir;
        expectSignalLeavesNoTemporary(dir, false, SIGTERM);
    }
    // Where /proc can be hidden (root), the temporary file has a name the runner must remove,
    // on a closed terminal and a quit as on an interrupt and a termination.
    if (::geteuid() == 0 && std::system("unshare --mount true 2>/dev/null") == 0) {
        for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
            SCOPED_TRACE(std::string("named temporary, ") + strsignal(signal));
            TempDir dir;
            expectSignalLeavesNoTemporary(dir, true, signal);
        }
    }
}

} // namespace

TEST(GravitasRun, GenerateWritesTheSameDocumentForTheSameSeed) {
    TempDir dir;
    // The size, mass and gravitational constant are the same in each call, so two outputs can
    // differ only through the seed. The document records the number of bodies, the seed and the
    // constant in a text entry, which is looked for below.
    const auto generate = [&](const std::string& seed, const std::string& out) {
        return run(dir, {"--generate", "plummer", "--bodies", "200", "--seed", seed, "--out",
                         dir.file(out), "--size", "2", "--mass", "3", "--gravitational-constant",
                         "0.5"});
    };
    ASSERT_EQ(generate("7", "a.nbs").status, 0);
    ASSERT_EQ(generate("7", "b.nbs").status, 0);
    ASSERT_EQ(generate("8", "c.nbs").status, 0);
    const std::string a = readFile(dir.file("a.nbs"));
    EXPECT_EQ(readFile(dir.file("b.nbs")), a);
    EXPECT_NE(readFile(dir.file("c.nbs")), a);
    EXPECT_NE(a.find("<string>Plummer cluster: 200 bodies, seed 7 (G = 0.5)</string>"),
              std::string::npos);
    // The document runs.
    const CommandOutcome ran = run(dir, {"--steps", "2", dir.file("a.nbs")});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(lineCount(ran.out), 2);
}

// The options of a run and those of --generate exclude each other, and the cases check both
// directions. Mistakes on the command line give 2, while settings that cannot be carried out and
// files that cannot be written give 1.
TEST(GravitasRun, GenerateUsageErrorsExitTwoAndWriteNothing) {
    TempDir dir;
    const std::string out = dir.file("out.nbs");
    const std::string document = kScenarios + "two_body_circular.nbs";
    // The two wrong body counts meet different checks. 250001 is refused when the option is read,
    // and the message quotes it, while 0 is a valid whole number there and is refused afterwards
    // by the range from 2 to 250000.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--generate", "blob", "--out", out},
         "--generate needs plummer, disc, ring, swarm or "
         "collision, not \"blob\""},
        {{"--generate", "disc"}, "--generate needs --out FILE"},
        {{"--generate", "disc", "--out", out, document}, "--generate takes no document"},
        {{"--generate", "disc", "--out", out, "--steps", "3"},
         "--generate takes no options of a run such as --steps"},
        {{"--bodies", "5", document}, "--bodies goes with --generate"},
        {{"--seed", "5", "--out", out}, "--seed goes with --generate"},
        {{"--generate", "disc", "--out", out, "--bodies", "0"},
         "the number of bodies must be from 2 to 250000"},
        {{"--generate", "disc", "--out", out, "--bodies", "250001"},
         "--bodies needs a whole number up to 250000, not \"250001\""},
        {{"--generate", "disc", "--out", out, "--seed", "-1"},
         "--seed needs a whole number from 0 up, not \"-1\""},
        {{"--generate", "swarm", "--out", out, "--size", "nan"},
         "--size needs a finite number, not \"nan\""},
        {{"--generate", "swarm", "--out", out, "--mass", "1kg"},
         "--mass needs a finite number, not \"1kg\""},
        {{"--generate", "swarm", "--out", out, "--gravitational-constant", "-1"},
         "the gravitational constant must be above 0 and at most 1e+30"},
        {{"--generate", "swarm", "--out", out, "--radius", "0"},
         "the radius must be above 0 and at most 1e+30"},
        {{"--generate", "swarm", "--out", ""}, "option --out needs a file name"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        const CommandOutcome r = run(dir, c.args);
        EXPECT_EQ(r.status, 2) << joined;
        // The text searched for goes on to the line feed and the word "Usage:", so the message
        // must end exactly where the case says, with the usage right after it.
        EXPECT_NE(r.err.find(std::string("gravitas-run: ") + c.error + "\nUsage:"),
                  std::string::npos)
            << joined << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << joined;
    }
    // Bodies that cannot be placed are a failure of the settings, not of a file.
    const CommandOutcome crowded =
        run(dir, {"--generate", "ring", "--out", out, "--radius", "0.5"});
    EXPECT_EQ(crowded.status, 1);
    EXPECT_NE(crowded.err.find("do not fit without touching"), std::string::npos) << crowded.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    // An output that cannot be written is refused before anything is made.
    const CommandOutcome unwritable =
        run(dir, {"--generate", "ring", "--out", dir.file("no/such/folder/out.nbs")});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("no/such/folder/out.nbs"), std::string::npos) << unwritable.err;
}
