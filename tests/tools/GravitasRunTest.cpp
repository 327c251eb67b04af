#include "PropertyListFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace {

const std::string kScenarios = GRAVITAS_TEST_DATA "/scenarios/";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs gravitas-run with the arguments (each quoted for the shell) in `dir`.
Outcome run(const TempDir& dir, const std::vector<std::string>& args) {
    std::string command = "'" GRAVITAS_RUN "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    const std::string out = dir.file("stdout.txt");
    const std::string err = dir.file("stderr.txt");
    command += " >'" + out + "' 2>'" + err + "' </dev/null";
    const int status = std::system(command.c_str());
    Outcome r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Everything after the first column, the elapsed time.
std::string withoutTimes(const std::string& lines) {
    std::istringstream in(lines);
    std::string result, line;
    while (std::getline(in, line))
        result += line.substr(line.find('\t')) + "\n";
    return result;
}

std::string lastLines(const std::string& text, int n) {
    std::size_t pos = text.size() - 1;
    for (int i = 0; i < n; ++i)
        pos = text.rfind('\n', pos - 1);
    return text.substr(pos + 1);
}

TEST(GravitasRun, ScenariosMatchTheReferenceOutput) {
    TempDir dir;
    for (const char* name : {"two_body_circular", "figure_eight", "head_on_merge"}) {
        const std::string document = kScenarios + name + ".nbs";
        const Outcome fixed = run(dir, {"--steps", "200", document});
        EXPECT_EQ(fixed.status, 0) << name << ": " << fixed.err;
        EXPECT_EQ(fixed.err, "") << name;
        EXPECT_TRUE(fixed.out == readFile(kScenarios + name + ".expected.tsv")) << name;
        const Outcome exact = run(dir, {"--steps", "200", "--exact", document});
        EXPECT_EQ(exact.status, 0) << name << ": " << exact.err;
        EXPECT_TRUE(exact.out == readFile(kScenarios + name + ".expected.g17.tsv"))
            << name << " --exact";
    }
}

// The shared gravity pass (forced on for these few bodies) gives the reference output for every
// thread count.
TEST(GravitasRun, EveryThreadCountGivesTheSameLog) {
    TempDir dir;
    ASSERT_EQ(setenv("GRAVITAS_PARALLEL_MIN_BODIES", "0", 1), 0);
    for (const char* name : {"figure_eight", "head_on_merge"}) {
        const std::string document = kScenarios + name + ".nbs";
        const std::string expected = readFile(kScenarios + name + ".expected.g17.tsv");
        for (const char* threads : {"1", "2", "7"}) {
            const Outcome r =
                run(dir, {"--steps", "200", "--exact", "--threads", threads, document});
            EXPECT_EQ(r.status, 0) << name << ": " << r.err;
            EXPECT_TRUE(r.out == expected) << name << " with " << threads << " threads";
        }
    }
    unsetenv("GRAVITAS_PARALLEL_MIN_BODIES");
}

TEST(GravitasRun, LogFileAndDefaultOfOneStep) {
    TempDir dir;
    const std::string document = kScenarios + "two_body_circular.nbs";
    const std::string expected = readFile(kScenarios + "two_body_circular.expected.tsv");
    const Outcome one = run(dir, {document});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, expected.substr(0, expected.find('\n') + 1));

    const std::string log = dir.file("run.log");
    const Outcome logged = run(dir, {"--log", log, "--steps=200", document});
    EXPECT_EQ(logged.status, 0) << logged.err;
    EXPECT_EQ(logged.out, "");
    EXPECT_TRUE(readFile(log) == expected);
    EXPECT_EQ(dir.listing(), "run.log ");
}

TEST(GravitasRun, SavedStateContinuesExactly) {
    // 100 steps, save, 100 more from the saved document: the same bodies as 200 in one go
    // (the elapsed time is not part of a document).
    TempDir dir;
    const std::string document = kScenarios + "figure_eight.nbs";
    const std::string saved = dir.file("half.nbs");
    const Outcome first = run(dir, {"--steps", "100", "--exact", "--save", saved, document});
    ASSERT_EQ(first.status, 0) << first.err;
    const Outcome second = run(dir, {"--steps", "100", "--exact", saved});
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string expected = readFile(kScenarios + "figure_eight.expected.g17.tsv");
    EXPECT_EQ(first.out + lastLines(expected, 100), expected);
    EXPECT_EQ(withoutTimes(second.out), withoutTimes(lastLines(expected, 100)));
}

TEST(GravitasRun, ZeroStepsLoadsAndSavesEveryView) {
    TempDir dir;
    const std::string document = dir.file("in.nbs");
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
    const Outcome r = run(dir, {"--steps", "0", "--save", out, document});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const PropertyListReadResult saved = readPropertyListFile(out);
    ASSERT_TRUE(saved.ok()) << saved.error;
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
    EXPECT_EQ(*v1.find("View name")->asString(), "View 1");
    EXPECT_EQ(*v1.find("Camera position Z")->asReal(), 50.0);
    EXPECT_EQ(*v1.find("Window width")->asInteger(), 100);
    EXPECT_EQ(*v1.find("Window height")->asInteger(), 100);
}

TEST(GravitasRun, UnreadableDocumentsExitOneAndWriteNothing) {
    TempDir dir;
    const std::string broken = dir.file("broken.nbs");
    writeFile(broken, "<plist><dict><key>Time step</key><real>0.01</real>");
    const std::string missing = dir.file("missing.nbs");
    const std::string log = dir.file("log.txt");
    const std::string save = dir.file("save.nbs");
    for (const std::string& document : {missing, broken, dir.path().string()}) {
        const Outcome r = run(dir, {"--log", log, "--save", save, document});
        EXPECT_EQ(r.status, 1) << document;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("gravitas-run: " + document + ": ", 0), 0u) << r.err;
    }
    EXPECT_EQ(dir.listing(), "broken.nbs ");
    EXPECT_NE(run(dir, {missing}).err.find("No such file or directory"), std::string::npos);
}

TEST(GravitasRun, FailedSaveKeepsTheLogLines) {
    TempDir dir;
    const std::string document = kScenarios + "two_body_circular.nbs";
    const std::string expected = readFile(kScenarios + "two_body_circular.expected.tsv");
    // A save target that is a folder: the temporary file is written, the rename fails.
    const std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    Outcome r = run(dir, {"--steps", "200", "--save", folder, document});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out == expected);
    EXPECT_EQ(lineCount(r.err), 1);
    EXPECT_EQ(r.err.rfind("gravitas-run: " + folder + ": ", 0), 0u) << r.err;
    EXPECT_EQ(dir.listing(), "folder ");

    const std::string log = dir.file("run.log");
    const std::string nowhere = dir.file("no/such/save.nbs");
    r = run(dir, {"--steps", "200", "--log", log, "--save", nowhere, document});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "gravitas-run: " + nowhere + ": No such file or directory\n");
    EXPECT_TRUE(readFile(log) == expected);

    // A log that cannot be written stops the run before anything is written.
    const std::string save = dir.file("save.nbs");
    r = run(dir, {"--log", dir.file("no/such/run.log"), "--save", save, document});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(std::filesystem::exists(save));
}

TEST(GravitasRun, ExistingSaveTargetIsReplacedWhole) {
    TempDir dir;
    const std::string save = dir.file("state.nbs");
    writeFile(save, "old contents");
    const Outcome r = run(dir, {"--steps", "3", "--save", save, kScenarios + "head_on_merge.nbs"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(readPropertyListFile(save).ok());
    EXPECT_EQ(dir.listing(), "state.nbs ");
}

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
        {"--frobnicate", document},
        {"--exact=yes", document},
        {"--threads", "0", document},
        {"--threads", "-2", document},
        {"--threads", "two", document},
        {"--threads", "", document},
        {document, document},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        const Outcome r = run(dir, args);
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_EQ(r.out, "") << joined;
        EXPECT_NE(r.err.find("usage: gravitas-run [--steps N] [--log FILE] [--save FILE] "
                             "[--exact] [--threads N] DOCUMENT.nbs"),
                  std::string::npos)
            << joined << ": " << r.err;
    }
}

TEST(GravitasRun, HelpPrintsTheUsage) {
    TempDir dir;
    for (const auto& args : {std::vector<std::string>{"--help"},
                             std::vector<std::string>{"--steps", "5", "--help", "x.nbs"}}) {
        const Outcome r = run(dir, args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("usage: gravitas-run [--steps N] [--log FILE] [--save FILE] "
                              "[--exact] [--threads N] DOCUMENT.nbs\n",
                              0),
                  0u);
        EXPECT_EQ(r.err, "");
    }
}

TEST(GravitasRun, DocumentNamesMayLookLikeOptionsAfterTheSeparator) {
    TempDir dir;
    const std::string document = dir.file("-odd.nbs");
    std::filesystem::copy_file(kScenarios + "two_body_circular.nbs", document);
    const Outcome r = run(dir, {"--steps", "2", "--", document});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lineCount(r.out), 2);
}

} // namespace
