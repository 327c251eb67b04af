/*
 * Writes the living bodies as comma-separated text and reads such text back into rows of optional
 * values, which a separate step copies onto bodies. Reading runs through a Collector: the CSV
 * reader hands it one record at a time, the first fixes which table column each field belongs to,
 * and later ones are converted by that mapping. A refusal goes back to the reader, which adds the
 * line, and the rows gathered so far are dropped. The column numbers written out in the code are
 * positions in kBodyTableColumns, so both must change together.
 */
#include "BodyTable.h"

#include "Body.h"
#include "CleanText.h"
#include "CsvReader.h"
#include "NumberText.h"
#include "TableText.h"
#include "World.h"

#include <algorithm>
#include <cctype>
#include <variant>

namespace gravitas {

namespace {

const char* switchText(bool on) {
    return on ? "true" : "false";
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The inner cast matters for bytes from 0x80 up: where char is signed they are negative, and
    // std::tolower must not be given such values.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The column of kBodyTableColumns a header's name is, in any case.
std::optional<std::size_t> bodyTableColumn(std::string_view name) {
    // Only the input is lowered, so a name in kBodyTableColumns must be in lower case to be found.
    const std::string lower = lowered(name);
    for (std::size_t c = 0; c < std::size(kBodyTableColumns); ++c)
        if (kBodyTableColumns[c].name == lower)
            return c;
    return std::nullopt;
}

// Turns the records of a table into body rows: the first is the header.
struct Collector {
    std::size_t maxRows;
    // A reference: the caller's units must outlive the collector.
    const UnitSystem& units;
    std::vector<int> columns{}; // the table column of each field, -1 when unknown
    bool haveHeader = false;
    std::vector<BodyTableRow> rows{};

    std::optional<CsvFailure> take(const std::vector<std::string>& fields) {
        if (!haveHeader)
            return takeHeader(fields);
        return takeRow(fields);
    }

    // The table column a header field names, -1 for none; a failure when it is one whose unit
    // is not the document's, whose numbers would be taken at the wrong scale.
    std::variant<int, CsvFailure> headerColumn(std::size_t i, std::string_view field) const {
        // The whole field is tried first, so a plain "mass" is accepted whatever the units are.
        if (const std::optional<std::size_t> c = bodyTableColumn(field))
            return int(*c);
        const HeaderField split = splitHeaderField(field);
        const std::optional<std::size_t> c = bodyTableColumn(split.name);
        // A unit behind an unknown name, or behind a column without a quantity such as "trace
        // (kg)", makes the column an ignored one, not an error.
        if (!split.unit || !c || !kBodyTableColumns[*c].quantity)
            return -1;
        const std::string unit = quantitySymbol(units, *kBodyTableColumns[*c].quantity);
        // Without sizes the document is in model units, so a unit named on a column with a
        // quantity is refused.
        if (units.hasSizes() && *split.unit == unit)
            return int(*c);
        return CsvFailure{i + 1, "the column " + quotedInput(field) + " is in " +
                                     std::string(*split.unit) + ", the document in " +
                                     (units.hasSizes() ? unit : "model units")};
    }

    std::optional<CsvFailure> takeHeader(const std::vector<std::string>& fields) {
        haveHeader = true;
        bool anyKnown = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::variant<int, CsvFailure> found = headerColumn(i, fields[i]);
            if (const CsvFailure* failure = std::get_if<CsvFailure>(&found))
                return *failure;
            const int column = std::get<int>(found);
            if (column >= 0) {
                // Unknown columns are not looked up here and may repeat. For "mass,note,Mass" the
                // list holds 1 and -1 when the third field gives 1 again, so column 3 is refused.
                if (std::find(columns.begin(), columns.end(), column) != columns.end())
                    return CsvFailure{i + 1,
                                      "the column " + quotedInput(fields[i]) + " stands twice"};
                anyKnown = true;
            }
            columns.push_back(column);
        }
        if (!anyKnown)
            return CsvFailure{1, "the header names none of the columns a body table has"};
        return std::nullopt;
    }

    std::optional<CsvFailure> takeRow(const std::vector<std::string>& fields) {
        // The failure points at the first field without a partner: with 14 header fields, a row of
        // 12 fails at column 13 and a row of 15 at column 15.
        if (fields.size() != columns.size())
            return CsvFailure{std::min(fields.size(), columns.size()) + 1,
                              "the row has " + formatI(std::int64_t(fields.size())) +
                                  " fields, the header " + formatI(std::int64_t(columns.size()))};
        if (rows.size() >= maxRows)
            return CsvFailure{1, "the table holds more than " + formatI(std::int64_t(maxRows)) +
                                     " bodies, the most the world can take"};
        BodyTableRow row;
        // Fields of unknown columns are skipped unparsed, so they may hold any text. The row is
        // stored only after all its known fields were converted.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (columns[i] >= 0 && !take(row, std::size_t(columns[i]), fields[i]))
                return CsvFailure{i + 1, quotedInput(fields[i]) + " is not " +
                                             (columns[i] >= 12 ? "true or false" : "a number") +
                                             " (" +
                                             std::string(kBodyTableColumns[columns[i]].name) + ")"};
        rows.push_back(std::move(row));
        return std::nullopt;
    }

    // Stores one field in the row and returns false when its text does not fit the column. A name
    // is always accepted, which is why the caller's message knows only numbers and switches.
    static bool take(BodyTableRow& row, std::size_t column, std::string_view text) {
        if (column == 0) {
            // The apostrophe the writer puts in front of a name a spreadsheet could take for a
            // formula (TableText.h).
            if (text.starts_with('\''))
                text.remove_prefix(1);
            row.name = cleanName(text);
            return true;
        }
        if (column >= 12) {
            const std::optional<bool> on = parseSwitch(text);
            (column == 12 ? row.trace : row.vectors) = on;
            return on.has_value();
        }
        const std::optional<double> value = parseWholeNumber(text);
        if (!value)
            return false;
        // Columns 1 to 11 get here, and the default takes 9 to 11. Subtracting a group's first
        // column gives the index: column 7 sets position[1], the y.
        switch (column) {
        case 1:
            row.mass = *value;
            break;
        case 2:
            row.radius = *value;
            break;
        case 3:
        case 4:
        case 5:
            row.color[column - 3] = toFloatField(*value);
            break;
        case 6:
        case 7:
        case 8:
            row.position[column - 6] = *value;
            break;
        default:
            row.velocity[column - 9] = *value;
            break;
        }
        return true;
    }

    // The callable keeps a pointer to this collector, which must stay in place until reading ends.
    CsvRecordTaker taker() {
        return [this](const std::vector<std::string>& fields, int) { return take(fields); };
    }
    BodyTableRead result(std::string error) {
        // The caller gets either the whole table or an error, not the rows before the bad one.
        if (!error.empty())
            rows.clear();
        return {std::move(rows), std::move(error)};
    }
};

} // namespace

std::string bodyTableText(const World& world) {
    TableText table(TableFormat::Commas);
    appendHeader(table, kBodyTableColumns, world.units);
    table.endRow();
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        if (!b.alive)
            continue;
        table.text(b.name);
        // These eleven values must stand in the order of columns 1 to 11, since the header is
        // written from kBodyTableColumns.
        for (const double value :
             {b.mass, b.radius, double(b.color[0]), double(b.color[1]), double(b.color[2]),
              b.position.x, b.position.y, b.position.z, b.velocity.x, b.velocity.y, b.velocity.z})
            table.number(value);
        table.text(switchText(b.traceEnabled));
        table.text(switchText(b.showVectors));
        table.endRow();
    }
    return table.str();
}

BodyTableRead parseBodyTable(std::string_view text, std::size_t maxRows, const UnitSystem& units) {
    Collector collector{maxRows, units};
    CsvReader reader(collector.taker());
    reader.feed(text);
    // finish runs before result, so a last record without a line end is in the rows before they
    // are moved out.
    return collector.result(reader.finish());
}

BodyTableRead readBodyTableFile(const std::string& path, std::size_t maxRows,
                                const UnitSystem& units) {
    Collector collector{maxRows, units};
    return collector.result(readCsvFile(path, collector.taker()));
}

std::optional<bool> parseSwitch(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    // For " yes " the first and last non-blank are at 1 and 3, which keeps 3 characters.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const std::string word = lowered(text);
    if (word == "true" || word == "yes" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "0")
        return false;
    return std::nullopt;
}

void applyBodyTableRow(const BodyTableRow& row, Body& body) {
    if (row.mass)
        body.mass = *row.mass;
    if (row.radius)
        body.radius = *row.radius;
    for (int i = 0; i < 3; ++i)
        if (row.color[i])
            body.color[i] = *row.color[i];
    double* position[] = {&body.position.x, &body.position.y, &body.position.z};
    double* velocity[] = {&body.velocity.x, &body.velocity.y, &body.velocity.z};
    for (int i = 0; i < 3; ++i) {
        if (row.position[i])
            *position[i] = *row.position[i];
        if (row.velocity[i])
            *velocity[i] = *row.velocity[i];
    }
    // Tests whether the row has a value, not what it is: a false in the table switches the trace
    // off.
    if (row.trace)
        body.traceEnabled = *row.trace;
    if (row.vectors)
        body.showVectors = *row.vectors;
}

} // namespace gravitas
