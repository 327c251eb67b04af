#pragma once

#include "CsvReader.h"
#include "Vector.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gravitas {

class World;

// Bodies as comma-separated values (RFC 4180): a header row naming the columns, then one row a
// body. Numbers are in the C locale, written with %.17g so that they read back exactly; the
// switches are "true" or "false". Ids are not part of the table.
inline constexpr std::string_view kBodyTableColumns[] = {
    "name",       "mass",       "radius",     "colour r",   "colour g",   "colour b", "position x",
    "position y", "position z", "velocity x", "velocity y", "velocity z", "trace",    "vectors"};

// The values of one row. A column the table does not have leaves its value unset: a new body's
// default then stays.
struct BodyTableRow {
    std::optional<std::string> name;
    std::optional<double> mass, radius;
    std::optional<float> color[3];
    std::optional<double> position[3], velocity[3];
    std::optional<bool> trace, vectors;
};

struct BodyTableRead {
    std::vector<BodyTableRow> rows;
    std::string error; // "line L, column C: reason", after "FILE: " when read from a file
    bool ok() const { return error.empty(); }
};

// The living bodies of the world in list order, with CRLF line ends.
std::string bodyTableText(const World& world);

// Reads a whole table. The columns may stand in any order and unknown ones are ignored; each
// field must be entirely its value. Refused, with the place of the first error: an empty table, a
// header without a known column or with one twice, a record with more than kMaxTableFields
// fields or a field of kMaxTableFieldBytes or more, a row with more or fewer fields than the
// header, a field that is not a number or a switch, malformed quotes, more rows than `maxRows`.
// One apostrophe in front of a name is taken off (the writer's guard against formulas); names
// are cleaned and cut as the name field keeps them.
BodyTableRead parseBodyTable(std::string_view text, std::size_t maxRows);
// Reads a table file as documents are read (readCsvFile).
BodyTableRead readBodyTableFile(const std::string& path, std::size_t maxRows);

// A switch's text: "true", "yes" or "1", "false", "no" or "0" in any case, blanks around it
// allowed; nothing otherwise.
std::optional<bool> parseSwitch(std::string_view text);

// Gives the body the row's values but its name, which the caller stores (the application's
// renames keep its body menu up to date).
class Body;
void applyBodyTableRow(const BodyTableRow& row, Body& body);

} // namespace gravitas
