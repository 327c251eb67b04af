#pragma once

#include <string_view>

namespace gravitas {
class World;
}

// What the batch tools say on standard error: "PROGRAM: TEXT" and a line feed, the text escaped
// as every text output is (appendEscapedControls), so that a name or a path can neither split
// the line nor reach the terminal as a control.
void printMessage(std::string_view program, std::string_view text);

// Has the world say "PROGRAM: N of M threads started" when it starts fewer threads than it was
// asked for.
void reportThreadShortfall(gravitas::World& world, std::string_view program);
