// gravitas-run in a sweep: values set without editing the document (--set, --cases), outputs
// named by case, the summary of a case and the joining of summaries (--collect).

#include "DocumentFormat.h"
#include "LoadedDocument.h"
#include "ShellCommand.h"
#include "TempDir.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>

using namespace gravitas;

namespace {

// Each argument is quoted on its own, so that brackets, braces, spaces and quotes, as in body["a
// ""b"""].Mass=4, reach the program as one unchanged argument instead of being split or expanded
// by the shell.
CommandOutcome run(const TempDir& dir, const std::vector<std::string>& args) {
    std::string command = shellQuoted(GRAVITAS_RUN);
    for (const std::string& a : args)
        command += " " + shellQuoted(a);
    return runCommand(dir, command);
}

// Without a line end find gives npos and substr returns the whole text, so empty input stays
// empty. Tests use this where they pin just the message; where nothing may follow it they compare
// the complete error text instead.
std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Bodies whose names need quoting: a doubled quote, the characters of the key's own syntax, a
// name two bodies have.
std::string writeFixture(const TempDir& dir, const std::string& name = "fixture.nbs") {
    World world;
    // Other tests read these values back where a table field is empty: G stays 1, and two steps at
    // the document's step of 0.01 end at an elapsed time of 0.02.
    world.gravitationalConstant = 1.0;
    world.timeStep = 0.01;
    // The order counts. The tests address these five bodies by the ids 100 to 104 in this order,
    // so body 101 is a "b", body 102 is x=y]." and 103 and 104 are the twins. Add a new body at
    // the end, or the ids in the tests shift.
    const char* names[] = {"Earth", "a \"b\"", "x=y].\"", "Twin", "Twin"};
    double x = 0.0;
    for (const char* bodyName : names) {
        Body& body = *world.createBody();
        std::strcpy(body.name, bodyName);
        body.mass = 1.0;
        body.radius = 0.01;
        body.position = {x, 0.0, 0.0};
        x += 10.0;
    }
    const std::string path = dir.file(name);
    // EXPECT and not ASSERT, because ASSERT returns from the function without a value and so
    // compiles only in a void function. After a failed write the failure is recorded and the path
    // is still returned.
    EXPECT_TRUE(writeDocumentFile(path, world, {}, DocumentSections{}).ok());
    return path;
}

// Walks the list from its first node and returns null if no body has the id. The callers
// dereference the result at once, so they must ask for an id that the world holds. The pointer
// belongs to the world and must not outlive it.
const Body* bodyWithId(const World& world, int id) {
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (bodyAt(n)->bodyId == id)
            return bodyAt(n);
    return nullptr;
}

// Runs no step with the overrides and loads the saved result.
struct Applied {
    CommandOutcome outcome;
    // Filled only when the run exits 0; after any other status it is still a default world, so
    // look at outcome first.
    World world;
};
void applyAndLoad(const TempDir& dir, const std::string& document,
                  const std::vector<std::string>& args, Applied& applied) {
    const std::string saved = dir.file("saved.nbs");
    // The cases of one test share the folder and this file name. Without the removal a run that
    // exits 0 but saves nothing would pass with the document of the case before it.
    std::filesystem::remove(saved);
    std::vector<std::string> all = {"--steps", "0", "--save", saved};
    // The document goes last, after the caller's options, which keep their order; the order
    // matters for repeated --set options.
    all.insert(all.end(), args.begin(), args.end());
    all.push_back(document);
    applied.outcome = run(dir, all);
    if (applied.outcome.status == 0) {
        EXPECT_TRUE(loadDocumentAndViews(saved, applied.world).outcome.ok());
    }
}

// The tails of two error messages, which the tests put behind "KEY: ". The first answers a key
// that is no simulation key and does not address a body, the second a body key whose selector is
// malformed. They must match the program's text to the letter, so a new simulation key has to be
// added here too.
constexpr const char* kSimulationKeys =
    "not a simulation key (Time step, Adaptive time stepping, Gravitational constant, Collision "
    "model, Coefficient of restitution, Milliseconds per update, World name, Trace history "
    "points) nor body[ID].KEY or body[\"NAME\"].KEY";
constexpr const char* kBodySelector = "a body is named body[ID] or body[\"NAME\"], a quote in the "
                                      "name doubled, and followed by .KEY";

} // namespace

// Each case becomes a run of zero steps, and its check reads the document that the run saved. A
// value therefore has to survive both the override and the saving: 12.9 trace points, for
// instance, must come back as 12.
TEST(GravitasRunSweep, SetTakesEveryKindOfKeyAndBodyByIdOrQuotedName) {
    TempDir dir;
    const std::string document = writeFixture(dir);
    const struct {
        const char* name;
        // Given to the program as one --set option each, in this order. An entry is the text after
        // --set, so the key for the name a "b" reads body["a ""b"""].Mass once the C++ escapes are
        // gone.
        std::vector<std::string> sets;
        std::function<void(const World&)> check;
        std::string message = {}; // a notice on standard error, if any
    } cases[] = {
        {"a real",
         {"Gravitational constant=2.5"},
         [](const World& w) { EXPECT_EQ(w.gravitationalConstant, 2.5); }},
        {"a body by id",
         {"body[100].Mass=3"},
         [](const World& w) { EXPECT_EQ(bodyWithId(w, 100)->mass, 3.0); }},
        {"a name with doubled quotes",
         {"body[\"a \"\"b\"\"\"].Mass=4"},
         [](const World& w) { EXPECT_EQ(bodyWithId(w, 101)->mass, 4.0); }},
        {"a name with = ] . and a quote",
         {"body[\"x=y].\"\"\"].Radius=5e-1"},
         [](const World& w) { EXPECT_EQ(bodyWithId(w, 102)->radius, 0.5); }},
        {"an integer, truncated as a document's",
         {"Trace history points=12.9"},
         [](const World& w) { EXPECT_EQ(w.traceHistoryPoints, 12); }},
        {"an integer beyond the limit, with the document's notice",
         {"Trace history points=2e6"},
         [](const World& w) { EXPECT_EQ(w.traceHistoryPoints, 1000000); },
         "gravitas-run: DOC: a trace history of 2000000 points is more than the 1000000 "
         "allowed; it was set to 1000000"},
        {"switches",
         {"Adaptive time stepping=yes", "Collision model=0", "body[103].Show vectors=TRUE"},
         [](const World& w) {
             // The three switches are written yes, 0 and TRUE, which covers a word, a digit and
             // capital letters. A collision model of 0 means that bodies do not merge.
             EXPECT_TRUE(w.adaptiveTimeStepping);
             EXPECT_FALSE(w.mergeOnCollision);
             EXPECT_TRUE(bodyWithId(w, 103)->showVectors);
         }},
        {"a value holding =",
         {"World name=a=b"},
         [](const World& w) { EXPECT_STREQ(w.name, "a=b"); }},
        {"a renamed body is found by its new name, in order",
         {"body[100].Body name=New, \"one\"", "body[\"New, \"\"one\"\"\"].Mass=7"},
         [](const World& w) {
             // Body 100 starts as Earth, so the second override can find it by the new name only
             // if the first has already been applied. The quotes are doubled inside the selector
             // but stand as they are in the value.
             EXPECT_STREQ(bodyWithId(w, 100)->name, "New, \"one\"");
             EXPECT_EQ(bodyWithId(w, 100)->mass, 7.0);
         }},
        {"the later of two values",
         {"body[104].Mass=1", "body[104].Mass=2"},
         [](const World& w) { EXPECT_EQ(bodyWithId(w, 104)->mass, 2.0); }},
        {"a value that is not finite, with the document's notice",
         {"Time step=nan"},
         [](const World& w) { EXPECT_NE(w.timeStep, w.timeStep); },
         "gravitas-run: DOC: the time step is not a number (nan)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args;
        for (const std::string& set : c.sets) {
            args.push_back("--set");
            args.push_back(set);
        }
        Applied applied;
        applyAndLoad(dir, document, args, applied);
        // Stops before the check, which would otherwise read a world that was not loaded and
        // dereference a null body. ASSERT leaves the whole test, so the remaining cases do not run
        // either.
        ASSERT_EQ(applied.outcome.status, 0) << applied.outcome.err;
        // The check for nan compares the time step with itself, since a NaN is the one value that
        // differs from itself; EXPECT_EQ with a NaN would fail.
        c.check(applied.world);
        std::string expected = c.message;
        // DOC stands for the path of the document, which lies in a temporary folder. A case
        // without a message skips the replacement and so demands that the first line of standard
        // error be empty.
        if (const std::size_t at = expected.find("DOC"); at != std::string::npos)
            expected.replace(at, 3, document);
        EXPECT_EQ(firstLine(applied.outcome.err), expected);
    }
}

TEST(GravitasRunSweep, SetErrorsNameTheKeyExitTwoAndWriteNothing) {
    TempDir dir;
    const std::string document = writeFixture(dir);
    // The message shows where the program ends the key. In body["Earth".Mass=1 the quote is closed
    // and the key stops before the =. In body["Earth.Mass=1 it is still open, so the = counts as
    // part of the name and the whole text is quoted back. For =1 the key is empty and the message
    // starts with the colon.
    const struct {
        std::string set;
        std::string message;
    } cases[] = {
        {"Mass", "an override is KEY=VALUE, not \"Mass\""},
        {"Gravitational konstant=1", std::string("Gravitational konstant: ") + kSimulationKeys},
        {"=1", std::string(": ") + kSimulationKeys},
        {"body[100].Maas=1",
         "body[100].Maas: \"Maas\" is not a key of a body (Position X to Z, Velocity X to Z, Mass, "
         "Radius, Color R to B, Trace enable, Show vectors, Body name)"},
        {"body[0].Mass=1", std::string("body[0].Mass: ") + kBodySelector},
        {"body[x].Mass=1", std::string("body[x].Mass: ") + kBodySelector},
        {"body[100]Mass=1", std::string("body[100]Mass: ") + kBodySelector},
        {"body[\"Earth\".Mass=1", std::string("body[\"Earth\".Mass: ") + kBodySelector},
        {"body[\"Earth.Mass=1", std::string("body[\"Earth.Mass=1: ") + kBodySelector},
        {"body[99].Mass=1", "body[99].Mass: no body has the id 99"},
        {"body[\"Mars\"].Mass=1", "body[\"Mars\"].Mass: no body is named \"Mars\""},
        {"body[\"earth\"].Mass=1", "body[\"earth\"].Mass: no body is named \"earth\""},
        {"body[\"Twin\"].Mass=1",
         "body[\"Twin\"].Mass: 2 bodies are named \"Twin\"; name it by its id, body[ID]"},
        {"body[100].Mass=3kg", "body[100].Mass: \"3kg\" is not a number"},
        {"body[100].Mass=", "body[100].Mass: \"\" is not a number"},
        {"Trace history points=many", "Trace history points: \"many\" is not a number"},
        {"Adaptive time stepping=maybe", "Adaptive time stepping: \"maybe\" is not true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const std::string log = dir.file("run.log");
        // A log is requested so that there is an output to look for: its absence afterwards shows
        // that a refused override leaves no file behind.
        const CommandOutcome r = run(dir, {"--set", c.set, "--log", log, document});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(firstLine(r.err), "gravitas-run: " + c.message);
        EXPECT_FALSE(std::filesystem::exists(log));
    }
}

TEST(GravitasRunSweep, CasesTakeTheirRowBeforeSet) {
    TempDir dir;
    const std::string document = writeFixture(dir);
    const std::string table = dir.file("cases.csv");
    // The key body["a ""b"""].Mass in a quoted field, its quotes doubled again; an empty field
    // leaves the document's value.
    writeFile(table, "Gravitational constant,\"body[\"\"a \"\"\"\"b\"\"\"\"\"\"].Mass\"\r\n"
                     "2,5\r\n"
                     ",6\r\n"
                     "3,\r\n");
    // Row 0 gives G 2 and mass 5. Row 1 has no G, so the document's 1 stays, and row 2 has no
    // mass, which also stays 1. In the last case --set replaces the row's G of 2 by 9 while the
    // row's mass of 5 remains, which shows that the row is applied first.
    const struct {
        std::vector<std::string> args;
        double g, mass;
    } cases[] = {
        {{"--case", "0"}, 2, 5},
        {{"--case", "1"}, 1, 6},
        {{"--case=2"}, 3, 1},
        {{"--case", "0", "--set", "Gravitational constant=9"}, 9, 5},
    };
    for (const auto& c : cases) {
        // The form --case=2 is a single argument, so a second element must not be assumed.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? c.args[1] : ""));
        std::vector<std::string> args = {"--cases", table};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Applied applied;
        applyAndLoad(dir, document, args, applied);
        ASSERT_EQ(applied.outcome.status, 0) << applied.outcome.err;
        EXPECT_EQ(applied.world.gravitationalConstant, c.g);
        EXPECT_EQ(bodyWithId(applied.world, 101)->mass, c.mass);
    }

    // Writes over the one table file for each error. The last text in the list is empty, so the
    // table is an empty file when the checks after the loop use it.
    const auto tableError = [&](const std::string& text, const std::string& k) {
        writeFile(table, text);
        return run(dir, {"--cases", table, "--case", k, document});
    };
    const struct {
        std::string name, text, k;
        // 1 stands for a fault in the table, reported with the table's path and mostly a line and
        // column. 2 stands for a sound row that does not fit the document, such as a body that is
        // not there; that message has no TABLE prefix.
        int status;
        std::string message;
    } errors[] = {
        {"no such case", "Time step\r\n1\r\n2\r\n", "2", 1,
         "TABLE: there is no case 2: the table has cases 0 to 1"},
        {"a header only", "Time step\r\n", "0", 1,
         "TABLE: there is no case 0: the table has no rows"},
        {"an unknown key", "Time step,Foo\r\n1,2\r\n", "0", 1,
         std::string("TABLE: line 1, column 2: Foo: ") + kSimulationKeys},
        {"a key twice", "Time step,Time step\r\n1,2\r\n", "0", 1,
         "TABLE: line 1, column 2: the column \"Time step\" stands twice"},
        {"a short row after the case", "Time step,World name\r\n1,a\r\n2\r\n", "0", 1,
         "TABLE: line 3, column 2: the row has 1 fields, the header 2"},
        {"a bad value", "World name,body[100].Mass\r\nx,1\r\ny,heavy\r\n", "1", 1,
         "TABLE: line 3, column 2: body[100].Mass: \"heavy\" is not a number"},
        {"a body not there", "body[42].Mass\r\n1\r\n", "0", 2,
         "body[42].Mass: no body has the id 42"},
        {"an empty file", "", "0", 1, "TABLE: line 1, column 1: the table is empty"},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.name);
        const CommandOutcome r = tableError(e.text, e.k);
        EXPECT_EQ(r.status, e.status);
        std::string expected = e.message;
        if (const std::size_t at = expected.find("TABLE"); at != std::string::npos)
            expected.replace(at, 5, table);
        EXPECT_EQ(r.err, "gravitas-run: " + expected + "\n");
    }

    // The table is empty by now, yet the complaint is about the options. The pairing of --cases
    // and --case is thus checked before the content of the table can raise an error.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--case", "0"}, {"--cases", table}}) {
        std::vector<std::string> all = args;
        all.push_back(document);
        const CommandOutcome r = run(dir, all);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(firstLine(r.err), "gravitas-run: --cases and --case go together");
    }
    const CommandOutcome r = run(dir, {"--cases", table, "--case", "-1", document});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(firstLine(r.err), "gravitas-run: --case needs a whole number from 0 up, not \"-1\"");
}

TEST(GravitasRunSweep, OutputNamesTakeTheCaseAndTheDocumentsName) {
    TempDir dir;
    // A name with two dots, to show that {name} drops just the last extension: my.sweep.nbs gives
    // my.sweep.
    const std::string document = writeFixture(dir, "my.sweep.nbs");
    const std::string table = dir.file("cases.csv");
    writeFile(table, "Time step\n0.1\n0.2\n");
    CommandOutcome r =
        run(dir, {"--cases", table, "--case", "1", "--log", dir.file("{name}.{case}.log"),
                  "--summary", dir.file("s-{case}-{case}.csv"), document});
    ASSERT_EQ(r.status, 0) << r.err;
    // The listing covers the whole folder, so it also shows that no temporary file is left. The
    // summary's name holds {case} twice, and both places are filled in.
    EXPECT_EQ(dir.listing(), "cases.csv my.sweep.1.log my.sweep.nbs s-1-1.csv ");

    r = run(dir, {"--summary", dir.file("s-{case}.csv"), document});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(firstLine(r.err),
              "gravitas-run: \"" + dir.file("s-{case}.csv") + "\": {case} needs --case");

    // An expanded name is checked before the first step like any other.
    r = run(dir, {"--cases", table, "--case", "0", "--log", dir.file("{case}.log"), "--summary",
                  dir.file("missing-{case}/s.csv"), document});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "gravitas-run: " + dir.file("missing-0/s.csv") + ": No such file or directory\n");
    // The name of the log was usable by itself. Its absence shows that one output that cannot be
    // written keeps the other from being left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("0.log")));
    // Two outputs of one name are refused as such.
    writeFile(dir.file("my.sweep.csv"), "");
    // The two names differ as typed and become equal once {name} is my.sweep, so the comparison
    // has to be made on the expanded names.
    r = run(dir, {"--cases", table, "--case", "0", "--log", dir.file("{name}.csv"), "--summary",
                  dir.file("my.sweep.csv"), document});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "gravitas-run: " + dir.file("my.sweep.csv") +
                         ": the summary and the log would be the same file\n");
}

namespace {

// The fields of a comma-separated line without quotes.
std::vector<std::string> fields(const std::string& line) {
    // Line ends are cut off first, or the last field would keep its \r. For a line of nothing but
    // line ends, npos + 1 wraps to 0 and the result is empty. An empty field at the end of the
    // line is dropped, as getline finds nothing after the last comma: "a,b," gives two fields.
    std::vector<std::string> out;
    std::stringstream in(line.substr(0, line.find_last_not_of("\r\n") + 1));
    for (std::string field; std::getline(in, field, ',');)
        out.push_back(field);
    return out;
}

// Puts back the \n that getline removes and leaves a \r in place, so that lines joined again equal
// the bytes of a file that ends in a line end. A quoted field with a line break in it would be
// split.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line + "\n");
    return out;
}

} // namespace

TEST(GravitasRunSweep, SummaryHasTheDriftsOfTheDiagnosticsAndTheCollisions) {
    TempDir dir;
    const std::string document = GRAVITAS_TEST_DATA "/scenarios/head_on_merge.nbs";
    const std::string table = dir.file("cases.csv");
    writeFile(table, "Time step,\"body[100].Body name\"\r\n0.1,-one\r\n");
    const CommandOutcome r = run(
        dir, {"--steps", "200", "--cases", table, "--case", "0", "--set", "Collision model=1",
              "--set", "Time step=0.05", "--diagnostics", dir.file("d.tsv"), "--events",
              dir.file("e.tsv"), "--summary", dir.file("s.csv"), "--log", "/dev/null", document});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> summary = lines(readFile(dir.file("s.csv")));
    ASSERT_EQ(summary.size(), 2u);
    // A key given twice keeps its first column and takes the later value; a name that a
    // spreadsheet would take for a formula is guarded as in every comma-separated table.
    EXPECT_EQ(summary[0], "case,Time step,body[100].Body name,Collision model,elapsed time,bodies,"
                          "energy drift,momentum drift,collisions,wall time\r\n");
    const std::vector<std::string> row = fields(summary[1]);
    ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(row[0], "0");
    // The 0.05 of --set and not the 0.1 of the table, written with 17 significant digits so that
    // reading it back gives the same double.
    EXPECT_EQ(row[1], "0.050000000000000003");
    EXPECT_EQ(row[2], "'-one");
    EXPECT_EQ(row[3], "true");
    // As the last row of the diagnostics has them.
    const std::vector<std::string> diagnostics = lines(readFile(dir.file("d.tsv")));
    std::vector<std::string> last;
    std::stringstream in(diagnostics.back());
    for (std::string field; std::getline(in, field, '\t');)
        last.push_back(field);
    // Fixes the number of columns before the indices below are used. A column added to the
    // diagnostics fails here first, and the indices then have to be checked again.
    ASSERT_EQ(last.size(), 15u);
    EXPECT_EQ(row[4], last[0]);  // elapsed time
    EXPECT_EQ(row[5], last[13]); // bodies
    EXPECT_EQ(row[6], last[4]);  // energy drift
    EXPECT_EQ(row[7], last[8]);  // momentum drift
    // Every merge and bounce of the events, the bounces repeated in a row each.
    int collisions = 0;
    // The inner find gets the first tab and the outer one the second, so substr starts at the
    // third field, the count, and stoi stops behind its digits. "a\tb\t3\tc" would add 3. The
    // header line is skipped, as it holds no number there.
    for (const std::string& event : lines(readFile(dir.file("e.tsv"))))
        if (!event.starts_with("elapsed"))
            collisions += std::stoi(event.substr(event.find('\t', event.find('\t') + 1) + 1));
    // Without this the comparison below would also pass if the bodies had not met and both sides
    // were 0.
    EXPECT_GT(collisions, 0);
    EXPECT_EQ(row[8], std::to_string(collisions));
    EXPECT_GT(std::stod(row[9]), 0.0); // wall time
}

TEST(GravitasRunSweep, CollectJoinsInCaseOrderAndNamesTheMissingCases) {
    TempDir dir;
    const std::string document = writeFixture(dir);
    const std::string table = dir.file("cases.csv");
    writeFile(table, "World name,body[100].Mass\r\n"
                     "\"comma, and \"\"quote\"\"\",1\r\n"
                     "=formula,2\r\n"
                     "c,3\r\n"
                     "d,4\r\n"
                     "e,5\r\n"
                     "f,6\r\n");
    std::filesystem::create_directory(dir.file("sums"));
    std::string rows[6];
    // The cases run out of order, so that joining by the order of the files' creation would be
    // noticed, and case 2 is left out as the gap to be reported. rows[2] stays empty.
    for (int k : {5, 0, 3, 1, 4}) {
        const CommandOutcome r =
            run(dir, {"--steps", "3", "--cases", table, "--case", std::to_string(k), "--log",
                      "/dev/null", "--summary", dir.file("sums/{name}-{case}.csv"), document});
        ASSERT_EQ(r.status, 0) << r.err;
        // Index 0 is the header and index 1 the single row of the case. The row is kept with its
        // line end, so the expected joined table can be built by plain concatenation.
        rows[k] = lines(readFile(dir.file("sums/fixture-" + std::to_string(k) + ".csv")))[1];
    }
    const std::string header = lines(readFile(dir.file("sums/fixture-0.csv")))[0];
    EXPECT_EQ(header, "case,World name,body[100].Mass,elapsed time,bodies,energy drift,momentum "
                      "drift,collisions,wall time\r\n");
    EXPECT_TRUE(rows[0].starts_with("0,\"comma, and \"\"quote\"\"\",1,")) << rows[0];
    EXPECT_TRUE(rows[1].starts_with("1,'=formula,2,")) << rows[1];

    // Other files of the folder are not summaries; the joined table may lie among them.
    writeFile(dir.file("sums/notes.txt"), "not a table");
    writeFile(dir.file("sums/.fixture-2.csv.tmp"), "a temporary");
    const std::string out = dir.file("sums/all.csv");
    // In the second pass the joined table of the first already lies in the folder being read. It
    // must be passed over as the output, or each of its cases would count as given twice.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        CommandOutcome r =
            run(dir, {"--collect", dir.file("sums"), "--cases", table, "--out", out});
        // 3 means that the table was written but is incomplete, unlike 1 and 2, where no output is
        // written. The rows present are joined in case order without a placeholder for case 2.
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.err, "gravitas-run: " + out + ": 1 of 6 cases is missing: 2\n");
        EXPECT_EQ(readFile(out), header + rows[0] + rows[1] + rows[3] + rows[4] + rows[5]);
    }
    // The calls below write to a file outside the folder. A joined table left in it would then be
    // read as one more summary and repeat the cases of the others.
    std::filesystem::remove(out);
    // Without the table the cases run up to the highest found.
    std::filesystem::remove(dir.file("sums/fixture-5.csv"));
    std::filesystem::remove(dir.file("sums/fixture-1.csv"));
    // Cases 0, 3 and 4 are left. The highest is 4, so 5 cases are expected and 1 and 2 are
    // missing. That case 5 is gone too cannot be seen without the table; the next call has it and
    // reports 3 of 6.
    CommandOutcome r = run(dir, {"--collect", dir.file("sums"), "--out", dir.file("all.csv")});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "gravitas-run: " + dir.file("all.csv") + ": 2 of 5 cases are missing: 1, 2\n");
    r = run(dir, {"--collect", dir.file("sums"), "--cases", table, "--out", dir.file("all.csv")});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(firstLine(r.err),
              "gravitas-run: " + dir.file("all.csv") + ": 3 of 6 cases are missing: 1, 2, 5");
    // A whole sweep exits 0: the joined rows of all files, which may hold several rows.
    writeFile(dir.file("sums/more.csv"), header + rows[1] + "2" + rows[1].substr(1) + rows[5]);
    // The added file holds cases 1, 2 and 5, where the row of case 2 is that of case 1 with its
    // first character, the case number, exchanged. With the files of 0, 3 and 4 this makes six
    // rows, and seven lines with the header.
    r = run(dir, {"--collect", dir.file("sums"), "--cases", table, "--out", dir.file("all.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(readFile(dir.file("all.csv"))).size(), 7u);

    const struct {
        std::string name, file, text, message;
    } errors[] = {
        {"a case twice", "twice.csv", header + rows[0], "line 2, column 1: case 0 is also in "},
        {"not a summary", "bodies.csv", "name,mass\r\nA,1\r\n",
         "line 1, column 1: not a sweep summary: its first column is not \"case\""},
        {"other columns", "other.csv", "case,Time step\r\n7,1\r\n",
         "line 1, column 1: its columns are not those of "},
        {"a case that is no number", "bad.csv", header + "x" + rows[0].substr(1),
         "line 2, column 1: the case \"x\" is not a whole number"},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.name);
        writeFile(dir.file("sums/" + e.file), e.text);
        // The joined table of the successful run above is still there. A failed run must leave it
        // byte for byte as it was, neither emptied nor partly written.
        const std::string before = readFile(dir.file("all.csv"));
        r = run(dir, {"--collect", dir.file("sums"), "--out", dir.file("all.csv")});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(
            r.err.starts_with("gravitas-run: " + dir.file("sums/" + e.file) + ": " + e.message))
            << r.err;
        EXPECT_EQ(readFile(dir.file("all.csv")), before);
        // Each faulty file has to go before the next is added, or the following case could report
        // the wrong one.
        std::filesystem::remove(dir.file("sums/" + e.file));
    }
    std::filesystem::create_directory(dir.file("empty"));
    r = run(dir, {"--collect", dir.file("empty"), "--out", dir.file("none.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "gravitas-run: " + dir.file("empty") + ": holds no summaries (FILE.csv)\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.csv")));
    // Four wrong combinations: --collect without --out, with a document, with an option of a run,
    // and --out with a document but no --collect. The messages differ, so the test looks for the
    // usage text that they share.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--collect", dir.file("sums")},
             {"--collect", dir.file("sums"), "--out", dir.file("x.csv"), document},
             {"--collect", dir.file("sums"), "--out", dir.file("x.csv"), "--steps", "2"},
             {"--out", dir.file("x.csv"), document}}) {
        r = run(dir, args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.find("Usage:") != std::string::npos) << r.err;
    }
}

TEST(GravitasRunSweep, SummaryHasEveryColumnOfTheTableSoThatEmptyFieldsStillCollect) {
    TempDir dir;
    const std::string document = writeFixture(dir);
    const std::string table = dir.file("cases.csv");
    // A run only records the seed; an empty field is an empty column, not a missing one.
    writeFile(table, "Time step,seed,body[100].Mass\r\n"
                     "0.02,7,\r\n"
                     ",,3\r\n");
    std::filesystem::create_directory(dir.file("sums"));
    // The two rows leave different fields empty. If a summary left out the columns of its empty
    // fields, the two headers would differ and --collect would refuse to join them.
    for (const char* k : {"0", "1"}) {
        const CommandOutcome r =
            run(dir, {"--steps", "2", "--cases", table, "--case", k, "--set", "World name=w",
                      "--log", "/dev/null", "--summary", dir.file("sums/{case}.csv"), document});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // The columns of the table come first, in their order, followed by the key that just --set
    // gives, and then the measured values.
    const std::string header = "case,Time step,seed,body[100].Mass,World name,elapsed time,bodies,"
                               "energy drift,momentum drift,collisions,wall time\r\n";
    const CommandOutcome r =
        run(dir, {"--collect", dir.file("sums"), "--cases", table, "--out", dir.file("all.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> joined = lines(readFile(dir.file("all.csv")));
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[0], header);
    // Two steps of 0.02 give 0.04, which 17 digits show as 0.040000000000000001. The empty mass
    // stays empty and is not filled with the document's value.
    EXPECT_TRUE(joined[1].starts_with("0,0.02,7,,w,0.040000000000000001,")) << joined[1];
    // Case 1 has no time step of its own and runs with the document's 0.01, so two steps reach
    // 0.02, while its column stays empty.
    EXPECT_TRUE(joined[2].starts_with("1,,,3,w,0.02,")) << joined[2];
}

TEST(GravitasRunSweep, GenerateTakesTheCasesSeedAndSetsItsOtherValues) {
    TempDir dir;
    const std::string table = dir.file("seeds.csv");
    // An empty line is no row: an empty field alone is quoted.
    writeFile(table, "seed\r\n7\r\n\"\"\r\n18446744073709551615\r\n0\r\n");
    // Fixes the kind, the number of bodies and the size of the scene, so that two runs can differ
    // only by what the caller adds.
    const auto generate = [&](std::vector<std::string> args) {
        std::vector<std::string> all = {"--generate", "ring", "--bodies", "40", "--size", "3"};
        all.insert(all.end(), args.begin(), args.end());
        return run(dir, all);
    };
    // Every case gives the bytes of --seed S, an empty field those of the default seed.
    const struct {
        const char* k;
        std::vector<std::string> alone;
    } cases[] = {{"0", {"--seed", "7"}},
                 {"1", {}},
                 {"2", {"--seed", "18446744073709551615"}},
                 {"3", {"--seed", "0"}}};
    // The third seed is 2^64 - 1, the largest that 64 bits hold, and the last is 0, which must
    // count as a given seed and not as an empty field. alone.nbs is written anew in each pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        CommandOutcome r =
            generate({"--cases", table, "--case", c.k, "--out", dir.file("scene-{case}.nbs")});
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> alone = c.alone;
        alone.insert(alone.end(), {"--out", dir.file("alone.nbs")});
        r = generate(alone);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readFile(dir.file(std::string("scene-") + c.k + ".nbs")),
                  readFile(dir.file("alone.nbs")));
    }
    // The comparisons above would also hold if the seed were ignored throughout. Seed 7 and the
    // default seed must therefore give different scenes.
    EXPECT_NE(readFile(dir.file("scene-0.nbs")), readFile(dir.file("scene-1.nbs")));

    // The row's other values are set on the scene as a run sets them, notices and all.
    writeFile(table, "Coefficient of restitution,seed,Trace history points\r\n0.25,5,2e6\r\n");
    // There is no input document here, so the notice about the trace history names the output file
    // instead.
    CommandOutcome r = generate({"--cases", table, "--case", "0", "--out", dir.file("set.nbs")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "gravitas-run: " + dir.file("set.nbs") +
                         ": a trace history of 2000000 points is more than the 1000000 allowed; "
                         "it was set to 1000000\n");
    World world;
    ASSERT_TRUE(loadDocumentAndViews(dir.file("set.nbs"), world).outcome.ok());
    EXPECT_EQ(world.restitution, 0.25);
    EXPECT_EQ(world.traceHistoryPoints, 1000000);
    EXPECT_STREQ(world.name, "Planetesimal ring: 40 bodies, seed 5 (G = 1)");

    // The seeds -1 and 2^64 lie just outside the accepted range on either side. --seed beside a
    // seed column is refused even though the field of the row is empty, so the column alone makes
    // the conflict.
    const struct {
        std::string name, text;
        std::vector<std::string> args;
        int status;
        std::string message;
    } errors[] = {
        {"a seed that is no whole number",
         "seed\r\n-1\r\n",
         {},
         1,
         "TABLE: line 2, column 1: seed: \"-1\" is not a whole number from 0 up"},
        {"a seed beyond 64 bits",
         "seed\r\n18446744073709551616\r\n",
         {},
         1,
         "TABLE: line 2, column 1: seed: \"18446744073709551616\" is not a whole number from 0 up"},
        {"a seed column twice",
         "seed,seed\r\n1,2\r\n",
         {},
         1,
         "TABLE: line 1, column 2: the column \"seed\" stands twice"},
        {"--seed beside the column",
         "seed\r\n\"\"\r\n",
         {"--seed", "3"},
         2,
         "--seed and the column \"seed\" of TABLE cannot both give the seed"},
        {"a body that is not there",
         "seed,body[99999].Mass\r\n1,2\r\n",
         {},
         2,
         "body[99999].Mass: no body has the id 99999"},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.name);
        writeFile(table, e.text);
        std::vector<std::string> args = {"--cases", table,   "--case",
                                         "0",       "--out", dir.file("bad.nbs")};
        args.insert(args.end(), e.args.begin(), e.args.end());
        r = generate(args);
        EXPECT_EQ(r.status, e.status);
        std::string expected = e.message;
        if (const std::size_t at = expected.find("TABLE"); at != std::string::npos)
            expected.replace(at, 5, table);
        EXPECT_EQ(r.err, "gravitas-run: " + expected + "\n");
        // The cases share this output name and none may create it, so a file left by one case
        // would also fail those after it.
        EXPECT_FALSE(std::filesystem::exists(dir.file("bad.nbs")));
    }
    // The table still holds the last faulty row, with body 99999. The messages are nevertheless
    // about the options and the output names, so these are checked before the row is applied to a
    // scene. {name} has no value here because a generated scene has no input document.
    for (const auto& [args, message] :
         std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--cases", table, "--out", dir.file("bad.nbs")}, "--cases and --case go together"},
             {{"--cases", table, "--case", "0", "--out", dir.file("{name}.nbs")},
              "\"" + dir.file("{name}.nbs") + "\": {name} needs a document"},
             {{"--out", dir.file("{case}.nbs")},
              "\"" + dir.file("{case}.nbs") + "\": {case} needs --case"}}) {
        SCOPED_TRACE(message);
        r = generate(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(firstLine(r.err), "gravitas-run: " + message);
    }
}
