#pragma once

#include "QuantitySymbol.h"
#include "TableText.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gravitas {

// A column of a table: its name and the quantity its numbers measure; none for text, counts,
// ratios and colours, which have no unit.
struct TableColumn {
    std::string_view name;
    std::optional<Quantity> quantity;
};

// The column's header: its name, then the symbol of its unit in parentheses in a system with
// sizes ("mass (kg)", "velocity x (au/d)"); in model units the name alone, as tables were
// written before documents had units.
std::string columnHeader(std::string_view name, std::optional<Quantity> quantity,
                         const UnitSystem& units);
inline std::string columnHeader(const TableColumn& column, const UnitSystem& units) {
    return columnHeader(column.name, column.quantity, units);
}
void appendHeader(TableText& table, std::span<const TableColumn> columns, const UnitSystem& units);

// A header field split into its name and the unit in parentheses at its end: "mass (kg)" is
// "mass" in "kg"; a field without one is all name, with no unit.
struct HeaderField {
    std::string_view name;
    std::optional<std::string_view> unit;
};
HeaderField splitHeaderField(std::string_view field);

} // namespace gravitas
