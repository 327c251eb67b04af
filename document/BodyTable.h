#pragma once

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

// A record, the header included, may have at most this many fields, and a field must be shorter
// than this many bytes: what a body table needs many times over, and the bound of the memory a
// record can take.
inline constexpr std::size_t kMaxTableFields = 64;
inline constexpr std::size_t kMaxTableFieldBytes = std::size_t{1} << 20;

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
// Reads a table file as documents are read (readInputFile: a regular file of at most
// kMaxPropertyListBytes), piece by piece.
BodyTableRead readBodyTableFile(const std::string& path, std::size_t maxRows);

// Gives the body the row's values but its name, which the caller stores (the application's
// renames keep its body menu up to date).
class Body;
void applyBodyTableRow(const BodyTableRow& row, Body& body);

} // namespace gravitas
