// gravitas-run: opens a document, takes steps as the step command does, prints the text output
// log's line after each step and can save the final state as a document. No display needed.

#include "AtomicFile.h"
#include "DocumentFormat.h"
#include "LogLine.h"
#include "PropertyListFile.h"
#include "View.h"
#include "World.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: gravitas-run [--steps N] [--log FILE] [--save FILE] [--exact] [--threads N] "
    "DOCUMENT.nbs\n";
constexpr const char* kHelp =
    "Runs a Gravitas document without a display.\n"
    "\n"
    "  --steps N    take N steps (default 1); 0 only loads and saves\n"
    "  --log FILE   write the log lines to FILE instead of standard output\n"
    "  --save FILE  save the state after the last step as a document\n"
    "  --exact      print numbers with %.17g instead of %f\n"
    "  --threads N  share the gravity pass among N threads (default: the processors this\n"
    "               process may use, less one); the results are the same for every N\n"
    "  --help       print this help\n"
    "\n"
    "After each step one line: the elapsed time, then for every body its name, position,\n"
    "velocity and acceleration, separated by tabs. Exit status: 0 on success, 1 when a file\n"
    "cannot be read or written, 2 on bad usage.\n";

struct Options {
    std::uint64_t steps = 1;
    std::optional<std::string> log;
    std::optional<std::string> save;
    bool exact = false;
    std::optional<int> threads;
    bool help = false;
    std::string document;
};

// Returns an error text for bad usage.
std::string parseArguments(int argc, char** argv, Options& options) {
    bool haveDocument = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            std::string_view name = arg;
            std::optional<std::string_view> inlineValue;
            if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
            const bool takesValue =
                name == "--steps" || name == "--log" || name == "--save" || name == "--threads";
            if (!takesValue && inlineValue)
                return "option " + std::string(name) + " takes no value";
            std::string_view value;
            if (takesValue) {
                if (inlineValue)
                    value = *inlineValue;
                else if (i + 1 < argc)
                    value = argv[++i];
                else
                    return "option " + std::string(name) + " needs a value";
            }
            if (name == "--help") {
                options.help = true;
            } else if (name == "--exact") {
                options.exact = true;
            } else if (name == "--steps") {
                std::uint64_t n = 0;
                const auto [end, ec] =
                    std::from_chars(value.data(), value.data() + value.size(), n);
                if (value.empty() || value[0] == '+' || ec != std::errc() ||
                    end != value.data() + value.size())
                    return "--steps needs a whole number from 0 up, not \"" + std::string(value) +
                           "\"";
                options.steps = n;
            } else if (name == "--threads") {
                int n = 0;
                const auto [end, ec] =
                    std::from_chars(value.data(), value.data() + value.size(), n);
                if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
                    n < 1)
                    return "--threads needs a whole number from 1 up, not \"" + std::string(value) +
                           "\"";
                options.threads = n;
            } else if (name == "--log" || name == "--save") {
                if (value.empty())
                    return "option " + std::string(name) + " needs a file name";
                (name == "--log" ? options.log : options.save) = std::string(value);
            } else {
                return "unknown option " + std::string(name);
            }
            continue;
        }
        if (haveDocument)
            return "only one document can be run";
        options.document = arg;
        haveDocument = true;
    }
    if (!haveDocument && !options.help)
        return "no document given";
    return {};
}

// Shows "step i of N" on a terminal once a run has taken longer than a second.
class Progress {
public:
    // Not while the log lines themselves go to that terminal.
    Progress(std::uint64_t total, std::FILE* out)
        : total_(total), enabled_(::isatty(STDERR_FILENO) == 1 &&
                                  !(out == stdout && ::isatty(STDOUT_FILENO) == 1)),
          next_(std::chrono::steady_clock::now() + std::chrono::seconds(1)) {}

    void update(std::uint64_t done) {
        if (!enabled_ || (done & 15) != 0)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now < next_)
            return;
        next_ = now + std::chrono::milliseconds(250);
        std::fprintf(stderr, "\rgravitas-run: step %llu of %llu",
                     static_cast<unsigned long long>(done),
                     static_cast<unsigned long long>(total_));
        shown_ = true;
    }

    ~Progress() {
        if (shown_)
            std::fputs("\r\033[K", stderr);
    }

private:
    std::uint64_t total_;
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point next_;
};

// Steps the world and writes a line after each step; returns the write error, if any.
std::string run(World& world, const Options& options, std::FILE* out) {
    const LogNumbers numbers = options.exact ? LogNumbers::Exact : LogNumbers::Fixed;
    Progress progress(options.steps, out);
    for (std::uint64_t i = 1; i <= options.steps; ++i) {
        world.step();
        const std::string line = logLine(world, numbers);
        if (std::fwrite(line.data(), 1, line.size(), out) != line.size())
            return std::strerror(errno);
        progress.update(i);
    }
    if (std::fflush(out) != 0 || std::ferror(out))
        return std::strerror(errno);
    return {};
}

int fail(const std::string& error) {
    std::fprintf(stderr, "gravitas-run: %s\n", error.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::string error = parseArguments(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "gravitas-run: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    const PropertyListReadResult document = readPropertyListFile(options.document);
    if (!document.ok())
        return fail(document.error);

    // As the application opens a document: a fresh world, all three sections, one view record
    // per stored view window.
    World world;
    if (options.threads)
        world.setThreadCount(*options.threads);
    std::vector<std::unique_ptr<View>> views;
    DocumentLoadHooks hooks;
    hooks.openView = [&](const std::string& key, const Dictionary& entry) {
        views.push_back(std::make_unique<View>(world.getNextViewId() - 100));
        loadView(*views.back(), key, entry);
    };
    loadDocument(world, document.dictionary, DocumentSections{}, hooks);

    if (options.log) {
        const std::string error = writeFileAtomically(*options.log, [&](const std::string& temp) {
            std::FILE* out = std::fopen(temp.c_str(), "w");
            if (!out)
                return std::string(std::strerror(errno));
            std::string reason = run(world, options, out);
            if (std::fclose(out) != 0 && reason.empty())
                reason = std::strerror(errno);
            return reason;
        });
        if (!error.empty())
            return fail(error);
    } else if (const std::string error = run(world, options, stdout); !error.empty()) {
        return fail("standard output: " + error);
    }

    if (options.save) {
        std::vector<const View*> saved;
        for (const auto& view : views)
            saved.push_back(view.get());
        Dictionary state;
        saveDocument(world, saved, DocumentSections{}, state);
        if (const std::string error = writePropertyListFile(*options.save, state); !error.empty())
            return fail(error);
    }
    return 0;
}
