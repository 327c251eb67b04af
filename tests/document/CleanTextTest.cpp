/*
 * Checks how text from outside is made fit to store or to show: a name has its bad bytes replaced
 * by U+FFFD, control characters are turned into visible escapes, and quoted input is escaped,
 * repaired and cut to a maximum length. Each test sends a table of inputs through one of these
 * functions and compares exact bytes, which is why multi-byte characters are spelled as hex. The
 * row's name is put in the trace so that a failure says which input it was.
 */
#include "CleanText.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

using namespace gravitas;

namespace {

// One of these is expected for each rejected byte, not for each broken sequence: E2 82, two thirds
// of a euro sign, becomes two of them.
const std::string kFFFD = "\xEF\xBF\xBD";

TEST(CleanText, NamesKeepValidUtf8AndTabAndReplaceTheRest) {
    const struct {
        const char* name;
        std::string text;
        std::string clean;
    } cases[] = {
        {"plain", "Body 1", "Body 1"},
        {"multi-byte", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\xAA\x90",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\xAA\x90"},
        {"backslash", "a\\tb", "a\\tb"},
        {"tab", "a\tb", "a\tb"},
        {"newline", "a\nb", "a" + kFFFD + "b"},
        {"carriage return", "a\rb", "a" + kFFFD + "b"},
        {"escape", "\x1B[31mred", kFFFD + "[31mred"},
        {"NUL", std::string("a\0b", 3), "a" + kFFFD + "b"},
        {"DEL", "a\x7F", "a" + kFFFD},
        {"lone continuation", "a\x80z", "a" + kFFFD + "z"},
        {"truncated sequence", "a\xE2\x82", "a" + kFFFD + kFFFD},
        {"overlong slash", "\xC0\xAF", kFFFD + kFFFD},
        {"surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},
        {"bytes FF FE", "\xFF\xFE", kFFFD + kFFFD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cleanName(c.text), c.clean);
        // The predicate must agree with the cleaner: it is true exactly when cleaning would change
        // nothing.
        EXPECT_EQ(isCleanName(c.text), c.text == c.clean);
        // Cleaning twice equals cleaning once, which needs U+FFFD itself to count as clean.
        EXPECT_TRUE(isCleanName(cleanName(c.text)));
    }
}

TEST(CleanText, EscapingTouchesExactlyTheControlCharacters) {
    std::string all;
    for (int c = 1; c < 0x80; ++c)
        all += static_cast<char>(c);
    // A backslash passes through undoubled, so escaped output can't be turned back: a real tab and
    // the two characters \t come out alike.
    all += "\xC3\xA9\\";
    std::string out;
    // The explicit length is needed, as a string built from the literal alone would end at the NUL
    // and be empty.
    appendEscapedControls(out, std::string("\0", 1) + all);
    std::string expected = "\\x00\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08\\t\\n\\x0B\\x0C\\r"
                           "\\x0E\\x0F\\x10\\x11\\x12\\x13\\x14\\x15\\x16\\x17\\x18\\x19\\x1A"
                           "\\x1B\\x1C\\x1D\\x1E\\x1F";
    for (int c = 0x20; c < 0x7F; ++c)
        expected += static_cast<char>(c);
    expected += "\\x7F\xC3\xA9\\";
    EXPECT_EQ(out, expected);
}

// U+0080 to U+009F (C1 controls, U+009B a terminal's CSI, U+0085 a line break to some readers),
// U+2028 and U+2029 are escaped; their neighbours and bytes that only look like them are not.
TEST(CleanText, EscapingTouchesC1ControlsAndLineAndParagraphSeparators) {
    std::string c1, escaped;
    // In UTF-8 these code points are C2 followed by a byte equal to the code point, so c serves as
    // both: U+009B is C2 9B.
    for (int c = 0x80; c <= 0x9F; ++c) {
        c1 += "\xC2";
        c1 += static_cast<char>(c);
        char hex[16];
        std::snprintf(hex, sizeof hex, "\\u{%04X}", c);
        escaped += hex;
    }
    const struct {
        const char* name;
        std::string text;
        std::string escaped;
    } cases[] = {
        {"every C1 control", c1, escaped},
        {"CSI in a name",
         "a\xC2\x9B"
         "31mb",
         "a\\u{009B}31mb"},
        {"next line", "a\xC2\x85z", "a\\u{0085}z"},
        {"separators", "\xE2\x80\xA8|\xE2\x80\xA9", "\\u{2028}|\\u{2029}"},
        {"neighbours", "\xC2\xA0\xC2\x7F\xE2\x80\xA7\xE2\x80\xAA\xE2\x82\xAC",
         "\xC2\xA0\xC2\\x7F\xE2\x80\xA7\xE2\x80\xAA\xE2\x82\xAC"},
        {"cut short", "a\xC2", "a\xC2"},
        {"cut separator", "a\xE2\x80", "a\xE2\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Escaping doesn't repair UTF-8. In the neighbours row the stray C2 stays and just the DEL
        // after it is escaped.
        EXPECT_EQ(escapedControls(c.text), c.escaped);
    }
    EXPECT_EQ(quotedInput("x\xC2\x9B\xE2\x80\xA8"), "\"x\\u{009B}\\u{2028}\"");
}

TEST(CleanText, QuotesAreShortEscapedAndValidUtf8) {
    const std::string euros = [] {
        std::string s;
        for (int i = 0; i < 100; ++i)
            s += "\xE2\x82\xAC";
        return s;
    }();
    const struct {
        const char* name;
        std::string text;
        std::string quote;
    } cases[] = {
        {"short", "12x", "\"12x\""},
        {"exactly 80", std::string(80, '9'), "\"" + std::string(80, '9') + "\""},
        {"81", std::string(81, '9'), "\"" + std::string(80, '9') + "...\" (81 bytes)"},
        {"10 MB", std::string(10 << 20, '9'),
         "\"" + std::string(80, '9') + "...\" (10485760 bytes)"},
        {"characters, not bytes", euros, "\"" + euros.substr(0, 240) + "...\" (300 bytes)"},
        {"controls", "a\tb\n\x1B[2J", "\"a\\tb\\n\\x1B[2J\""},
        {"invalid UTF-8", "a\xFF", "\"a" + kFFFD + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit counts characters while the note gives the whole input's bytes: 100 euro signs
        // keep 80, which is 240 bytes, and report 300.
        EXPECT_EQ(quotedInput(c.text), c.quote);
    }
}

} // namespace
