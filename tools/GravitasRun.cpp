// gravitas-run: opens a document, takes steps as the step command does, prints the text output
// log's line after each step and can save the final state as a document. No display needed.

#include "AtomicFile.h"
#include "BodyFraming.h"
#include "BodyTable.h"
#include "CleanText.h"
#include "CommandLine.h"
#include "Conservation.h"
#include "DiagnosticTables.h"
#include "DocumentFormat.h"
#include "DocumentLimits.h"
#include "ElementColumns.h"
#include "FileIdentity.h"
#include "Generate.h"
#include "LoadedDocument.h"
#include "LogLine.h"
#include "NumberText.h"
#include "OutputNames.h"
#include "Overrides.h"
#include "Progress.h"
#include "SweepSummary.h"
#include "ToolMessages.h"
#include "View.h"
#include "World.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace gravitas;

namespace {

// Takes the command line into one set of options and then does one of three jobs: step a document,
// generate a document, or join the summaries of a sweep. A run loads a world, applies the values
// of the case and then those of --set, and checks the outputs before the first step. Every step
// writes a log line and, when asked, a row of diagnostics into a scratch file; the other outputs
// are written after the last step from the final state. Helpers hand back an error text or
// outcome, and main turns it into an exit status. The order of the output checks follows the order
// of the writes.
constexpr const char* kUsage =
    "Usage: gravitas-run [--steps N] [--log FILE] [--save FILE] [--bodies-csv FILE]\n"
    "                    [--diagnostics FILE] [--events FILE] [--exact] [--threads N]\n"
    "                    [--set KEY=VALUE]... [--cases TABLE.csv --case K]\n"
    "                    [--summary FILE] [--elements NAME,...] DOCUMENT.nbs\n"
    "  or:  gravitas-run --collect FOLDER --out FILE [--cases TABLE.csv]\n"
    "  or:  gravitas-run --generate KIND --bodies N --seed S --out FILE [--size L]\n"
    "                    [--mass M] [--gravitational-constant G] [--radius R]\n"
    "                    [--cases TABLE.csv --case K]\n"
    "  or:  gravitas-run --help | --version\n";
// Printed after kUsage, and only for --help; bad usage prints kUsage alone. The exit statuses at
// its end are a promise to scripts, kept by fail() and by the returns of 2 and 3 further down.
constexpr const char* kHelp =
    "Runs a Gravitas document without a display.\n"
    "\n"
    "  --steps N    take N steps (default 1); 0 only loads and saves\n"
    "  --log FILE   write the log lines to FILE instead of standard output\n"
    "  --save FILE  save the state after the last step as a document\n"
    "  --bodies-csv FILE\n"
    "               write the bodies after the last step as a table of comma-separated\n"
    "               values: name, mass, radius, colour, position, velocity, switches\n"
    "  --diagnostics FILE\n"
    "               write one tab-separated row per step: the elapsed time, kinetic,\n"
    "               potential and total energy, the energy's drift since the start beyond\n"
    "               what collisions changed, the momentum and the angular momentum with\n"
    "               their drifts, the bodies, and the energy collisions changed in all;\n"
    "               with the tree method, last, its estimated relative force and potential\n"
    "               energy errors\n"
    "  --elements NAME[,NAME...]\n"
    "               add to the diagnostics the orbital elements of the bodies named about\n"
    "               the heaviest other body: \"NAME semi-major axis\", eccentricity,\n"
    "               inclination, longitude of ascending node, argument of periapsis, true\n"
    "               anomaly (angles in degrees), period, periapsis and apoapsis; \"unbound\",\n"
    "               \"radial\" or \"undefined\" where a value does not exist. A name with a\n"
    "               comma is written in double quotes, a quote in it doubled\n"
    "  --events FILE\n"
    "               write the collisions as tab-separated rows: the elapsed time, merge or\n"
    "               bounce, the steps in a row it lasted, both bodies' id, name, mass and\n"
    "               radius, their relative speed and the energy it changed\n"
    "  --exact      print numbers with %.17g instead of %f\n"
    "  --threads N  share the gravity pass among N threads, 1 to 256 (default: the\n"
    "               processors this process may use, less one); the results are the same\n"
    "               for every N\n"
    "\n"
    "Sweeps:\n"
    "  --set KEY=VALUE\n"
    "               set a value of the document for this run, as loading it would (again\n"
    "               for more): a simulation key of the document (\"Gravitational constant=2\")\n"
    "               or a body's key, the body named by id (\"body[101].Mass=3\") or by name\n"
    "               in double quotes, a quote in it doubled ('body[\"Earth\"].Mass=3e-6')\n"
    "  --cases TABLE.csv --case K\n"
    "               set the values of row K of a comma-separated table whose header holds\n"
    "               such keys (the first row is case 0; an empty field sets nothing), before\n"
    "               those of --set; a column \"seed\" is the seed of --generate, which a run\n"
    "               only writes to its summary\n"
    "  --summary FILE\n"
    "               write a header and one comma-separated row: the case, every value set,\n"
    "               the elapsed time, the bodies, the energy and momentum drifts as\n"
    "               --diagnostics has them at the end, the collisions and the wall time\n"
    "  --collect FOLDER --out FILE\n"
    "               join the summaries in FOLDER (*.csv) into FILE in case order and name\n"
    "               the cases missing, up to the last row of --cases TABLE.csv if given\n"
    "  In the names of outputs, {case} is the case and {name} the document's file\n"
    "  name without its extension (--summary \"sums/{name}-{case}.csv\").\n"
    "\n"
    "Generating a document:\n"
    "  --generate KIND\n"
    "               write a new document of N bodies made from the seed S (a whole\n"
    "               number; the same seed gives the same file on every machine) to FILE:\n"
    "               plummer (a star cluster in virial equilibrium), disc (a disc galaxy:\n"
    "               a central mass and an exponential disc, Toomre Q 1.5), ring (a\n"
    "               planetesimal ring about a star), swarm (bodies at random in a sphere)\n"
    "               or collision (two Plummer clusters falling together)\n"
    "  --size L     the object's length (Plummer radius, scale length, outer radius,\n"
    "               radius; default 1)\n"
    "  --mass M     the mass of all bodies together (default 1)\n"
    "  --gravitational-constant G\n"
    "               the document's G, which sets the units with L and M (default 1)\n"
    "  --radius R   every body's radius; by default small enough that few bodies touch\n"
    "               within the first 2000 steps of the time step the document gets\n"
    "  --cases TABLE.csv --case K\n"
    "               a sweep of generated scenes: the seed is the column \"seed\" of row K\n"
    "               (in place of --seed), and the row's other values are set on the scene\n"
    "               as a run sets them; {case} in FILE is the case\n"
    "\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "After each step one line: the elapsed time, then for every body its name, position,\n"
    "velocity and acceleration, separated by tabs.\n"
    "\n"
    "In a document with a unit system, the headers of the tables name the units of\n"
    "their columns (\"mass (kg)\", \"elapsed time (d)\"); in model units, the bare names.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 on bad usage\n"
    "(a value set that the document refuses or settings of --generate that cannot be made\n"
    "included), 3 when --collect wrote its table but cases are missing.\n";

// Filled by parseArguments alone. Once that succeeds, the output names of a run and of --generate
// have their placeholders expanded, so later code opens them as they stand.
struct Options {
    // With 0 the loop in run() is skipped: the log stays empty, the diagnostics hold only their
    // header, and the outputs show the state as loaded and overridden.
    std::uint64_t steps = 1;
    std::optional<std::string> log;
    std::optional<std::string> save;
    std::optional<std::string> bodiesCsv;
    std::optional<std::string> diagnostics;
    std::vector<std::string> elements; // the bodies of --elements, by name
    std::optional<std::string> events;
    bool exact = false;
    std::optional<int> threads;
    std::vector<Override> overrides; // of --set, in order
    std::optional<std::string> cases;
    // Optional because 0 is a real case, the first row of the table, and must differ from no case
    // given.
    std::optional<std::uint64_t> caseNumber;
    std::optional<std::string> summary;
    std::optional<std::string> collect;
    std::optional<std::string> out; // of --collect or --generate
    bool runOptions = false;        // any option of a run, which --collect does not take
    bool help = false;
    bool version = false;
    std::string document;
    // --generate and its options (but --out); the first of them given, and the first other
    // option but --out, which --generate does not take.
    std::optional<GeneratorKind> generateKind;
    GeneratorSettings generate;
    // Any seed value can be a wanted one, so the number alone cannot tell that --seed was given;
    // generate() needs this to refuse a second source of the seed.
    bool seedGiven = false;
    std::string generateOption;
    std::string runOption;
};

// A finite number written whole, as std::from_chars reads it.
std::optional<double> realNumber(std::string_view text) {
    // std::from_chars takes no leading plus sign or space and ignores the locale, so "0.5" reads
    // the same everywhere.
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Three refusals: nothing readable or out of range (an empty text, "1e999"), characters left
    // over ("1.5x"), and the words "inf" and "nan", which std::from_chars itself accepts.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Each name here needs its own branch in readGenerateOption, whose last else takes whatever is
// left as --radius. A name added only here would set the radius.
constexpr std::string_view kGenerateOptions[] = {
    "--generate", "--bodies", "--seed", "--size", "--mass", "--gravitational-constant", "--radius"};

bool isGenerateOption(std::string_view name) {
    for (const std::string_view option : kGenerateOptions)
        if (name == option)
            return true;
    return false;
}

// Reads one option of --generate into the options; returns the error text of bad usage.
std::string readGenerateOption(std::string_view name, std::string_view value, Options& options) {
    // Only the first one is kept, so that a lone "--bodies 100" can be answered with "--bodies
    // goes with --generate".
    if (options.generateOption.empty())
        options.generateOption = name;
    GeneratorSettings& s = options.generate;
    if (name == "--generate") {
        options.generateKind = generatorKindFromKey(value);
        if (!options.generateKind)
            return "--generate needs plummer, disc, ring, swarm or collision, not " +
                   quotedInput(value);
        s.kind = *options.generateKind;
    } else if (name == "--bodies") {
        const std::optional<std::uint64_t> n = parseUnsigned(value);
        // Compared at 64 bits before the cast: 4294967297 narrowed to a 32-bit int first would
        // become 1 and pass as a valid count.
        if (!n || *n > static_cast<std::uint64_t>(kMaxBodies))
            return "--bodies needs a whole number up to " + std::to_string(kMaxBodies) + ", not " +
                   quotedInput(value);
        s.bodies = static_cast<int>(*n);
    } else if (name == "--seed") {
        const std::optional<std::uint64_t> seed = parseUnsigned(value);
        if (!seed)
            return "--seed needs a whole number from 0 up, not " + quotedInput(value);
        s.seed = *seed;
        options.seedGiven = true;
    } else {
        // The remaining options all take a real number, so one check serves them. Whether the
        // value makes sense, such as its sign, is left to settingsError once all options are read.
        const std::optional<double> number = realNumber(value);
        if (!number)
            return std::string(name) + " needs a finite number, not " + quotedInput(value);
        if (name == "--size")
            s.size = *number;
        else if (name == "--mass")
            s.mass = *number;
        else if (name == "--gravitational-constant")
            s.gravitationalConstant = *number;
        else {
            // Giving a radius also changes the rule; setting the value alone would leave the rule
            // at its default.
            s.radiusRule = RadiusRule::Fixed;
            s.radiusValue = *number;
        }
    }
    return {};
}

// What is missing or too much beside the options of --generate; empty when they go together.
std::string generateUsageError(const Options& options, bool haveDocument) {
    // Without --generate an empty text lets parseArguments go on to the other modes, unless one of
    // the generating options was given, which would otherwise be ignored silently.
    if (!options.generateKind)
        return options.generateOption.empty() ? std::string()
                                              : options.generateOption + " goes with --generate";
    if (!options.out)
        return "--generate needs --out FILE";
    if (haveDocument)
        return "--generate takes no document";
    // --collect counts as an option of a run here, so --generate and --collect together are
    // refused and main never has to choose between them.
    if (!options.runOption.empty())
        return "--generate takes no options of a run such as " + options.runOption;
    // Judged last, when every option has been read, since the settings are checked together. A
    // seed from a case table comes later, in generate(), and is not part of this check.
    return settingsError(options.generate);
}

// Returns an error text for bad usage.
std::string parseArguments(int argc, char** argv, Options& options) {
    bool haveDocument = false;
    // The list names the options that come with a value. --exact, --help, -h and --version are
    // left out because their branches below use none; a new option with a value has to be added
    // here as well as in the branches.
    const std::string error = readArguments(
        argc, argv,
        {"--steps",       "--log",     "--save",     "--bodies-csv", "--threads",
         "--diagnostics", "--events",  "--elements", "--set",        "--cases",
         "--case",        "--summary", "--collect",  "--out",        "--generate",
         "--bodies",      "--seed",    "--size",     "--mass",       "--gravitational-constant",
         "--radius"},
        [&](const Argument& arg) -> std::string {
            const std::string_view name = arg.name;
            const std::string_view value = arg.value;
            // Returns before the two marks below, so a generating option never counts as an option
            // of a run.
            if (arg.isOption && isGenerateOption(name))
                return readGenerateOption(name, value, options);
            // Keeps the first option that --generate does not take, for its message. --cases and
            // --case are let through because a sweep of generated scenes uses both.
            if (arg.isOption && options.runOption.empty() && name != "--help" && name != "-h" &&
                name != "--version" && name != "--out" && name != "--cases" && name != "--case")
                options.runOption = name;
            // The exceptions differ from those above: --case is not among them, so "--collect sums
            // --out all.csv --case 3" is refused, while --cases is allowed because it tells how
            // many cases to expect.
            if (arg.isOption && name != "--help" && name != "-h" && name != "--version" &&
                name != "--cases" && name != "--collect" && name != "--out")
                options.runOptions = true;
            if (!arg.isOption) {
                if (haveDocument)
                    return "only one document can be run";
                options.document = value;
                haveDocument = true;
            } else if (name == "--help" || name == "-h") {
                options.help = true;
            } else if (name == "--version") {
                options.version = true;
            } else if (name == "--exact") {
                options.exact = true;
            } else if (name == "--steps") {
                const std::optional<std::uint64_t> n = parseUnsigned(value);
                if (!n)
                    return "--steps needs a whole number from 0 up, not " + quotedInput(value);
                options.steps = *n;
            } else if (name == "--threads") {
                if (std::string error = readThreadsOption(value, options.threads); !error.empty())
                    return error;
            } else if (name == "--elements") {
                if (std::string error = readBodyNameList(value, options.elements); !error.empty())
                    return "--elements: " + error;
            } else if (name == "--set") {
                // The new entry is in the list before it is parsed. A failed parse leaves it
                // there, but the error ends the program before the list is used.
                if (const OverrideOutcome parsed =
                        parseOverride(value, options.overrides.emplace_back());
                    !parsed.ok())
                    return parsed.error;
            } else if (name == "--case") {
                options.caseNumber = parseUnsigned(value);
                if (!options.caseNumber)
                    return "--case needs a whole number from 0 up, not " + quotedInput(value);
            } else if (name == "--log" || name == "--save" || name == "--bodies-csv" ||
                       name == "--diagnostics" || name == "--events" || name == "--summary" ||
                       name == "--cases" || name == "--collect" || name == "--out") {
                // Refused here so that an optional that holds a value also holds a usable name.
                // The chained choice below picks the field to assign; given twice, an option keeps
                // its last value. A name added to this condition needs its own arm there, or it
                // lands in options.out.
                if (value.empty())
                    return "option " + std::string(name) + " needs a file name";
                (name == "--log"           ? options.log
                 : name == "--save"        ? options.save
                 : name == "--bodies-csv"  ? options.bodiesCsv
                 : name == "--diagnostics" ? options.diagnostics
                 : name == "--events"      ? options.events
                 : name == "--summary"     ? options.summary
                 : name == "--cases"       ? options.cases
                 : name == "--collect"     ? options.collect
                                           : options.out) = std::string(value);
            } else {
                return "unknown option " + excerpt(name);
            }
            return {};
        });
    // Help and version skip the checks of what goes together, so "--help" needs no document. An
    // error found while reading still comes first, as in "--steps x --help".
    if (!error.empty() || options.help || options.version)
        return error;
    // Comes before the checks of the other modes, so that a stray "--seed 5" is reported even
    // beside --collect or a document.
    if (std::string error = generateUsageError(options, haveDocument); !error.empty())
        return error;
    if (options.generateKind) {
        // One of the two without the other is an error, which lets generate() read the table
        // whenever options.cases is set without testing the case number.
        if (options.cases.has_value() != options.caseNumber.has_value())
            return "--cases and --case go together";
        // No document is being run, so no name is passed for {name}; only the case can fill a
        // placeholder in FILE.
        std::string name;
        if (std::string error =
                expandOutputName(*options.out, options.caseNumber, std::nullopt, name);
            !error.empty())
            return error;
        options.out = name;
        return {};
    }
    // Handled before the check that pairs --cases with --case, because here --cases stands alone.
    // The name of --out is used as written, without expanding placeholders.
    if (options.collect) {
        if (!options.out)
            return "--collect needs --out FILE";
        if (haveDocument || options.runOptions)
            return "--collect takes no document and no options of a run but --cases";
        return {};
    }
    // Reached only when neither --generate nor --collect was given, since both branches above
    // return.
    if (options.out)
        return "--out goes with --collect or --generate";
    if (!haveDocument)
        return "no document given";
    // The elements are extra columns of the diagnostics and have no output of their own.
    if (!options.elements.empty() && !options.diagnostics)
        return "--elements goes with --diagnostics";
    if (options.cases.has_value() != options.caseNumber.has_value())
        return "--cases and --case go together";
    // Pointers, so that each name is replaced in place. With case 7 of plummer.nbs,
    // "sums/{name}-{case}.csv" becomes "sums/plummer-7.csv". A new output of a run belongs in this
    // list, in sameFileConflict and in checkOutputs.
    for (std::optional<std::string>* output :
         {&options.log, &options.save, &options.bodiesCsv, &options.diagnostics, &options.events,
          &options.summary}) {
        if (!*output)
            continue;
        std::string name;
        if (std::string error = expandOutputName(**output, options.caseNumber,
                                                 std::string_view(options.document), name);
            !error.empty())
            return error;
        **output = name;
    }
    return {};
}

// True only says that the stream took the text, which may still sit in its buffer. The last part
// is proved by a later flush: at the end of run() for the log, at the start of copyAll for the
// scratch file.
bool writeAll(std::FILE* out, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// Steps the world and writes a line after each step, and a row of diagnostics when asked, with
// the orbital elements of the bodies of these ids; a failed write ends it with the reason.
FileOutcome run(World& world, const Options& options, std::FILE* out, std::FILE* diagnostics,
                const WorldMeasure& base, const std::vector<int>& elementBodies) {
    const LogNumbers numbers = options.exact ? LogNumbers::Exact : LogNumbers::Fixed;
    // Not while the log lines themselves go to a terminal.
    Progress progress("gravitas-run", options.steps, ::isatty(::fileno(out)) != 1);
    // With the tree, two more columns at the end state its estimated errors.
    const bool tree = world.gravityMethod == GravityMethod::Tree;
    // The header is put together in the order in which the rows below are: the measures, then the
    // elements of each body, then the errors of the tree. Changing one order without the other
    // would put values under the wrong names.
    if (diagnostics) {
        TableText header(TableFormat::Tabs);
        appendMeasureHeader(header, world.units);
        for (const int id : elementBodies)
            appendElementsHeader(header, world, id);
        if (tree) {
            header.text("tree force error");
            header.text("tree potential error");
        }
        header.endRow();
        if (!writeAll(diagnostics, header.str()))
            return FileOutcome::failure("the scratch file of the diagnostics: " +
                                        std::string(std::strerror(errno)));
    }
    // Counts from 1 so that i is the number of steps finished, which is what progress is told. The
    // state before the first step gets neither a log line nor a row.
    for (std::uint64_t i = 1; i <= options.steps; ++i) {
        world.step();
        // The log line and the row of diagnostics both come after the step, so they describe the
        // same state and the same elapsed time.
        if (!writeAll(out, logLine(world, numbers)))
            return FileOutcome::failure(std::strerror(errno));
        if (diagnostics) {
            const WorldMeasure now = *world.measure();
            TableText row(TableFormat::Tabs);
            // Relies on main having attached a collision log, which it does whenever --diagnostics
            // is given. The changes add up from the start of the run, to match base, which is also
            // taken there.
            const CollisionChanges& changes = world.collisionLog()->changes();
            // The drift is counted beyond what collisions changed: if the energy goes from -1.0 to
            // -1.3 and merges account for those 0.3, no drift is left. The collisions' own share
            // is still shown in a column of its own.
            appendMeasure(row, now, driftsFrom(base, now, changes), changes.energy);
            for (const int id : elementBodies)
                appendElements(row, world, id);
            if (tree) {
                row.number(now.forceError);
                row.number(now.potentialError);
            }
            row.endRow();
            if (!writeAll(diagnostics, row.str()))
                return FileOutcome::failure("the scratch file of the diagnostics: " +
                                            std::string(std::strerror(errno)));
        }
        progress.update(i);
    }
    // Lines still in the buffer can fail only here, for example on a full disk. For standard
    // output nothing later in the program looks at the stream, so without this a cut log would end
    // with status 0.
    if (std::fflush(out) != 0 || std::ferror(out))
        return FileOutcome::failure(std::strerror(errno));
    return {};
}

// Copies a finished scratch file to out.
FileOutcome copyAll(std::FILE* from, std::FILE* out) {
    // A lambda rather than a ready value, so that errno is read at the moment of the failure.
    const auto failure = [] { return FileOutcome::failure(std::strerror(errno)); };
    // The position stands at the end after the last row was written, so reading without going back
    // would copy nothing. The flush brings out write errors that the rows left in the buffer.
    if (std::fflush(from) != 0 || std::fseek(from, 0, SEEK_SET) != 0)
        return failure();
    // Copies in pieces of 65536 bytes, so the memory used does not grow with the number of steps.
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, from)) > 0)
        if (std::fwrite(buffer, 1, got, out) != got)
            return failure();
    // fread returns 0 both at the end and on an error; only this tells a complete copy from one
    // that broke off.
    if (std::ferror(from))
        return failure();
    return {};
}

// Gives back the status for files that cannot be read or written, so callers can write "return
// fail(...)". Bad usage must not go through here, as it ends with 2.
int fail(const std::string& error) {
    printMessage("gravitas-run", error);
    return 1;
}

// A file the run writes: its name in messages and the file it is.
struct Output {
    std::string name;
    std::string what;
    std::optional<FileIdentity> file;
    bool mayBeTheDocument; // written only after the run, replacing the document whole
};

// Refuses outputs that would destroy the document being run or each other before anything is
// written: a log into the document, two outputs into one file. Saving onto the document is fine.
std::string sameFileConflict(const Options& options) {
    // Holds the outputs in use, the log first. In a clash the later one is named first: "--log x
    // --events x" gives "x: the collision events and the log would be the same file".
    std::vector<Output> outputs;
    if (options.log) {
        outputs.push_back({*options.log, "the log", identityOf(*options.log), false});
    } else {
        // Without --log the lines go wherever standard output leads, which may be a file through
        // redirection. So "--events run.txt > run.txt" is caught here, although run.txt was named
        // as an option only once.
        struct stat info {};
        outputs.push_back({"standard output", "the log",
                           ::fstat(STDOUT_FILENO, &info) == 0 ? identityOf(info) : std::nullopt,
                           false});
    }
    if (options.save)
        outputs.push_back({*options.save, "the saved state", identityOf(*options.save), true});
    if (options.bodiesCsv)
        outputs.push_back(
            {*options.bodiesCsv, "the body table", identityOf(*options.bodiesCsv), false});
    if (options.diagnostics)
        outputs.push_back(
            {*options.diagnostics, "the diagnostics", identityOf(*options.diagnostics), false});
    if (options.events)
        outputs.push_back(
            {*options.events, "the collision events", identityOf(*options.events), false});
    if (options.summary)
        outputs.push_back({*options.summary, "the summary", identityOf(*options.summary), false});

    const std::optional<FileIdentity> document = identityOf(options.document);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Output& output = outputs[i];
        // Two empty optionals compare equal, so without this an output with no known identity
        // would seem to match a document, or another output, with none.
        if (!output.file)
            continue;
        // The saved state is exempt from this check only; the loop below still compares it with
        // the other outputs.
        if (!output.mayBeTheDocument && output.file == document)
            return output.name + ": " + output.what + " would write into the document being run";
        // Looking only at the outputs before this one meets each pair once and never compares an
        // output with itself.
        for (std::size_t j = 0; j < i; ++j)
            if (outputs[j].file == output.file)
                return output.name + ": " + output.what + " and " + outputs[j].what +
                       " would be the same file";
    }
    return {};
}

// Checks every target the run writes before the first step, in the order they are written, so
// that one that cannot be written ends the run at once with the error it would give at the end.
// The checks land in `held`, which keeps what they opened (a FIFO keeps its reader) until the run
// ends.
std::string checkOutputs(const Options& options, std::vector<WriteCheck>& held) {
    if (!options.log) {
        // Fails when standard output is closed. The flags hold more than the access mode, hence
        // the mask before comparing. Both cases report EBADF, the error a write to such a
        // descriptor gives.
        const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
            return "standard output: " + std::string(std::strerror(EBADF));
    }
    // Keep this order in step with the writes in main: the log during the run, then the
    // diagnostics, the events, the saved state, the body table and the summary.
    for (const std::optional<std::string>* target :
         {&options.log, &options.diagnostics, &options.events, &options.save, &options.bodiesCsv,
          &options.summary}) {
        if (!*target)
            continue;
        if (const FileOutcome& checked = held.emplace_back(**target).outcome(); !checked.ok())
            return checked.error();
    }
    return {};
}

// Writes the document of --generate: its bodies and one view that holds them; with a case, from
// the case's seed and with its values set.
int generate(const Options& options) {
    // A copy, because the seed of the case may replace the one in the options, which are const
    // here.
    GeneratorSettings settings = options.generate;
    std::vector<Override> overrides;
    if (options.cases) {
        CaseTableRead table = readCaseTable(*options.cases, options.caseNumber);
        if (!table.ok())
            return fail(table.error);
        // The presence of the column is what counts, not the field of this row, so the answer is
        // the same for every case of a sweep. This is bad usage, so it returns 2 rather than going
        // through fail().
        if (table.hasSeedColumn() && options.seedGiven) {
            printMessage("gravitas-run", "--seed and the column \"seed\" of " + *options.cases +
                                             " cannot both give the seed");
            return 2;
        }
        // A row that gives no seed leaves the one already in the settings.
        if (table.seed)
            settings.seed = *table.seed;
        overrides = std::move(table.overrides);
    }
    // Tried before the bodies are made, so that a target that cannot be written is reported
    // without waiting for a large scene.
    if (const WriteCheck check(*options.out); !check.outcome().ok())
        return fail(check.outcome().error());
    World world;
    if (const GenerateOutcome made = generateWorld(settings, world); !made.ok())
        return fail(made.error);
    LoadNotices notices;
    // Applied after the scene is made, because a key such as "body[101].Mass" needs the body to
    // exist. A refused value is bad usage, status 2, while a failure to generate returns 1.
    if (const OverrideOutcome applied = applyOverrides(world, overrides, notices); !applied.ok()) {
        printMessage("gravitas-run", applied.error);
        return 2;
    }
    for (const std::string& notice : notices.all())
        printMessage("gravitas-run", *options.out + ": " + notice);
    View view(1);
    // Set up after the overrides, so the view is made for the bodies as they will be saved.
    setUpGeneratedView(settings, world, view);
    if (const FileOutcome written =
            writeDocumentFile(*options.out, world, {&view}, DocumentSections{});
        !written.ok())
        return fail(written.error());
    return 0;
}

// Joins the summaries of a sweep; the table is written even when cases are missing, which the
// exit status 3 then tells.
int collect(const Options& options) {
    if (const WriteCheck check(*options.out); !check.outcome().ok())
        return fail(check.outcome().error());
    const SummaryCollection joined =
        collectSummariesInto(*options.collect, *options.out, options.cases);
    if (!joined.ok())
        return fail(joined.error);
    // The joined table has been written by this point, so a return of 3 below still leaves a
    // usable file behind.
    if (joined.missing.empty())
        return 0;
    const std::uint64_t missing = joined.missingCount();
    // The total is the number of expected cases where that is known, otherwise the missing cases
    // plus the rows joined: 2 missing and 98 rows give "2 of 100 cases are missing". The verb
    // follows the missing count, so one gives "is".
    printMessage("gravitas-run",
                 *options.out + ": " + std::to_string(missing) + " of " +
                     std::to_string(joined.expectedCases.value_or(missing + joined.rows)) +
                     (missing == 1 ? " cases is" : " cases are") +
                     " missing: " + caseRanges(joined.missing));
    return 3;
}

// A named temporary file of an interrupted write must not outlive the program.
extern "C" void removeTemporaryFileAndEnd(int signal) {
    // Runs inside a signal handler, so whatever it calls must be async-signal-safe. Restoring the
    // default action and raising the signal again makes the program end by that signal, which a
    // shell or batch system can see, instead of with an ordinary exit status.
    removeTemporaryFileInProgress();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void installSignalHandlers() {
    // A closed pipe is reported as a failed write, not a silent end.
    ::signal(SIGPIPE, SIG_IGN);
    // Cleared to zero, so no flags are set and the signal stays blocked while its own handler
    // runs; the one raised there takes effect when the handler returns.
    struct sigaction action {};
    action.sa_handler = removeTemporaryFileAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the wall time in the summary includes reading the tables and
    // the document, not only the steps.
    const auto started = std::chrono::steady_clock::now();
    // Comes before any output is opened, so that no temporary file can exist without the handler
    // that removes it.
    installSignalHandlers();
    Options options;
    if (const std::string error = parseArguments(argc, argv, options); !error.empty()) {
        printMessage("gravitas-run", error);
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        // The flush decides the status: help sent to a full disk or a closed pipe ends with 1.
        // SIGPIPE is ignored, so the closed pipe shows up here as a failed write.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (options.version) {
        std::fputs("gravitas-run " GRAVITAS_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (options.generateKind)
        return generate(options);
    if (options.collect)
        return collect(options);

    // The case's values first, so that --set can change one of them.
    CaseTableRead table;
    if (options.cases) {
        table = readCaseTable(*options.cases, options.caseNumber);
        if (!table.ok())
            return fail(table.error);
    }
    // Empty when no table was given. Only the overrides are moved out; the columns and the seed
    // stay in the table for the summary at the end.
    std::vector<Override> overrides = std::move(table.overrides);
    overrides.insert(overrides.end(), options.overrides.begin(), options.overrides.end());

    World world;
    if (options.threads)
        world.setThreadCount(*options.threads);
    reportThreadShortfall(world, "gravitas-run");
    // The result owns the views, which the framing and the save below use, so it has to live until
    // the document is written.
    LoadedDocument load = loadDocumentAndViews(options.document, world);
    if (!load.outcome.ok())
        return fail(load.outcome.error());
    // Adds its notices to those of the load, which is why they are printed only further down, all
    // together.
    if (const OverrideOutcome applied = applyOverrides(world, overrides, load.notices);
        !applied.ok()) {
        printMessage("gravitas-run", applied.error);
        return 2;
    }
    // The names are turned into ids once, after the values are set; the header and every row then
    // refer to the bodies by id. An unusable name is bad usage and ends with 2, before any output
    // is touched.
    std::vector<int> elementBodies;
    if (const std::string error = findElementBodies(world, options.elements, elementBodies);
        !error.empty()) {
        printMessage("gravitas-run", "--elements: " + error);
        return 2;
    }
    for (const std::string& notice : load.notices.all())
        printMessage("gravitas-run", options.document + ": " + notice);
    // A view that stores no camera is framed as the application frames it on open, so that a
    // saved state shows its bodies instead of the default camera's empty space.
    if (options.save)
        for (const LoadedView& view : load.views)
            if (!view.storesCamera)
                frameOpenedView(*view.view, world, view.windowSize.width, view.windowSize.height);
    // Must come before checkOutputs, which opens the targets: a clash with the document is refused
    // while everything is still untouched.
    if (const std::string conflict = sameFileConflict(options); !conflict.empty())
        return fail(conflict);
    // Declared at this level so that what the checks opened stays open through the run and the
    // writes; inside the if below it would be closed before the first step.
    std::vector<WriteCheck> checkedOutputs;
    if (const std::string error = checkOutputs(options, checkedOutputs); !error.empty())
        return fail(error);

    // The diagnostics leave out what the collisions changed by design.
    CollisionLog collisions;
    if (options.events || options.diagnostics || options.summary)
        world.setCollisionLog(&collisions);
    // Measured after the values are set and before the first step, so that an override does not
    // count as drift. When neither output is asked for it stays a default value that nothing
    // reads.
    const WorldMeasure base =
        options.diagnostics || options.summary ? *world.measure() : WorldMeasure{};
    // The rows gather in a scratch file that vanishes with the program; the diagnostics file is
    // written whole from it after the run, as the others are.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> diagnostics(nullptr, std::fclose);
    if (options.diagnostics) {
        diagnostics.reset(std::tmpfile());
        if (!diagnostics)
            return fail("cannot make a scratch file for the diagnostics: " +
                        std::string(std::strerror(errno)));
    }
    // The steps are taken inside the callback that writes the log, so this call is the simulation
    // itself. Everything below relies on the world having reached its final state here, in one
    // branch or the other.
    if (options.log) {
        const FileOutcome written =
            writeFileAtomically(*options.log, StreamWriter([&](std::FILE* out) {
                return run(world, options, out, diagnostics.get(), base, elementBodies);
            }));
        if (!written.ok())
            return fail(written.error());
    } else if (const FileOutcome written =
                   run(world, options, stdout, diagnostics.get(), base, elementBodies);
               !written.ok()) {
        // run() returns only the system's text for a failed log line, so the stream is named here.
        return fail("standard output: " + written.error());
    }
    if (diagnostics)
        if (const FileOutcome written = writeFileAtomically(
                *options.diagnostics,
                StreamWriter([&](std::FILE* out) { return copyAll(diagnostics.get(), out); }));
            !written.ok())
            return fail(written.error());
    if (options.events)
        if (const FileOutcome written = writeFileAtomically(
                *options.events,
                collisionTableText(collisions.events(), TableFormat::Tabs, world.units));
            !written.ok())
            return fail(written.error());

    // The list borrows the views from load, which keeps owning them. Views that stored no camera
    // were framed before the first step, by where the bodies were then.
    if (options.save) {
        std::vector<const View*> saved;
        for (const LoadedView& view : load.views)
            saved.push_back(view.view.get());
        if (const FileOutcome written =
                writeDocumentFile(*options.save, world, saved, DocumentSections{});
            !written.ok())
            return fail(written.error());
    }
    if (options.bodiesCsv)
        if (const FileOutcome written =
                writeFileAtomically(*options.bodiesCsv, bodyTableText(world));
            !written.ok())
            return fail(written.error());
    // Last of all, so that the wall time includes writing the other outputs.
    if (options.summary) {
        RunSummary summary;
        summary.caseNumber = options.caseNumber;
        summary.tableColumns = table.columns;
        summary.seed = table.seed;
        // The whole list, the values of the case followed by those of --set, so the row records
        // everything that was set for this run.
        summary.overrides = overrides;
        // Measures the final state against the same base as the diagnostics, with the collision
        // log attached because --summary was given, so the drifts agree with the last row of
        // --diagnostics.
        measureRun(summary, base, *world.measure(), collisions);
        summary.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (const FileOutcome written =
                writeFileAtomically(*options.summary, summaryTableText(summary, world.units));
            !written.ok())
            return fail(written.error());
    }
    return 0;
}
