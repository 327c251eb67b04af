// Interchange with Python's plistlib, a property-list implementation of its own.

#include "DocumentFormat.h"
#include "FileOutcomeChecks.h"
#include "LoadedDocument.h"
#include "NameField.h"
#include "PropertyListFile.h"
#include "TempDir.h"
#include "View.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

using namespace gravitas;

namespace {

// The shell's exit status is 0 only if python3 starts and the import works, so a missing
// interpreter and a missing module both lead to a skipped test. The output is discarded to keep
// the test log readable.
bool havePython() {
    return std::system("python3 -c 'import plistlib' >/dev/null 2>&1") == 0;
}

// Runs a Python script and returns what it printed.
std::string python(const TempDir& dir, const std::string& script, int& status) {
    const std::string scriptPath = dir.file("script.py");
    writeFile(scriptPath, script);
    // The quotes keep a path with spaces in one piece. Joining stderr to stdout puts a Python
    // traceback into the returned text, which the callers print when the status is not 0.
    const std::string command = "python3 '" + scriptPath + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // fread returns 0 once the script has closed its output, so the text is complete before pclose
    // waits for the exit and yields the status.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    status = ::pclose(pipe);
    return out;
}

TEST(Plistlib, ReadsADocumentWrittenByPlistlib) {
    if (!havePython())
        GTEST_SKIP() << "python3 with plistlib is not installed";
    TempDir dir;
    const std::string path = dir.file("python.nbs");
    int status = 0;
    // The script finds the document by replacing its own file name in argv[0], so both sit in the
    // temporary folder. Without sort_keys=False plistlib would sort the keys and put body 150
    // before 200. "Extra" holds an array with bytes in it, which must not stop the load.
    const std::string out = python(dir, R"(
import plistlib, sys
doc = {
    "Time step": 0.001, "Adaptive time stepping": True, "Gravitational constant": 1.0,
    "Collision model": False, "Coefficient of restitution": 0.5,
    "Milliseconds per update": 0.005, "World name": "From Python & co <3",
    "Trace history points": 300,
    "Bodies": {
        "200": {"Position X": 1.0000000000000002, "Velocity Y": -1e-300, "Mass": 2,
                "Color G": 0.25, "Trace enable": True, "Body name": "Ünïcode",
                "Extra": [1, 2, {"x": b"bytes"}]},
        "150": {"Radius": float("inf"), "Body name": "Second"},
    },
    "Views": {"0": {"Window width": 320, "Window height": 200, "Trackball roll": 0.1,
                    "View name": "Side"}},
}
with open(sys.argv[0].replace("script.py", "python.nbs"), "wb") as f:
    plistlib.dump(doc, f, sort_keys=False)
)",
                                   status);
    ASSERT_EQ(status, 0) << out;
    const PropertyListReadResult file = readPropertyListFile(path);
    ASSERT_TRUE(succeeded(file.outcome));

    World world;
    const LoadedDocument loaded = loadDocumentAndViews(file.dictionary, world);
    EXPECT_EQ(world.timeStep, 0.001);
    EXPECT_TRUE(world.adaptiveTimeStepping);
    EXPECT_FALSE(world.mergeOnCollision);
    // The file says 0.005; loading brings it up to 0.01.
    EXPECT_EQ(world.msPerUpdate, 0.01f);
    EXPECT_STREQ(world.name, "From Python & co <3");
    EXPECT_EQ(world.traceHistoryPoints, 300);
    ASSERT_EQ(world.bodies->getCount(), 2);
    const Body& first = *bodyAt(world.bodies->getFirst());
    EXPECT_EQ(first.bodyId, 200);
    // This is the next double above 1, so a single lost digit in reading would show.
    EXPECT_EQ(first.position.x, 1.0000000000000002);
    EXPECT_EQ(first.velocity.y, -1e-300);
    // Python wrote the mass as the integer 2, which a real-valued field has to accept.
    EXPECT_EQ(first.mass, 2.0);
    EXPECT_EQ(first.color[1], 0.25f);
    EXPECT_STREQ(first.name, "Ünïcode");
    EXPECT_EQ(bodyAt(world.bodies->getFirst()->next)->radius, INFINITY);
    // One more than the highest id, 200, and not one more than the last id read, 150.
    EXPECT_EQ(world.nextBodyId, 201);
    ASSERT_EQ(loaded.views.size(), 1u);
    EXPECT_EQ(loaded.views[0].windowSize.width, 320.0f);
    EXPECT_STREQ(loaded.views[0].view->name, "Side");
}

TEST(Plistlib, ParsesWhatWeWrite) {
    if (!havePython())
        GTEST_SKIP() << "python3 with plistlib is not installed";
    TempDir dir;
    World world;
    world.timeStep = 0.1;
    world.gravitationalConstant = 6.67259e-11;
    world.restitution = std::numeric_limits<double>::quiet_NaN();
    Body* b = world.createBody();
    // Hard cases for number text: 1/3 needs 16 digits, the second is infinite, and 1e-310 is below
    // the smallest normal double.
    b->position = Vector(1.0 / 3.0, -INFINITY, 1e-310);
    // Markup characters, a letter outside ASCII and a tab, which must come back from the parser
    // unchanged.
    std::snprintf(b->name, sizeof b->name, "%s", "A&B <Ω>\ttab");
    View view(0);
    // The trackball's size is what gets saved as the view's window width and height; the script
    // prints it as 640 480.
    view.trackball->setSize(640, 480);
    Dictionary document;
    saveDocument(world, {&view}, {}, document);
    ASSERT_TRUE(succeeded(writePropertyListFile(dir.file("ours.nbs"), document)));

    int status = 0;
    const std::string out = python(dir, R"(
import plistlib, sys
with open(sys.argv[0].replace("script.py", "ours.nbs"), "rb") as f:
    d = plistlib.load(f)
b = d["Bodies"]["100"]
v = d["Views"]["0"]
print(repr(list(d.keys())))
print(repr(d["Time step"]), repr(d["Gravitational constant"]), repr(d["Coefficient of restitution"]))
print(repr(b["Position X"]), repr(b["Position Y"]), repr(b["Position Z"]), repr(b["Body name"]))
print(repr(v["Window width"]), repr(v["Window height"]), repr(v["Trackball enable"]))
)",
                                   status);
    ASSERT_EQ(status, 0) << out;
    // plistlib keeps the order of the file, so the key list checks the order in which sections are
    // written. Python's repr gives the shortest text that reads back as the same double, so these
    // comparisons are exact. It also shows the tab as a backslash and a t, hence the doubled
    // backslash.
    EXPECT_EQ(out, "['Time step', 'Adaptive time stepping', 'Gravitational constant', "
                   "'Collision model', 'Coefficient of restitution', 'Milliseconds per update', "
                   "'World name', 'Trace history points', 'Bodies', 'Views']\n"
                   "0.1 6.67259e-11 nan\n"
                   "0.3333333333333333 -inf 1e-310 'A&B <Ω>\\ttab'\n"
                   "640 480 True\n");
}

TEST(Plistlib, WhatWeWriteIsXml10ThatStrictParsersAccept) {
    if (!havePython())
        GTEST_SKIP() << "python3 with plistlib is not installed";
    TempDir dir;
    // Text that XML 1.0 cannot hold, as a dictionary or the model may have it.
    Dictionary d;
    // The length is given because the text contains a NUL, which would otherwise end it: four
    // letters and four control characters make 8. The literal is split so that a letter such as b
    // is not taken as another hex digit of the escape before it. DEL is legal in XML 1.0 and
    // stays; the other three are replaced by U+FFFD.
    d.set("controls", std::string("a\x01"
                                  "b\x1B"
                                  "c\x00"
                                  "d\x7F",
                                  8));
    // A parser turns a raw carriage return into a line feed, so the \r survives only if it is
    // written as a character reference.
    d.set("kept", "tab\tline\ncr\r");
    // Replacement goes byte by byte: the stray FF and C3 give one U+FFFD each, and the three bytes
    // of an encoded surrogate give three. The next entry's U+FFFE and U+FFFF are well-formed
    // UTF-8, so each gives just one.
    d.set("invalid UTF-8", "x\xFF\xC3(\xED\xA0\x80y");
    d.set("nonchar", "\xEF\xBF\xBE\xEF\xBF\xBF");
    d.set("key \x02", "the key too");
    ASSERT_TRUE(succeeded(writePropertyListFile(dir.file("dict.nbs"), d)));
    World world;
    std::snprintf(world.createBody()->name, kNameFieldSize, "%s", "n\x1B[31m\xFF");
    ASSERT_TRUE(succeeded(writeDocumentFile(dir.file("world.nbs"), world, {}, {})));

    int status = 0;
    // ElementTree checks that the XML is well-formed before plistlib reads it. Printing through
    // ascii() keeps the result independent of the locale's encoding.
    const std::string out = python(dir, R"(
import plistlib, sys, xml.etree.ElementTree as ET
folder = sys.argv[0].replace("script.py", "")
for name in ("dict.nbs", "world.nbs"):
    ET.parse(folder + name)
    with open(folder + name, "rb") as f:
        d = plistlib.load(f)
    print(ascii(d if name == "dict.nbs" else d["Bodies"]["100"]["Body name"]))
)",
                                   status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, "{'controls': 'a\\ufffdb\\ufffdc\\ufffdd\\x7f', 'kept': 'tab\\tline\\ncr\\r', "
                   "'invalid UTF-8': 'x\\ufffd\\ufffd(\\ufffd\\ufffd\\ufffdy', "
                   "'nonchar': '\\ufffd\\ufffd', 'key \\ufffd': 'the key too'}\n"
                   "'n\\ufffd[31m\\ufffd'\n");
}

} // namespace
