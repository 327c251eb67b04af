#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gravitas {

// Text from documents and users on its way into names, the log, files and error messages.
// Control characters are the bytes 0x00 to 0x1F and 0x7F.

// A name as the model keeps it: every byte that is not part of valid UTF-8, and every control
// character other than tab, becomes U+FFFD.
std::string cleanName(std::string_view text);
// True when the text is valid UTF-8 without control characters other than tab: what a typed
// name must be.
bool isCleanName(std::string_view text);

// How every text output (logs, tab-separated tables, standard output and error, error messages)
// writes text: appends it with every control character escaped (tab as \t, line feed \n, carriage
// return \r, the others \xHH), and U+0080 to U+009F, U+2028 and U+2029, which terminals act on
// or readers break lines at, as \u{XXXX}; every other byte, the backslash included, is kept as
// it is. Documents, comma-separated tables and the window show names without these escapes.
void appendEscapedControls(std::string& out, std::string_view text);
std::string escapedControls(std::string_view text);

// How an error message shows input: invalid UTF-8 as U+FFFD, escaped as above, cut after
// kMaxQuotedCharacters characters with "..." appended.
inline constexpr std::size_t kMaxQuotedCharacters = 80;
std::string excerpt(std::string_view text);
// The excerpt in double quotes, followed by the size of the whole when it was cut.
std::string quotedInput(std::string_view text);

// The length of the valid UTF-8 sequence at the start of the text (1 to 4), or 0 when it does
// not start with one (overlong forms, surrogates and values above U+10FFFF are not valid).
std::size_t utf8SequenceLength(std::string_view text);

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

} // namespace gravitas
