/*
 * Writes column headers with the unit in parentheses and splits them back into name and unit.
 */
#include "TableColumns.h"

namespace gravitas {

std::string columnHeader(std::string_view name, std::optional<Quantity> quantity,
                         const UnitSystem& units) {
    std::string header(name);
    if (quantity && units.hasSizes())
        header += " (" + quantitySymbol(units, *quantity) + ")";
    return header;
}

void appendHeader(TableText& table, std::span<const TableColumn> columns, const UnitSystem& units) {
    for (const TableColumn& column : columns)
        table.text(columnHeader(column, units));
}

HeaderField splitHeaderField(std::string_view field) {
    // The unit's own parentheses nest: "velocity x ((1000 km)/h)".
    if (!field.ends_with(')'))
        return {field, std::nullopt};
    int depth = 0;
    // Going backwards, the "(" that brings depth to 0 is the partner of the final ")": in the
    // example depth goes 1, 2, 1, 0, and the unit is "(1000 km)/h".
    for (std::size_t i = field.size(); i-- > 0;) {
        if (field[i] == ')')
            ++depth;
        else if (field[i] == '(' && --depth == 0) {
            // Without a space before it, as in "f(x)", the parenthesis stays part of the name.
            if (i == 0 || field[i - 1] != ' ')
                return {field, std::nullopt};
            return {field.substr(0, i - 1), field.substr(i + 1, field.size() - i - 2)};
        }
    }
    return {field, std::nullopt};
}

} // namespace gravitas
