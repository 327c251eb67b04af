#pragma once

#include "CollisionLog.h"
#include "Overrides.h"
#include "TableColumns.h"
#include "WorldMeasure.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gravitas {

// What one run of a sweep's case comes to, as a comma-separated table of a header and one row:
// the case, a column for every column of the case table, in its order, then one for every other
// key of the overrides, in the order first given, then these. A column holds the last value
// given for its key (the seed for the table's "seed"), or nothing where the case's field was
// empty, so that every case of a sweep has the same header.
inline constexpr std::string_view kCaseColumn = "case";
// The elapsed time names its unit in the document's system; the wall time is in seconds.
inline constexpr TableColumn kSummaryColumns[] = {
    {"elapsed time", Quantity::Time}, {"bodies", std::nullopt},     {"energy drift", std::nullopt},
    {"momentum drift", std::nullopt}, {"collisions", std::nullopt}, {"wall time", std::nullopt}};

struct RunSummary {
    std::optional<std::uint64_t> caseNumber; // an empty field without one
    std::vector<std::string> tableColumns;   // CaseTableRead::columns
    std::optional<std::uint64_t> seed;
    std::vector<Override> overrides;
    double elapsedTime = 0.0;
    int bodies = 0;
    // As --diagnostics has them at the last step (Conservation.h): the energy's beyond what the
    // collisions changed by design.
    double energyDrift = 0.0;
    double momentumDrift = 0.0;
    // Every merge and bounce, a bounce repeated in the steps after counted each time.
    std::int64_t collisions = 0;
    double wallSeconds = 0.0;
};

// Sets the measures of a run (all but the wall time) from the world at its start and now, and
// the collisions logged in between.
void measureRun(RunSummary& summary, const WorldMeasure& base, const WorldMeasure& now,
                const CollisionLog& collisions);

std::string summaryTableText(const RunSummary& summary, const UnitSystem& units);

// The summaries of a folder joined into one table: the header once, then every row in case
// order, each field as it was written. Every regular file of the folder whose name ends in
// ".csv" and does not start with "." is read (readCsvFile), but `skipped` (the joined table's own
// file, when it lies there). Refused, naming the file: a file that is not a summary (its first
// column is not "case"), a header other than the first file's, a row whose case is not a whole
// number, a case in two rows, a folder without summaries.
struct SummaryCollection {
    std::string text;
    std::size_t rows = 0;
    std::optional<std::uint64_t> expectedCases; // as given
    // The cases from 0 to the last expected one that have no row, as ranges (first, last): to
    // `expectedCases` when given, else to the highest case found.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> missing;
    std::uint64_t missingCount() const;
    std::string error;
    bool ok() const { return error.empty(); }
};
SummaryCollection collectSummaries(const std::string& folder, const std::string& skipped,
                                   std::optional<std::uint64_t> expectedCases);
// Joins the summaries of `folder` into the file `out`, written whole (writeFileAtomically), the
// cases expected being the rows of the case table `cases` when given. The error is the table's,
// the folder's or the file's, and then nothing is written.
SummaryCollection collectSummariesInto(const std::string& folder, const std::string& out,
                                       const std::optional<std::string>& cases);

// "3, 7-9, 12": the ranges as text.
std::string caseRanges(const std::vector<std::pair<std::uint64_t, std::uint64_t>>& ranges);

} // namespace gravitas
