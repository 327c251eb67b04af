// Numbers in documents and logs do not follow the C library's locale.

#include "FileOutcomeChecks.h"
#include "LogLine.h"
#include "NumberText.h"
#include "PropertyListFile.h"
#include "TempDir.h"
#include "World.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

using namespace gravitas;

namespace {

// Switches LC_ALL to a comma-decimal German locale compiled into a temporary folder.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // The shell returns non-zero when the tool is absent, and the test is then skipped, not
        // failed.
        if (std::system("command -v localedef >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "localedef is not installed";
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + dir_.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            GTEST_SKIP() << "localedef could not build de_DE.UTF-8";
        ::setenv("LOCPATH", dir_.path().c_str(), 1);
        // LOCPATH has to be set by now, because the C library searches that folder for the name. A
        // null return means the locale was not found.
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            GTEST_SKIP() << "de_DE.UTF-8 could not be selected";
        char probe[32];
        std::snprintf(probe, sizeof probe, "%f", 0.5);
        ASSERT_STREQ(probe, "0,500000"); // the locale is really in force
    }
    // GoogleTest calls this even after SetUp skips or fails, so the process-wide locale does not
    // carry over into later tests.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
    TempDir dir_;
};

TEST_F(CommaLocale, NumbersStayInTheCLocale) {
    EXPECT_EQ(formatF(0.5), "0.500000");
    EXPECT_EQ(formatG(1234.5), "1234.5");
    EXPECT_EQ(formatExact(0.1), "0.10000000000000001");
    EXPECT_EQ(formatRoundTrip(2.5e-7), "2.5e-07");
    EXPECT_EQ(parseNumber("0.25"), 0.25);
    // Parsing stays with the point too: code that followed the locale would return 0.25 here and
    // stop at the point in the line above.
    EXPECT_EQ(parseNumber("0,25"), 0.0);

    World world;
    world.elapsedTime = 0.5;
    world.createBody()->position = Vector(1.25, 0, 0);
    // The first 24 characters are the time (8), a tab, the name (6), a tab and the x position (8).
    EXPECT_EQ(logLine(world).substr(0, 24), "0.500000\tBody 0\t1.250000");

    Dictionary d;
    d.set("Time step", 0.125);
    const std::string text = propertyListText(d);
    // The text is checked as well as the value read back, since a writer and reader that both used
    // commas would still agree with each other.
    EXPECT_NE(text.find("<real>0.125</real>"), std::string::npos);
    const PropertyListReadResult r = parsePropertyList(text, "doc");
    ASSERT_TRUE(succeeded(r.outcome));
    EXPECT_EQ(*r.dictionary.find("Time step")->asReal(), 0.125);
}

} // namespace
