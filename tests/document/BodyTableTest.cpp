/*
 * Takes a world's live bodies through the text table and back: bodyTableText writes them,
 * parseBodyTable turns the text into rows, and applyBodyTableRow puts one row into a body. The
 * fields of a row are optional, so a column the table lacks leaves the body's own value alone. The
 * parser either returns rows or an error with the line and the field where reading stopped, not
 * both. Cleaning a name happens while parsing; the cut to the stored length is checked after
 * setNameField.
 */
#include "BodyTable.h"
#include "World.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>

using namespace gravitas;

namespace {

// Equality on doubles takes -0.0 and 0.0 as the same, so the tests compare bit patterns to notice
// a lost sign.
std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// A world of bodies with awkward names and values that only %.17g keeps.
void fill(World& world) {
    // Each name strains one part of the format: the separator, the quote character, outer spaces
    // that must survive, multi-byte UTF-8, a tab, and a field with nothing in it.
    const char* names[] = {"Sun",
                           "comma, inside",
                           "\"quoted\"",
                           "  spaced  ",
                           "\xC3\xA9toile \xE2\x98\x85",
                           "tab\tinside",
                           ""};
    // The fixed seed makes a failing run repeatable.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (const char* name : names) {
        Body& b = *world.createBody();
        // A plain copy puts the name in without passing through setNameField, so each literal has
        // to fit the name buffer with its terminator.
        std::strcpy(b.name, name);
        b.mass = any(random) / 3.0;
        // Scaling by 2^-40 changes just the exponent and brings the radius below about 1e-6 in
        // size, so small numbers with full mantissas are covered too.
        b.radius = std::ldexp(any(random), -40);
        for (float& c : b.color)
            c = static_cast<float>(any(random)) / 7.0f;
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

    // Seven bodies were made and one is dead, so six rows are expected, far below the limit of
    // 1000.
    const BodyTableRead read = parseBodyTable(bodyTableText(world), 1000);
    ASSERT_TRUE(read.ok()) << read.error;
    // Rows are counted apart from the list nodes, because the dead body has a node but no row.
    std::size_t i = 0;
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        if (!b.alive)
            continue;
        // Stops the test before the index below can run past the rows.
        ASSERT_LT(i, read.rows.size());
        const BodyTableRow& row = read.rows[i++];
        SCOPED_TRACE(b.name);
        EXPECT_EQ(row.name, std::string(b.name));
        // The written table has all the columns, so the optionals can be dereferenced here without
        // a check.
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

        // The parsed row must also reach a body that did not come from the world, which shows that
        // applying it needs nothing but the row.
        Body copy(0);
        applyBodyTableRow(row, copy);
        EXPECT_EQ(bits(copy.mass), bits(b.mass));
        EXPECT_EQ(bits(copy.velocity.z), bits(b.velocity.z));
        EXPECT_EQ(copy.showVectors, b.showVectors);
    }
    // A row left over here would mean that the dead body had been written.
    EXPECT_EQ(i, read.rows.size());
}

TEST(BodyTable, ColumnsInAnyOrderUnknownOnesIgnoredMissingOnesUnset) {
    // The text opens with a UTF-8 byte order mark and mixes CRLF with LF. Header names match in
    // any letter case, \"colour\" is skipped as unknown, and the blank line makes no row, which
    // leaves two.
    const BodyTableRead read = parseBodyTable("\xEF\xBB\xBF"
                                              "Mass,colour,NAME,Position Z\r\n"
                                              "2.5,red,Moon, 1e3 \n"
                                              "\n"
                                              "-inf,blue,\"A, B\",nan\n",
                                              10);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(read.rows[0].mass, 2.5);
    EXPECT_EQ(read.rows[0].name, "Moon");
    EXPECT_EQ(read.rows[0].position[2], 1000.0);
    // On an optional this asks whether a value is present, so a trace switch that was read as
    // false would fail the check.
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BodyTableRead read = parseBodyTable(c.text, c.maxRows);
        EXPECT_EQ(read.error, c.error);
        // Rows read before the error are dropped as well: in \"short row\" the good row A does not
        // come back.
        EXPECT_TRUE(read.rows.empty());
    }
}

TEST(BodyTable, NamesAreCleanedAndCutAsTheNameFieldKeepsThem) {
    const std::string longName(300, 'x');
    // A quoted line break is part of its field, and the name field keeps no control character.
    const BodyTableRead read = parseBodyTable("name\n\"a\x01z\r\nnext\"\n" + longName + "\n", 10);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.rows.size(), 2u);
    // The control byte, the CR and the LF each become one U+FFFD, three in all, and the LF inside
    // the quotes does not end the row.
    EXPECT_EQ(read.rows[0].name, "a\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBDnext");
    World world;
    Body& body = *world.createBody();
    setNameField(body.name, *read.rows[1].name);
    EXPECT_EQ(std::strlen(body.name), 254u);
}
