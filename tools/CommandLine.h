#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command lines of the batch tools, read in the GNU manner: "--name value" and "--name=value"
// for the options that take a value, "--" ends the options, "-" alone is an operand.
struct Argument {
    bool isOption = false;
    std::string_view name;  // an option's name, "--steps"
    std::string_view value; // an option's value, or the operand
};

// Hands each argument to `take` in order. Returns the first error text of bad usage, the
// argument's own or what `take` returned; empty when all were taken.
std::string readArguments(int argc, char** argv, const std::vector<std::string_view>& valueOptions,
                          const std::function<std::string(const Argument&)>& take);

// The value of --threads: a whole number from 1 to kMaxThreads. Returns the error text of bad
// usage, empty when `threads` was set.
std::string readThreadsOption(std::string_view value, std::optional<int>& threads);
