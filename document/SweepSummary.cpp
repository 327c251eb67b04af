/*
 * Writes the outcome of one run as a two-line comma-separated table and joins a folder of such
 * tables into one. For a single run, measureRun() fills the measures and summaryTableText() lays
 * out the header and the row from the same column list, so the two stay aligned. For a folder,
 * collectSummaries() checks the files against a common header, keys their rows by case number in
 * an ordered map, then writes them out and walks the same map for gaps. collectSummariesInto()
 * adds the expected number of cases and the output file around that.
 */
#include "SweepSummary.h"

#include "AtomicFile.h"
#include "CleanText.h"
#include "Conservation.h"
#include "CsvReader.h"
#include "NumberText.h"
#include "TableText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>

namespace gravitas {

namespace {

// A column of the summary: its key and the last override given for it, if any.
struct Column {
    std::string_view key;
    const Override* value = nullptr;
};

// The table's columns come first, then the override keys not among them. With columns "mass" and
// "seed" and overrides mass=1, dt=2, mass=3, the result is mass (3), seed (no value), dt (2). The
// columns hold views and pointers into the summary, which must outlive them unchanged.
std::vector<Column> summaryColumns(const RunSummary& s) {
    std::vector<Column> columns;
    for (const std::string& key : s.tableColumns)
        columns.push_back({key});
    for (const Override& o : s.overrides) {
        const auto same = std::find_if(columns.begin(), columns.end(),
                                       [&](const Column& c) { return c.key == o.key; });
        if (same == columns.end())
            columns.push_back({o.key, &o});
        else
            same->value = &o;
    }
    return columns;
}

// The value must hold the type its kind names, since each conversion is dereferenced unchecked.
void appendValue(TableText& table, const Override& o) {
    switch (o.kind) {
    case FieldKind::Real:
        table.number(*o.value.toDouble());
        break;
    case FieldKind::Integer:
        table.integer(*o.value.toInt());
        break;
    case FieldKind::Switch:
        table.text(*o.value.toBool() ? "true" : "false");
        break;
    case FieldKind::Name:
        table.text(cleanName(*o.value.asString()));
        break;
    }
}

// Numbers above INT64_MAX are refused because cases are printed through std::int64_t. The limit
// also keeps the "number + 1" of the gap search from wrapping round.
std::optional<std::uint64_t> caseNumber(std::string_view text) {
    const std::optional<std::uint64_t> n = parseUnsigned(text);
    if (!n || *n > std::uint64_t(INT64_MAX))
        return std::nullopt;
    return n;
}

} // namespace

void measureRun(RunSummary& summary, const WorldMeasure& base, const WorldMeasure& now,
                const CollisionLog& collisions) {
    const Drifts drifts = driftsFrom(base, now, collisions.changes());
    summary.elapsedTime = now.elapsedTime;
    summary.bodies = now.bodies;
    summary.energyDrift = drifts.energy;
    summary.momentumDrift = drifts.momentum;
    // Starts from zero so that measuring the same summary again does not add to the earlier count.
    summary.collisions = 0;
    for (const CollisionEvent& event : collisions.events())
        summary.collisions += event.count;
}

std::string summaryTableText(const RunSummary& s, const UnitSystem& units) {
    const std::vector<Column> columns = summaryColumns(s);
    TableText table(TableFormat::Commas);
    table.text(kCaseColumn);
    for (const Column& c : columns)
        table.text(c.key);
    appendHeader(table, kSummaryColumns, units);
    table.endRow();
    // From here the fields must follow the header's order: the case, the columns, then the
    // measures as kSummaryColumns lists them. A missing value still writes an empty field, or the
    // later ones would shift left.
    if (s.caseNumber)
        table.integer(std::int64_t(*s.caseNumber));
    else
        table.text("");
    for (const Column& c : columns) {
        // An override of the seed key wins over the run's own seed. The seed is printed with
        // std::to_string because it may use all 64 unsigned bits, which a cast to std::int64_t
        // would turn negative.
        if (c.value)
            appendValue(table, *c.value);
        else if (c.key == kSeedColumn && s.seed)
            table.verbatim(std::to_string(*s.seed));
        else
            table.text("");
    }
    table.number(s.elapsedTime);
    table.integer(s.bodies);
    table.number(s.energyDrift);
    table.number(s.momentumDrift);
    table.integer(s.collisions);
    table.number(s.wallSeconds);
    table.endRow();
    return table.str();
}

SummaryCollection collectSummaries(const std::string& folder, const std::string& skipped,
                                   std::optional<std::uint64_t> expectedCases) {
    namespace fs = std::filesystem;
    SummaryCollection result;
    result.expectedCases = expectedCases;
    std::error_code error;
    std::vector<std::string> files;
    // The error code ends the loop and is reported below, so a folder read only in part is not
    // taken for a complete one.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Failures of these two checks are not reported: a file whose type cannot be read is
        // passed over, and when `skipped` does not exist yet the comparison is false and the file
        // stays in.
        std::error_code ignored;
        if (name.starts_with('.') || !name.ends_with(".csv") || !it->is_regular_file(ignored) ||
            (!skipped.empty() && fs::equivalent(it->path(), skipped, ignored)))
            continue;
        files.push_back(it->path().string());
    }
    if (error) {
        result.error = folder + ": " + error.message();
        return result;
    }
    if (files.empty()) {
        result.error = folder + ": holds no summaries (FILE.csv)";
        return result;
    }
    // Directory order is unspecified. Sorting fixes which file supplies the header and which one a
    // duplicate case is blamed on.
    std::sort(files.begin(), files.end());

    std::vector<std::string> header;
    std::string headerFile;
    std::map<std::uint64_t, std::pair<std::vector<std::string>, std::string>> rows;
    for (const std::string& file : files) {
        bool atHeader = true;
        const std::string read = readCsvFile(
            file, [&](const std::vector<std::string>& fields, int) -> std::optional<CsvFailure> {
                if (atHeader) {
                    atHeader = false;
                    if (fields.empty() || fields[0] != kCaseColumn)
                        return CsvFailure{1,
                                          "not a sweep summary: its first column is not \"case\""};
                    // An empty header means no file has supplied one yet; an accepted header has
                    // at least the case column, so it cannot be mistaken for that.
                    if (header.empty()) {
                        header = fields;
                        headerFile = file;
                    } else if (fields != header) {
                        return CsvFailure{1, "its columns are not those of " + excerpt(headerFile)};
                    }
                    return std::nullopt;
                }
                // The failure points at the first field that is missing or extra: 5 fields against
                // a header of 7 gives 6, and 9 fields against 7 gives 8.
                if (fields.size() != header.size())
                    return CsvFailure{std::min(fields.size(), header.size()) + 1,
                                      "the row has " + formatI(std::int64_t(fields.size())) +
                                          " fields, the header " +
                                          formatI(std::int64_t(header.size()))};
                const std::optional<std::uint64_t> number = caseNumber(fields[0]);
                if (!number)
                    return CsvFailure{1, "the case " + quotedInput(fields[0]) +
                                             " is not a whole number"};
                // try_emplace leaves an existing row untouched, so on a duplicate `at` still names
                // the file that brought the case first.
                const auto [at, added] = rows.try_emplace(*number, fields, file);
                if (!added)
                    return CsvFailure{1, "case " + fields[0] + " is also in " +
                                             excerpt(at->second.second)};
                return std::nullopt;
            });
        if (!read.empty()) {
            result.error = read;
            return result;
        }
    }

    TableText table(TableFormat::Commas);
    for (const std::string& column : header)
        table.verbatim(column);
    table.endRow();
    // The map iterates by number, so case 2 comes before case 10 whatever the file names.
    for (const auto& [number, row] : rows) {
        for (const std::string& field : row.first)
            table.verbatim(field);
        table.endRow();
    }
    result.text = table.str();
    result.rows = rows.size();
    // The gaps before each case found and after the last.
    std::uint64_t next = 0;
    // `next` is the lowest case not yet accounted for. With cases 0, 1 and 4 found and 10
    // expected, 4 gives the range (2, 3), and the check after the loop gives (5, 9). Rows at or
    // beyond the expected count stay in the table but play no part in the gaps.
    for (const auto& [number, row] : rows) {
        if (expectedCases && number >= *expectedCases)
            break;
        if (number > next)
            result.missing.emplace_back(next, number - 1);
        next = number + 1;
    }
    if (expectedCases && *expectedCases > next)
        result.missing.emplace_back(next, *expectedCases - 1);
    return result;
}

SummaryCollection collectSummariesInto(const std::string& folder, const std::string& out,
                                       const std::optional<std::string>& cases) {
    std::optional<std::uint64_t> expected;
    if (cases) {
        // Read before the folder, so a bad case table stops the work early.
        const CaseTableRead table = readCaseTable(*cases, std::nullopt);
        if (!table.ok()) {
            SummaryCollection failed;
            failed.error = table.error;
            return failed;
        }
        expected = table.cases;
    }
    // `out` is passed as the file to skip, so that joining again into the same folder does not
    // read the previous result as a summary.
    SummaryCollection joined = collectSummaries(folder, out, expected);
    if (joined.ok())
        if (const FileOutcome written = writeFileAtomically(out, joined.text); !written.ok())
            joined.error = written.error();
    return joined;
}

std::uint64_t SummaryCollection::missingCount() const {
    std::uint64_t count = 0;
    // Both ends belong to the range, hence the one added: (2, 3) and (5, 9) make 2 + 5 = 7.
    for (const auto& [first, last] : missing)
        count += last - first + 1;
    return count;
}

std::string caseRanges(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& ranges) {
    std::string text;
    for (const auto& [first, last] : ranges) {
        if (!text.empty())
            text += ", ";
        text += formatI(std::int64_t(first));
        // Two neighbouring cases are listed rather than joined by a dash: (4, 5) and (7, 9) give
        // "4, 5, 7-9".
        if (last > first)
            text += (last == first + 1 ? ", " : "-") + formatI(std::int64_t(last));
    }
    return text;
}

} // namespace gravitas
