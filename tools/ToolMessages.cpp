/*
 * Builds each message as one complete line and writes it with a single call; the world's thread
 * shortfall goes the same way.
 */
#include "ToolMessages.h"

#include "CleanText.h"
#include "LogLine.h"
#include "World.h"

#include <cstdio>
#include <string>

using namespace gravitas;

void printMessage(std::string_view program, std::string_view text) {
    std::string line(program);
    line += ": ";
    appendEscapedControls(line, text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void reportThreadShortfall(World& world, std::string_view program) {
    // The handler keeps only a view of the program's name, so those characters must outlive it.
    world.setThreadShortfallHandler([program](int started, int asked) {
        printMessage(program, threadShortfallText(started, asked));
    });
}
