#pragma once

#include "CsvReader.h"
#include "TableColumns.h"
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
// switches are "true" or "false". Ids are not part of the table. A header names the unit of a
// column that has one in the document's system ("mass (M☉)"), and none in model units.
inline constexpr TableColumn kBodyTableColumns[] = {{"name", std::nullopt},
                                                    {"mass", Quantity::Mass},
                                                    {"radius", Quantity::Length},
                                                    {"colour r", std::nullopt},
                                                    {"colour g", std::nullopt},
                                                    {"colour b", std::nullopt},
                                                    {"position x", Quantity::Length},
                                                    {"position y", Quantity::Length},
                                                    {"position z", Quantity::Length},
                                                    {"velocity x", Quantity::Velocity},
                                                    {"velocity y", Quantity::Velocity},
                                                    {"velocity z", Quantity::Velocity},
                                                    {"trace", std::nullopt},
                                                    {"vectors", std::nullopt}};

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

// The living bodies of the world in list order, with CRLF line ends, the header in the world's
// units.
std::string bodyTableText(const World& world);

// Reads a whole table whose numbers are to be in `units`. The columns may stand in any order and
// unknown ones are ignored; a known column's name is read in any case, and its unit, when the
// header gives one, must be that of `units` ("mass" and "mass (kg)" are both SI's masses); each
// field must be entirely its value. Refused, with the place of the first error: an empty table, a
// header without a known column, with one twice or with a unit other than the document's, a
// record with more than kMaxTableFields fields or a field of kMaxTableFieldBytes or more, a row
// with more or fewer fields than the header, a field that is not a number or a switch, malformed
// quotes, more rows than `maxRows`. One apostrophe in front of a name is taken off (the writer's
// guard against formulas); names are cleaned and cut as the name field keeps them.
BodyTableRead parseBodyTable(std::string_view text, std::size_t maxRows, const UnitSystem& units);
// Reads a table file as documents are read (readCsvFile).
BodyTableRead readBodyTableFile(const std::string& path, std::size_t maxRows,
                                const UnitSystem& units);

// A switch's text: "true", "yes" or "1", "false", "no" or "0" in any case, blanks around it
// allowed; nothing otherwise.
std::optional<bool> parseSwitch(std::string_view text);

// Gives the body the row's values but its name, which the caller stores (the application's
// renames keep its body menu up to date).
class Body;
void applyBodyTableRow(const BodyTableRow& row, Body& body);

} // namespace gravitas
