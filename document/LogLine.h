#pragma once

#include <string>
#include <string_view>

namespace gravitas {

struct CollisionEvent;
class World;

enum class LogNumbers {
    Fixed, // "%f", as the text output log shows them
    Exact, // "%.17g", for analysing the data
};

// One line of the text output log, "\n" included: the elapsed time, then for every body its
// name (escaped as appendEscapedControls does, so that a line stays one step), position, velocity
// and acceleration, each field after a tab.
std::string logLine(const World& world, LogNumbers numbers = LogNumbers::Fixed);

// A collision among the log lines, "\n" included: "# collision", then after tabs the elapsed time
// ("%f"), "merge" or "bounce", and each body's id, name (escaped as above), mass and radius, then
// their relative speed ("%g"). A reader of the log skips the lines that start with "#".
inline constexpr std::string_view kEventLinePrefix = "# collision";
std::string eventLine(const CollisionEvent& event);
// The log without its event lines.
std::string withoutEventLines(std::string_view log);

// "N of M threads started": what the tools print on standard error and the application writes
// once in the log (after "# ") when the system could start fewer threads than were asked for.
std::string threadShortfallText(int started, int asked);

} // namespace gravitas
