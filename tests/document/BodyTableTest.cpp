/*
 * Checks the text table that carries bodies out of a World and back: bodyTableText writes the
 * living bodies, parseBodyTable reads the text into rows, applyBodyTableRow puts a row into a
 * Body, and readBodyTableFile reads a table from a path. The values in a row are optional, so a
 * column the table lacks leaves the body's own value alone. The reader is given the most rows it
 * may take and the document's units. On the first error it returns no rows and a message with the
 * place, so ok() is asked before the rows are used.
 */
#include "BodyTable.h"
#include "NameField.h"
#include "TempDir.h"
#include "World.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace gravitas;

namespace {

// Compared as bits because == takes -0.0 and 0.0 for equal and never finds a NaN equal to itself.
std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// A world of bodies with awkward names and values that only %.17g keeps.
void fill(World& world) {
    const char* names[] = {"Sun",
                           "comma, inside",
                           "\"quoted\"",
                           "  spaced  ",
                           "\xC3\xA9toile \xE2\x98\x85",
                           "tab\tinside",
                           ""};
    // A fixed seed, so that a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (const char* name : names) {
        Body& b = *world.createBody();
        // strcpy checks no length; these literals are far shorter than the 254 bytes a name field
        // keeps.
        std::strcpy(b.name, name);
        // Dividing by 3 fills the last bits of the mantissa, so fewer than 17 digits might not
        // bring the value back.
        b.mass = any(random) / 3.0;
        // Scaled by 2^-40, these stay below 1e-6, which a fixed number of decimals would cut
        // short.
        b.radius = std::ldexp(any(random), -40);
        for (float& c : b.color)
            c = static_cast<float>(any(random)) / 7.0f;
        // Edge values: a zero whose sign must stay, and 1e-300, which a fixed number of decimals
        // would turn into 0.
        b.position = {any(random), -0.0, 1e-300};
        b.velocity = {any(random) / 9.0, 0.1, -1e300};
        b.traceEnabled = random() & 1;
        b.showVectors = random() & 1;
    }
}

} // namespace

TEST(BodyTable, RoundTripKeepsEveryValueBitForBit) {
    World world;
    fill(world);
    // A dead body is not part of the table.
    bodyAt(world.bodies->getFirst()->next)->alive = false;

    const BodyTableRead read = parseBodyTable(bodyTableText(world), 1000, UnitSystem());
    ASSERT_TRUE(read.ok()) << read.error;
    // Counts rows, not list nodes: a dead body is skipped without a step, which keeps row and body
    // in pair.
    std::size_t i = 0;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        if (!b.alive)
            continue;
        // Stops the test before an index past the end if a row is missing.
        ASSERT_LT(i, read.rows.size());
        const BodyTableRow& row = read.rows[i++];
        SCOPED_TRACE(b.name);
        EXPECT_EQ(row.name, std::string(b.name));
        EXPECT_EQ(bits(*row.mass), bits(b.mass));
        EXPECT_EQ(bits(*row.radius), bits(b.radius));
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*row.color[c]),
                      std::bit_cast<std::uint32_t>(b.color[c]));
        const double position[] = {b.position.x, b.position.y, b.position.z};
        const double velocity[] = {b.velocity.x, b.velocity.y, b.velocity.z};
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(bits(*row.position[c]), bits(position[c]));
            EXPECT_EQ(bits(*row.velocity[c]), bits(velocity[c]));
        }
        EXPECT_EQ(*row.trace, b.traceEnabled);
        EXPECT_EQ(*row.vectors, b.showVectors);

        // The values have to survive the second step too, from the optional ones of the row into a
        // body.
        Body copy(0);
        applyBodyTableRow(row, copy);
        EXPECT_EQ(bits(copy.mass), bits(b.mass));
        EXPECT_EQ(bits(copy.velocity.z), bits(b.velocity.z));
        EXPECT_EQ(copy.showVectors, b.showVectors);
    }
    // Together with the check in the loop: one row for each living body, and none over.
    EXPECT_EQ(i, read.rows.size());
}

TEST(BodyTable, ColumnsInAnyOrderUnknownOnesIgnoredMissingOnesUnset) {
    // The text starts with a UTF-8 byte order mark, mixes CR LF with LF and has an empty line;
    // none of these may become part of a name or a row. Header names match in any case, and blanks
    // around a number are dropped.
    const BodyTableRead read = parseBodyTable("\xEF\xBB\xBF"
                                              "Mass,colour,NAME,Position Z\r\n"
                                              "2.5,red,Moon, 1e3 \n"
                                              "\n"
                                              "-inf,blue,\"A, B\",nan\n",
                                              10, UnitSystem());
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].mass, 2.5);
    EXPECT_EQ(read.rows[0].name, "Moon");
    EXPECT_EQ(read.rows[0].position[2], 1000.0);
    // No such column, so the optional is empty rather than 0; applying the row can then tell a
    // value not given from a real zero.
    EXPECT_FALSE(read.rows[0].radius);
    EXPECT_FALSE(read.rows[0].trace);
    EXPECT_EQ(read.rows[1].name, "A, B");
    EXPECT_TRUE(std::isinf(*read.rows[1].mass));
    EXPECT_TRUE(std::isnan(*read.rows[1].position[2]));

    // A default stays where the row says nothing.
    Body body(1);
    body.radius = 4.0;
    applyBodyTableRow(read.rows[0], body);
    EXPECT_EQ(body.radius, 4.0);
    EXPECT_EQ(body.mass, 2.5);
}

TEST(BodyTable, MalformedTablesAreRefusedWithThePlaceOfTheFirstError) {
    const struct {
        const char* name;
        std::string text;
        std::size_t maxRows;
        // Line and column count from 1, and the column is the number of the field, not of the
        // character. A row of the wrong length is reported at the first field that is missing or
        // too many: 2 fields under a header of 3 give column 3.
        std::string error;
    } cases[] = {
        {"empty", "", 10, "line 1, column 1: the table is empty"},
        {"only unknown columns", "colour,size\n1,2\n", 10,
         "line 1, column 1: the header names none of the columns a body table has"},
        {"a column twice", "mass,Mass\n", 10, "line 1, column 2: the column \"Mass\" stands twice"},
        {"short row", "name,mass,radius\nA,1,2\nB,1\n", 10,
         "line 3, column 3: the row has 2 fields, the header 3"},
        {"long row", "name,mass\nA,1,2\n", 10,
         "line 2, column 3: the row has 3 fields, the header 2"},
        {"bad number", "name,mass\nA,1\nB,12kg\n", 10,
         "line 3, column 2: \"12kg\" is not a number (mass)"},
        {"empty number", "name,mass\nA,\n", 10, "line 2, column 2: \"\" is not a number (mass)"},
        {"bad switch", "trace\nmaybe\n", 10,
         "line 2, column 1: \"maybe\" is not true or false (trace)"},
        {"malformed quotes", "name,mass\n\"A\"x,1\n", 10, "line 2, column 1: malformed quotes"},
        {"open quote", "name,mass\n\"A,1\n", 10, "line 2, column 1: a quoted field is not closed"},
        {"too many rows", "mass\n1\n2\n3\n", 2,
         "line 4, column 1: the table holds more than 2 bodies, the most the world can take"},
        {"a header of 65 fields", "name" + std::string(64, ',') + "\n", 10,
         "line 1, column 65: a record has more than 64 fields"},
        // Every empty field was kept: a 250 MB line of commas took 4.66 GB.
        {"a line of 8 million commas", "name,mass\n" + std::string(8 << 20, ',') + "\n", 10,
         "line 2, column 65: a record has more than 64 fields"},
        {"a field of 1 MiB", "mass,name\n1,x\n2," + std::string(1 << 20, 'n') + "\n", 10,
         "line 3, column 2: the field is 1 MiB or longer"},
        {"an open quote that grows", "name,mass\n1,\"" + std::string(1 << 20, '\n'), 10,
         "line 1048577, column 2: the field is 1 MiB or longer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BodyTableRead read = parseBodyTable(c.text, c.maxRows, UnitSystem());
        EXPECT_EQ(read.error, c.error);
        // Rows read before the error are dropped, so a bad table is never taken in half.
        EXPECT_TRUE(read.rows.empty());
    }
}

TEST(BodyTable, NamesAreCleanedAndCutAsTheNameFieldKeepsThem) {
    const std::string longName(300, 'x');
    // A quoted line break is part of its field, and the name field keeps no control character.
    const BodyTableRead read =
        parseBodyTable("name\n\"a\x01z\r\nnext\"\n" + longName + "\n", 10, UnitSystem());
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rows.size(), 2u);
    // The control byte, the CR and the LF each become one U+FFFD, the bytes EF BF BD, so three of
    // them stand in the result.
    EXPECT_EQ(read.rows[0].name, "a\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBDnext");
    World world;
    Body& body = *world.createBody();
    // The reader hands a long name on whole; setNameField does the cutting, here from 300 bytes to
    // 254.
    setNameField(body.name, *read.rows[1].name);
    EXPECT_EQ(std::strlen(body.name), 254u);
}

// Up to the limits, a table is read.
TEST(BodyTable, SixtyFourFieldsAndFieldsUnderOneMiBAreRead) {
    const std::string longName(kMaxTableFieldBytes - 1, 'n');
    // 63 commas make 64 fields, the most a record may have. The 63 nameless columns count as
    // unknown ones and not as one column that stands twice.
    const BodyTableRead read = parseBodyTable("name" + std::string(63, ',') + "\n" + longName +
                                                  std::string(63, ',') + "\n",
                                              10, UnitSystem());
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].name, longName);
}

// Names a spreadsheet would run as formulas are written after an apostrophe, which the reader
// takes off again; numbers are never prefixed, and every name comes back as it was.
TEST(BodyTable, FormulaNamesAreGuardedAndRoundTrip) {
    const struct {
        std::string name;
        std::string field; // as the table writes it
    } cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcmd", "'\tcmd"},
        {"'quoted", "''quoted"},
        {"''two", "'''two"},
        {"plain'", "plain'"},
        {"a=b", "a=b"},
        {"C1 \xC2\x9B and \xE2\x80\xA8", "C1 \xC2\x9B and \xE2\x80\xA8"},
    };
    World world;
    for (const auto& c : cases) {
        Body& body = *world.createBody();
        setNameField(body.name, c.name);
        // A negative number starts with a minus sign, as the name -2 does, but only the name may
        // get the apostrophe.
        body.mass = -1.5;
    }
    // A name that starts with an apostrophe gets one more; otherwise the reader would take off the
    // name's own, and 'quoted would come back without it.
    const std::string text = bodyTableText(world);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The line break before and the mass after pin the whole field, so a stray quote or a
        // second apostrophe would not match.
        EXPECT_NE(text.find("\r\n" + c.field + ",-1.5,"), std::string::npos) << text;
    }
    const BodyTableRead read = parseBodyTable(text, 100, UnitSystem());
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rows.size(), std::size(cases));
    for (std::size_t i = 0; i < read.rows.size(); ++i)
        EXPECT_EQ(read.rows[i].name, cases[i].name);
    // Exactly one apostrophe is taken off, and only from the name.
    const BodyTableRead typed = parseBodyTable("name,mass\n'Moon,1\n''Io,2\n", 10, UnitSystem());
    ASSERT_TRUE(typed.ok()) << typed.error;
    EXPECT_EQ(typed.rows[0].name, "Moon");
    EXPECT_EQ(typed.rows[1].name, "'Io");
    // In a number column the apostrophe is left on, and the field fails as a number.
    EXPECT_EQ(parseBodyTable("name,mass\nA,'1\n", 10, UnitSystem()).error,
              "line 2, column 2: \"'1\" is not a number (mass)");
}

// A table file is opened as a document is: nothing that is not a regular file is read, the size
// is checked before reading, and the read is bounded whatever the size says.
TEST(BodyTable, TableFilesAreReadOnlyWhenRegularAndWithinTheLimits) {
    TempDir dir;
    const std::string good = dir.file("good.csv");
    writeFile(good, "name,mass\nA,1\n");
    const std::string link = dir.file("link.csv");
    ASSERT_EQ(::symlink(good.c_str(), link.c_str()), 0);
    // Opening a pipe for reading waits for a writer by default, so a reader that did not guard
    // against it would hang here.
    const std::string fifo = dir.file("fifo.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Sparse: refused from its size, without reading it.
    const std::string huge = dir.file("huge.csv");
    {
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // One byte over the limit: 256 * 1048576 + 1 = 268435457, the size the message gives.
        ASSERT_EQ(::ftruncate(fd, (off_t{256} << 20) + 1), 0);
        ::close(fd);
    }
    // A field that never ends, read piece by piece.
    const std::string endless = dir.file("endless.csv");
    // The second name passes 1 MiB after about a third of the file. The row of A is complete by
    // then and is dropped as well.
    writeFile(endless, "mass,name\n1,A\n2,B" + std::string(3 << 20, 'b'));
    const std::string folder = dir.path().string();
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {good, ""},
        {link, ""},
        {fifo, fifo + ": not a regular file"},
        {"/dev/zero", "/dev/zero: not a regular file"},
        {"/dev/null", "/dev/null: not a regular file"},
        {folder, folder + ": Is a directory"},
        {dir.file("missing.csv"), dir.file("missing.csv") + ": No such file or directory"},
        {huge, huge + ": file too large (268435457 bytes; the limit is 256 MiB)"},
        {endless, endless + ": line 3, column 2: the field is 1 MiB or longer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const BodyTableRead read = readBodyTableFile(c.path, 10, UnitSystem());
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.rows.size(), c.error.empty() ? 1u : 0u);
    }
}

// A header names the document's units, and none in model units, so that a table written in model
// units is the same bytes as before documents had units.
TEST(BodyTable, HeadersNameTheDocumentsUnits) {
    const struct {
        const char* name;
        UnitSystem units;
        const char* header;
    } cases[] = {
        {"model units", UnitSystem(),
         "name,mass,radius,colour r,colour g,colour b,position x,position y,position z,"
         "velocity x,velocity y,velocity z,trace,vectors\r\n"},
        {"SI", UnitSystem::of(UnitSystemKind::SI),
         "name,mass (kg),radius (m),colour r,colour g,colour b,position x (m),position y (m),"
         "position z (m),velocity x (m/s),velocity y (m/s),velocity z (m/s),trace,vectors\r\n"},
        {"custom", UnitSystem::custom({"1000 km", 1e6}, {"h", 3600.0}, {"M\u2295", 5.97e24}),
         "name,mass (M\u2295),radius (1000 km),colour r,colour g,colour b,position x (1000 km),"
         "position y (1000 km),position z (1000 km),velocity x ((1000 km)/h),"
         "velocity y ((1000 km)/h),velocity z ((1000 km)/h),trace,vectors\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.units = c.units;
        Body& body = *world.createBody();
        std::strcpy(body.name, "Earth");
        body.mass = 1.0 / 3.0;
        body.velocity.y = 29780.0;
        const std::string text = bodyTableText(world);
        // Up to and including the first line break, so the CR LF is compared too. A unit whose
        // name has a space is put in parentheses before the slash, as in (1000 km)/h, so that it
        // reads as one.
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.header);
        // Read back in the same system, and its numbers as they were.
        const BodyTableRead read = parseBodyTable(text, 10, c.units);
        ASSERT_TRUE(read.ok()) << read.error;
        ASSERT_EQ(read.rows.size(), 1u);
        // Units only label the header: a third goes out and comes back with the same bits,
        // unscaled.
        EXPECT_EQ(bits(*read.rows[0].mass), bits(body.mass));
        EXPECT_EQ(read.rows[0].velocity[1], 29780.0);
    }
}

// A column without a unit is in the document's; one that names another unit is refused, since
// its numbers would be taken at the wrong scale (before units, such a column was ignored).
TEST(BodyTable, ImportTakesBareHeadersAndTheDocumentsUnitsAndRefusesOthers) {
    const UnitSystem si = UnitSystem::of(UnitSystemKind::SI);
    const UnitSystem astronomical = UnitSystem::of(UnitSystemKind::Astronomical);
    const struct {
        const char* name;
        const char* header;
        UnitSystem units;
        std::string error;
    } cases[] = {
        {"bare names in SI", "Name,MASS,velocity x", si, ""},
        {"SI's units, the name in any case", "name,Mass (kg),velocity x (m/s)", si, ""},
        {"astronomical units", "name,mass (M\u2609),velocity x (au/d)", astronomical, ""},
        {"kilograms into astronomical units", "name,mass (kg),velocity x (au/d)", astronomical,
         "line 1, column 2: the column \"mass (kg)\" is in kg, the document in M\u2609"},
        {"a unit's case matters", "name,mass (KG)", si,
         "line 1, column 2: the column \"mass (KG)\" is in KG, the document in kg"},
        {"a unit into model units", "name,velocity x (m/s)", UnitSystem(),
         "line 1, column 2: the column \"velocity x (m/s)\" is in m/s, the document in model "
         "units"},
        {"a name twice, with and without its unit", "mass,mass (kg)", si,
         "line 1, column 2: the column \"mass (kg)\" stands twice"},
        // Columns that have no unit are not these with one: ignored as unknown columns are.
        {"a unitless column with parentheses", "name,colour r (0-1),mass", UnitSystem(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The row has 3 fields, which fits the accepted headers; a refused header of 2 is reported
        // first, so the row's length does not matter there.
        const BodyTableRead read =
            parseBodyTable(std::string(c.header) + "\nEarth,2,3\n", 10, c.units);
        EXPECT_EQ(read.error, c.error);
        if (c.error.empty()) {
            ASSERT_EQ(read.rows.size(), 1u);
            EXPECT_EQ(read.rows[0].name, "Earth");
        }
    }
    const BodyTableRead read =
        parseBodyTable("name,mass (kg),velocity x (m/s)\nEarth,2,3\n", 10, si);
    ASSERT_TRUE(read.ok());
    // The numbers are taken as they stand, since the header's units are the document's.
    EXPECT_EQ(read.rows[0].mass, 2.0);
    EXPECT_EQ(read.rows[0].velocity[0], 3.0);
}
