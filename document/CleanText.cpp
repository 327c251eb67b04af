#include "CleanText.h"

#include "NumberText.h"

#include <array>

namespace gravitas {

namespace {

// The parameter is unsigned because a plain char may be signed: a byte such as 0xC3 would then be
// negative and pass the test for less than 0x20.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

std::size_t utf8SequenceLength(std::string_view text) {
    if (text.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    // The range of the second byte, which rules out overlong forms, surrogates and values
    // beyond U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // The leads 0xC0 and 0xC1 are left out, as they could only encode values below 0x80 in two
    // bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The size is tested first, so that byte(1) is read only when it exists; a sequence cut off by
    // the end of the text yields 0.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::string cleanName(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        // Only one byte is dropped per replacement, so decoding resumes at the very next byte: E2
        // 82 41 gives two replacement characters and then the letter A.
        if (length == 0 || (length == 1 && isControl(text[0]) && text[0] != '\t')) {
            out += kReplacementCharacter;
            text.remove_prefix(1);
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return out;
}

bool isCleanName(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        if (length == 0 || (length == 1 && isControl(text[0]) && text[0] != '\t'))
            return false;
        text.remove_prefix(length);
    }
    return true;
}

void appendEscapedControls(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The bytes that may start something to escape: the control characters, and the lead bytes
    // of U+0080 to U+009F (C2) and of U+2028 and U+2029 (E2). One look-up a byte keeps plain
    // text as fast as a single comparison would.
    static constexpr auto kMayEscape = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 0x20; ++c)
            table[c] = true;
        table[0x7F] = table[0xC2] = table[0xE2] = true;
        return table;
    }();
    while (!text.empty()) {
        // The run up to the next byte that may need escaping goes in one piece.
        std::size_t run = 0;
        while (run < text.size() && !kMayEscape[static_cast<unsigned char>(text[run])])
            ++run;
        out.append(text.substr(0, run));
        if (run == text.size())
            return;
        text.remove_prefix(run);
        const auto u = static_cast<unsigned char>(text[0]);
        const auto next = [&](std::size_t i) {
            return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        };
        unsigned codePoint = 0;
        std::size_t length = 1;
        if (u == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
            codePoint = next(1);
            length = 2;
        } else if (u == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
            codePoint = 0x2000 + next(2) - 0x80;
            length = 3;
        }
        if (length > 1) {
            // A C1 control or a line or paragraph separator, which terminals act on or readers
            // break lines at.
            out += "\\u{";
            for (const int shift : {12, 8, 4, 0})
                out += kHex[(codePoint >> shift) & 0xF];
            out += '}';
        } else if (u == '\t') {
            out += "\\t";
        } else if (u == '\n') {
            out += "\\n";
        } else if (u == '\r') {
            out += "\\r";
        } else if (isControl(u)) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        } else {
            out += text[0];
        }
        text.remove_prefix(length);
    }
}

std::string escapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscapedControls(out, text);
    return out;
}

namespace {

// The first kMaxQuotedCharacters characters of the text, invalid UTF-8 replaced; `cut` tells
// whether anything was left out.
std::string excerptOf(std::string_view text, bool& cut) {
    std::string kept;
    std::size_t i = 0;
    for (std::size_t characters = 0; i < text.size() && characters < kMaxQuotedCharacters;
         ++characters) {
        const std::size_t length = utf8SequenceLength(text.substr(i));
        if (length == 0) {
            kept += kReplacementCharacter;
            ++i;
        } else {
            kept.append(text.substr(i, length));
            i += length;
        }
    }
    // A text of exactly kMaxQuotedCharacters characters leaves i at the end and is not marked as
    // cut. An invalid byte counts as one character.
    cut = i < text.size();
    std::string out;
    appendEscapedControls(out, kept);
    if (cut)
        out += "...";
    return out;
}

} // namespace

std::string excerpt(std::string_view text) {
    bool cut = false;
    return excerptOf(text, cut);
}

std::string quotedInput(std::string_view text) {
    bool cut = false;
    std::string out = "\"" + excerptOf(text, cut) + "\"";
    if (cut)
        out += " (" + formatI(static_cast<std::int64_t>(text.size())) + " bytes)";
    return out;
}

} // namespace gravitas
