/*
 * Turns a tool's argv into Argument values handed one by one to a callback, and reads the value of
 * --threads. Both functions report through their returned text, where empty means success, so a
 * callback can pass the text of readThreadsOption straight back to readArguments, which stops at
 * the first error.
 */
#include "CommandLine.h"

#include "CleanText.h"
#include "NumberText.h"
#include "WorkerPool.h"

#include <algorithm>

using namespace gravitas;

std::string readArguments(int argc, char** argv, const std::vector<std::string_view>& valueOptions,
                          const std::function<std::string(const Argument&)>& take) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        Argument argument;
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // The size is tested before arg[0] is read, so an empty argument becomes an operand.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            argument.isOption = true;
            argument.name = arg;
            std::optional<std::string_view> inlineValue;
            // Only the first '=' splits: "--out=a=b" gives the name "--out" and the value "a=b".
            if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
                argument.name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
            const bool takesValue = std::find(valueOptions.begin(), valueOptions.end(),
                                              argument.name) != valueOptions.end();
            if (!takesValue && inlineValue)
                return "option " + excerpt(argument.name) + " takes no value";
            // The next argument is taken whatever it looks like: "--view --fps" gives the value
            // "--fps".
            if (takesValue) {
                if (inlineValue)
                    argument.value = *inlineValue;
                else if (i + 1 < argc)
                    argument.value = argv[++i];
                else
                    return "option " + std::string(argument.name) + " needs a value";
            }
        } else {
            argument.value = arg;
        }
        if (std::string error = take(argument); !error.empty())
            return error;
    }
    return {};
}

std::string readThreadsOption(std::string_view value, std::optional<int>& threads) {
    // Checked in 64 bits before the cast to int; on an error `threads` keeps what it held.
    const std::optional<std::uint64_t> n = parseUnsigned(value);
    if (!n || *n < 1 || *n > std::uint64_t(kMaxThreads))
        return "--threads needs a whole number from 1 to " + std::to_string(kMaxThreads) +
               ", not " + quotedInput(value);
    threads = static_cast<int>(*n);
    return {};
}
