#pragma once

#include "TempDir.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The text in single quotes for the shell; a quote in it ends the quoting, is escaped and starts
// it again.
inline std::string shellQuoted(const std::string& text) {
    std::string q = "'";
    for (const char c : text)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// How a command ended: its exit status (-1 when it did not exit) and what it wrote.
struct CommandOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the shell command line with no input; its output and errors are caught in files of `dir`,
// which are removed again.
inline CommandOutcome runCommand(const TempDir& dir, const std::string& command) {
    const std::string out = dir.file(".stdout"), err = dir.file(".stderr");
    const int status = std::system(
        (command + " >" + shellQuoted(out) + " 2>" + shellQuoted(err) + " </dev/null").c_str());
    CommandOutcome r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
}
