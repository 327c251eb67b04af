// A sweep's case set at load, the summary of its run, and the tables of sweeps: gravitas-run's
// --cases, --case, --set, --summary and --collect for Python.

#include "AtomicFile.h"
#include "Bindings.h"
#include "Overrides.h"
#include "SimulationLock.h"
#include "SweepSummary.h"

#include <pybind11/stl.h>

#include <limits>

namespace py = pybind11;

namespace gravitas {

namespace {

// Turns a Python sequence of strings into parsed overrides, in the order given. The first entry
// that is not a string, or that does not parse, raises and drops what was read before it; an empty
// sequence gives an empty vector.
std::vector<Override> overridesArgument(const py::handle& overrides) {
    // A str or bytes object is itself a sequence, so a bare "KEY=VALUE" would otherwise be taken
    // apart character by character. It is refused by name before the general test.
    if (py::isinstance<py::str>(overrides) || py::isinstance<py::bytes>(overrides) ||
        !py::isinstance<py::sequence>(overrides))
        throw py::type_error("overrides must be a sequence of \"KEY=VALUE\" strings");
    std::vector<Override> parsed;
    for (const py::handle text : overrides) {
        if (!py::isinstance<py::str>(text))
            throw py::type_error("overrides must be a sequence of \"KEY=VALUE\" strings");
        // The parser fills the element just appended, so a failed read leaves a half-made entry in
        // the vector; throwing here keeps it from reaching the caller.
        if (const OverrideOutcome read =
                parseOverride(text.cast<std::string>(), parsed.emplace_back());
            !read.ok())
            throw py::value_error(read.error);
    }
    return parsed;
}

std::optional<std::uint64_t> caseArgument(const py::handle& number) {
    if (number.is_none())
        return std::nullopt;
    // Python's bool is a subclass of int: without the second test, True would pass as case 1.
    if (!py::isinstance<py::int_>(number) || py::isinstance<py::bool_>(number))
        throw py::type_error("case must be a whole number or None");
    const auto value = py::reinterpret_borrow<py::object>(number);
    // The range is compared as Python integers, which have no upper limit. So -1 or 2**64 gets
    // this message with its value, and the cast below cannot overflow.
    if (value < py::int_(0) || value > py::int_(std::numeric_limits<std::uint64_t>::max()))
        throw py::value_error("case must be a whole number from 0 up, not " +
                              py::repr(value).cast<std::string>());
    return value.cast<std::uint64_t>();
}

CaseTableRead readTable(const std::string& path, std::optional<std::size_t> wanted) {
    CaseTableRead table;
    {
        // Only C++ values are used in this scope, so other Python threads can run during the read.
        // The error is raised after the scope, once the GIL is held again, as raising a Python
        // exception needs it.
        const py::gil_scoped_release released;
        table = readCaseTable(path, wanted);
    }
    if (!table.ok())
        raiseFileError(table.error);
    return table;
}

} // namespace

void setSweepCase(Simulation& simulation, const py::object& cases, const py::object& caseNumber,
                  const py::object& overrides) {
    const std::optional<std::uint64_t> number = caseArgument(caseNumber);
    // Both sides are true when the argument is None, so they differ when just one is given: a
    // table without a number, or a number without a table.
    if (cases.is_none() != !number)
        throw py::value_error("cases and case go together");
    const std::vector<Override> sets = overridesArgument(overrides);
    const CaseTableRead table =
        cases.is_none() ? CaseTableRead{} : readTable(pathArgument(cases), number);
    // With neither a case nor overrides the simulation is left untouched. Overrides alone go on
    // with no number and an empty table.
    if (cases.is_none() && sets.empty())
        return;
    if (const OverrideOutcome applied = simulation.setCase(number, table, sets); !applied.ok())
        throw py::value_error(applied.error);
}

void bindSweeps(py::module_& module) {
    // The class is looked up in the module, so it must have been bound there before this runs.
    auto cls = py::reinterpret_borrow<py::class_<GuardedSimulation>>(module.attr("Simulation"));
    cls.def(
        "write_summary",
        [](GuardedSimulation& g, const py::object& path) {
            const std::string file = pathArgument(path);
            // Held until the function returns, the write included, so a second call on the same
            // simulation waits and two summaries to one path land in the order they were taken.
            const SimulationLock s(g);
            const std::string text = s->summaryText();
            FileOutcome written;
            {
                const py::gil_scoped_release released;
                written = writeFileAtomically(file, text);
            }
            if (!written.ok())
                raiseFileError(written.error());
        },
        py::arg("path"),
        "Writes the summary of the run as gravitas-run --summary does: the case, its values, the "
        "measures since the load and the wall time since then.");

    module.def(
        "case_count",
        [](const py::object& path) { return readTable(pathArgument(path), std::nullopt).cases; },
        py::arg("path"), "The cases of a sweep's table: its rows after the header.");
    module.def(
        "collect_summaries",
        [](const py::object& folder, const py::object& out, const py::object& cases) {
            const std::string from = pathArgument(folder);
            const std::string to = pathArgument(out);
            const std::optional<std::string> table =
                cases.is_none() ? std::nullopt : std::optional(pathArgument(cases));
            SummaryCollection joined;
            {
                const py::gil_scoped_release released;
                joined = collectSummariesInto(from, to, table);
            }
            if (!joined.ok())
                raiseFileError(joined.error);
            py::list missing;
            // Each pair is an inclusive range: (3, 5) and (9, 9) give 3, 4, 5, 9.
            for (const auto& [first, last] : joined.missing)
                for (std::uint64_t k = first; k <= last; ++k)
                    missing.append(k);
            return missing;
        },
        py::arg("folder"), py::arg("out"), py::arg("cases") = py::none(),
        "Joins the summaries of a folder into one table in case order, as gravitas-run --collect "
        "does, and returns the cases missing.");
}

} // namespace gravitas
