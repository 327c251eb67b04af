/*
 * Pins down the exact text that logLine produces for a world: the time, then for each body its
 * name, position, velocity and acceleration, separated by tabs and closed by one newline. The
 * default format prints six fixed decimals, while LogNumbers::Exact prints enough digits to
 * recover the double. The last two tests put control characters into body names and expect visible
 * escapes in their place.
 */
#include "LogLine.h"
#include "World.h"

#include <gtest/gtest.h>

using namespace gravitas;

namespace {

TEST(LogLine, OneBodyAtOneTwoThree) {
    World world;
    world.elapsedTime = 0.5;
    Body* b = world.createBody();
    b->position = Vector(1, 2, 3);
    EXPECT_EQ(logLine(world), "0.500000\tBody 0\t1.000000\t2.000000\t3.000000\t0.000000\t0.000000"
                              "\t0.000000\t0.000000\t0.000000\t0.000000\n");
    EXPECT_EQ(logLine(world, LogNumbers::Exact), "0.5\tBody 0\t1\t2\t3\t0\t0\t0\t0\t0\t0\n");
}

TEST(LogLine, NoBodiesGiveJustTheTime) {
    World world;
    world.elapsedTime = 0.03;
    EXPECT_EQ(logLine(world), "0.030000\n");
    // 0.03 has no exact binary form, so 17 significant digits show the nearest double.
    EXPECT_EQ(logLine(world, LogNumbers::Exact), "0.029999999999999999\n");
}

TEST(LogLine, FieldsInOrderForEveryBodyInListOrder) {
    World world;
    Body* a = world.createBody();
    // The small and large values separate the formats: 1e-7 vanishes to 0.000000 in fixed decimals
    // but survives in the exact form.
    a->velocity = Vector(-0.25, 1e-7, 1e20);
    a->acceleration = Vector(7, 8, 9);
    Body* b = world.createBody();
    std::snprintf(b->name, sizeof b->name, "%s", "Moon");
    EXPECT_EQ(logLine(world), "0.000000\tBody 0\t0.000000\t0.000000\t0.000000\t-0.250000\t0.000000"
                              "\t100000000000000000000.000000\t7.000000\t8.000000\t9.000000"
                              "\tMoon\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000\t0.000000"
                              "\t0.000000\t0.000000\t0.000000\n");
    EXPECT_EQ(logLine(world, LogNumbers::Exact),
              "0\tBody 0\t0\t0\t0\t-0.25\t9.9999999999999995e-08\t1e+20\t7\t8\t9"
              "\tMoon\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
}

TEST(LogLine, ControlCharactersInNamesAreEscapedSoALineIsOneStep) {
    World world;
    Body* b = world.createBody();
    // The backslash already in the name comes out single, not doubled.
    std::snprintf(b->name, sizeof b->name, "%s", "a\tb\nc\rd\x1B[0m\\e\x7F");
    EXPECT_EQ(logLine(world, LogNumbers::Exact),
              "0\ta\\tb\\nc\\rd\\x1B[0m\\e\\x7F\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
}

// A C1 control or a line separator in a name can neither act on a terminal nor split the line.
TEST(LogLine, C1ControlsAndSeparatorsInNamesAreEscaped) {
    World world;
    Body* b = world.createBody();
    // The literal is split before "2J" because a hex escape would otherwise take in the digit 2.
    // The bytes C2 9B are UTF-8 for U+009B, and E2 80 A8 for U+2028, so the escapes show code
    // points, not bytes.
    std::snprintf(b->name, sizeof b->name, "%s",
                  "x\xC2\x9B"
                  "2J\xE2\x80\xA8y\xC2\x85");
    EXPECT_EQ(logLine(world, LogNumbers::Exact),
              "0\tx\\u{009B}2J\\u{2028}y\\u{0085}\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
}

} // namespace
