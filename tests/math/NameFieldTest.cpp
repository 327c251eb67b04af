/*
 * Checks how a text is copied into a fixed name field: at most 254 bytes are kept, and a UTF-8
 * character that would cross that limit is dropped whole. Each case writes into a freshly filled
 * buffer and reads it back as a C string.
 */
#include "NameField.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

TEST(NameField, CutsAt254BytesOnACharacterBoundary) {
    struct Case {
        std::string name;
        std::string text;
        std::string expected;
    };
    const std::string a253(253, 'a');
    const std::string a254(254, 'a');
    const std::string eAcute = "\xC3\xA9";        // 2 bytes
    const std::string euro = "\xE2\x82\xAC";      // 3 bytes
    const std::string gClef = "\xF0\x9D\x84\x9E"; // 4 bytes
    // The straddling cases all pass the limit: 253 + 2 = 255, 252 + 3 = 255 and 253 + 4 = 257
    // bytes, so the result ends before the last character.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"short", "Body 1", "Body 1"},
        {"exactly 254", a254, a254},
        {"255 ascii", a254 + "b", a254},
        {"far too long", std::string(1000, 'x'), std::string(254, 'x')},
        {"2-byte character ends at 254", std::string(252, 'a') + eAcute + "b",
         std::string(252, 'a') + eAcute},
        {"2-byte character straddles 254", a253 + eAcute, a253},
        {"3-byte character straddles 254", std::string(252, 'a') + euro, std::string(252, 'a')},
        {"4-byte character straddles 254", a253 + gClef, a253},
        {"4-byte characters only",
         [&] {
             std::string s;
             for (int i = 0; i < 70; ++i)
                 s += gClef;
             return s;
         }(),
         [&] {
             std::string s;
             // 63 characters take 252 bytes; a 64th would need 256.
             for (int i = 0; i < 63; ++i)
                 s += gClef;
             return s;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char field[kNameFieldSize];
        // Filler other than zero, so that a missing terminator is not hidden by bytes that
        // happened to be zero.
        std::memset(field, '#', sizeof field);
        setNameField(field, c.text);
        EXPECT_EQ(std::string(field), c.expected);
    }
}

} // namespace
