/*
 * Checks what loading says about numbers that are NaN or infinite. Small documents are put
 * together as text, written to a temporary file and loaded along two paths whose notices must
 * agree; other tests load a Dictionary built in memory or turn table rows into bodies. The notice
 * names a single value and counts the rest, and the values themselves reach the World unchanged.
 */
#include "NonFiniteValues.h"
#include "BodyTable.h"
#include "DocumentFormat.h"
#include "FileOutcomeChecks.h"
#include "TempDir.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gravitas;

namespace {

std::string documentOf(const std::string& entries) {
    return "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

// The value goes in as text, not as a double, so a case can choose its spelling: "NaN",
// "Infinity", or "-1e999", which overflows to minus infinity when read.
std::string real(const char* key, const char* value) {
    return std::string("<key>") + key + "</key><real>" + value + "</real>";
}

// A "Bodies" section of bodies given as their name and entries.
std::string bodies(std::initializer_list<std::pair<const char*, std::string>> entries) {
    std::string section = "<key>Bodies</key><dict>";
    // Keys count up from 100 in the order given, so the first body passed in is also the first in
    // the loaded world.
    int id = 100;
    for (const auto& [name, body] : entries)
        section += "<key>" + std::to_string(id++) + "</key><dict><key>Body name</key><string>" +
                   name + "</string>" + body + "</dict>";
    return section + "</dict>";
}

// Both loaders, the application's (read whole, then loaded) and the tools' (loaded as read), say
// the same and keep the values as they are.
TEST(NonFiniteValues, DocumentsOpenWithANoticeOfTheFirstAndACountOfTheOthers) {
    // Which value is named does not follow the document's order: the time step wins over the
    // gravitational constant and over a Bodies section written ahead of it. In "several bodies",
    // Earth's mass is named although its Position Z stands first; that position and Moon's two
    // velocities make the 3 others.
    const struct {
        const char* name;
        std::string document;
        std::string notice;
    } cases[] = {
        {"all finite",
         documentOf(real("Time step", "0.5") +
                    bodies({{"Earth", real("Mass", "1e300") + real("Velocity Y", "-1e-300")}})),
         ""},
        {"time step nan", documentOf(real("Time step", "nan")),
         "the time step is not a number (nan)"},
        {"G inf", documentOf(real("Gravitational constant", "inf")),
         "the gravitational constant is infinite (inf)"},
        {"G too large for a double", documentOf(real("Gravitational constant", "-1e999")),
         "the gravitational constant is infinite (-inf)"},
        {"radius -inf", documentOf(bodies({{"Earth", real("Radius", "-inf")}})),
         "body “Earth” has a radius that is infinite (-inf)"},
        {"velocity y nan", documentOf(bodies({{"Earth", real("Velocity Y", "NaN")}})),
         "body “Earth” has a velocity y that is not a number (nan)"},
        {"time step and G",
         documentOf(real("Gravitational constant", "inf") + real("Time step", "-nan")),
         "the time step is not a number (nan); 1 other value is not finite either"},
        {"several bodies",
         documentOf(bodies({{"Sun", real("Mass", "2e30")},
                            {"Earth", real("Position Z", "Infinity") + real("Mass", "nan")},
                            {"Moon", real("Velocity X", "-inf") + real("Velocity Z", "inf")}})),
         "body “Earth” has a mass that is not a number (nan); 3 other values are not finite "
         "either"},
        {"a body after the settings",
         documentOf(bodies({{"Earth", real("Position X", "inf")}}) + real("Time step", "nan")),
         "the time step is not a number (nan); 1 other value is not finite either"},
    };
    TempDir dir;
    const std::string path = dir.file("values.nbs");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.document);
        const DocumentFileRead read = readDocumentFile(path);
        ASSERT_TRUE(succeeded(read.outcome));
        World opened;
        const LoadNotices notices = loadDocument(opened, read.dictionary, {}, {});
        EXPECT_EQ(notices.nonFinite, c.notice);
        EXPECT_TRUE(notices.changes.empty());

        World streamed;
        const DocumentFileLoad load = loadDocumentFile(path, streamed, {});
        ASSERT_TRUE(succeeded(load.outcome));
        // Compares the whole set of notices, so the two loaders may not differ in the other kinds
        // either.
        EXPECT_EQ(load.notices, notices);
    }

    // Kept as read.
    writeFile(path, cases[7].document);
    World world;
    ASSERT_TRUE(succeeded(loadDocumentFile(path, world, {}).outcome));
    // Sun is first in the list, so the one after it is Earth. Its mass needs isnan, because NaN
    // compares unequal even to itself.
    const Body& earth = *bodyAt(world.bodies->getFirst()->next);
    EXPECT_TRUE(std::isnan(earth.mass));
    EXPECT_EQ(earth.position.z, HUGE_VAL);
}

TEST(NonFiniteValues, OnlyTheLoadedSectionsAreNamedAndTheLimitsComeFirst) {
    Dictionary body;
    body.set("Mass", -HUGE_VAL);
    Dictionary section;
    section.set("100", body);
    Dictionary document;
    // Beyond what loading accepts, so the settings have a clamp notice to give besides the one for
    // the time step.
    document.set("Trace history points", 2147483647);
    document.set("Time step", std::nan(""));
    document.set(kBodiesKey, section);

    World bodiesOnly;
    // The three flags select bodies, views and settings, in that order. The body has no name
    // entry, so the notice calls it “Body 0” although its key is 100.
    EXPECT_EQ(loadDocument(bodiesOnly, document, {true, false, false}, {}).nonFinite,
              "body “Body 0” has a mass that is infinite (-inf)");
    World simOnly;
    const LoadNotices notices = loadDocument(simOnly, document, {false, false, true}, {});
    EXPECT_EQ(notices.all(), (std::vector<std::string>{
                                 traceHistoryClampNotice(2147483647),
                                 "the time step is not a number (nan)",
                             }));
    World viewsOnly;
    EXPECT_TRUE(loadDocument(viewsOnly, document, {false, true, false}, {}).empty());
}

// As the application imports a table: each body as it is made, under the name it gets.
TEST(NonFiniteValues, ImportedTablesAreCheckedAsTheirBodiesAreMade) {
    // Four values are not finite: Earth's nan mass and -inf velocity, and Moon's inf radius and
    // 1e999, which overflows to infinity. Earth's mass comes first and is named, which leaves 3.
    const BodyTableRead read = parseBodyTable("name,mass,radius,velocity y,position x\n"
                                              "Sun,2e30,7e8,0,0\n"
                                              "Earth,nan,1,-inf,0\n"
                                              "Moon,7e22,inf,0,1e999\n",
                                              10, UnitSystem());
    ASSERT_TRUE(read.ok()) << read.error;
    World world;
    NonFiniteValues values;
    for (const BodyTableRow& row : read.rows) {
        Body& body = *world.createBody();
        applyBodyTableRow(row, body);
        if (row.name)
            storeBodyName(body, *row.name);
        // Comes after the row and its name are stored, since the notice quotes the body's name.
        values.addBody(body);
    }
    EXPECT_EQ(values.notice(),
              "body “Earth” has a mass that is not a number (nan); 3 other values are not finite "
              "either");
    EXPECT_EQ(NonFiniteValues().notice(), "");
}

} // namespace
