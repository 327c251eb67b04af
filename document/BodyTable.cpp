#include "BodyTable.h"

#include "Body.h"
#include "CleanText.h"
#include "InputFile.h"
#include "NumberText.h"
#include "PropertyListFile.h"
#include "TableText.h"
#include "World.h"

#include <csv.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace gravitas {

namespace {

const char* switchText(bool on) {
    return on ? "true" : "false";
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<bool> parseSwitch(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const std::string word = lowered(text);
    if (word == "true" || word == "yes" || word == "1")
        return true;
    if (word == "false" || word == "no" || word == "0")
        return false;
    return std::nullopt;
}

// Collects the fields of each record from the parser's callbacks, tracking the line they end on.
struct Collector {
    std::size_t maxRows;
    int line = 1; // of the text fed so far
    std::vector<std::string> fields{};
    int recordLine = 0;         // where the record's first field ended
    int lastRecordLine = 0;     // where the record before it ended
    std::vector<int> columns{}; // the table column of each field, -1 when unknown
    bool haveHeader = false;
    BodyTableRead result{};

    void field(std::string_view text) {
        if (!result.error.empty())
            return;
        if (fields.size() == kMaxTableFields)
            return fail(line, fields.size() + 1,
                        "a record has more than " + formatI(std::int64_t(kMaxTableFields)) +
                            " fields");
        if (text.size() >= kMaxTableFieldBytes)
            return fieldTooLong(line);
        if (fields.empty())
            recordLine = line;
        fields.emplace_back(text);
    }

    // The field in progress, or the one just read, at the column after the fields read.
    void fieldTooLong(int atLine) {
        fail(atLine, fields.size() + 1,
             "the field is " + formatI(std::int64_t(kMaxTableFieldBytes >> 20)) + " MiB or longer");
    }

    void fail(int atLine, std::size_t column, const std::string& reason) {
        if (result.error.empty())
            result.error = "line " + formatI(atLine) + ", column " + formatI(std::int64_t(column)) +
                           ": " + reason;
    }

    void endRecord() {
        lastRecordLine = line;
        if (!result.error.empty()) {
            fields.clear();
            return;
        }
        if (!haveHeader)
            takeHeader();
        else
            takeRow();
        fields.clear();
    }

    void takeHeader() {
        haveHeader = true;
        bool anyKnown = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string name = lowered(fields[i]);
            const auto* known =
                std::find(std::begin(kBodyTableColumns), std::end(kBodyTableColumns), name);
            int column = -1;
            if (known != std::end(kBodyTableColumns)) {
                column = int(known - std::begin(kBodyTableColumns));
                if (std::find(columns.begin(), columns.end(), column) != columns.end())
                    return fail(recordLine, i + 1,
                                "the column " + quotedInput(fields[i]) + " stands twice");
                anyKnown = true;
            }
            columns.push_back(column);
        }
        if (!anyKnown)
            fail(recordLine, 1, "the header names none of the columns a body table has");
    }

    void takeRow() {
        if (fields.size() != columns.size())
            return fail(recordLine, std::min(fields.size(), columns.size()) + 1,
                        "the row has " + formatI(std::int64_t(fields.size())) +
                            " fields, the header " + formatI(std::int64_t(columns.size())));
        if (result.rows.size() >= maxRows)
            return fail(recordLine, 1,
                        "the table holds more than " + formatI(std::int64_t(maxRows)) +
                            " bodies, the most the world can take");
        BodyTableRow row;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (columns[i] >= 0 && !take(row, std::size_t(columns[i]), fields[i]))
                return fail(recordLine, i + 1,
                            quotedInput(fields[i]) + " is not " +
                                (columns[i] >= 12 ? "true or false" : "a number") + " (" +
                                std::string(kBodyTableColumns[columns[i]]) + ")");
        result.rows.push_back(std::move(row));
    }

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
};

void onField(void* text, std::size_t size, void* data) {
    static_cast<Collector*>(data)->field({static_cast<const char*>(text), size});
}

void onRecord(int, void* data) {
    static_cast<Collector*>(data)->endRecord();
}

// Spaces belong to the field: nothing is trimmed.
int noSpace(unsigned char) {
    return 0;
}

// Feeds libcsv piece by piece and collects the records.
class TableParser {
public:
    explicit TableParser(std::size_t maxRows) : collector_{maxRows} {
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
            collector_.fail(1, 1, "out of memory");
        csv_set_space_func(&parser_, noSpace);
    }
    TableParser(const TableParser&) = delete;
    TableParser& operator=(const TableParser&) = delete;
    ~TableParser() { csv_free(&parser_); }

    // False once the table is refused: the rest need not be fed.
    bool feed(std::string_view text) {
        // Spreadsheets may start the file with a byte order mark.
        if (atStart_ && text.starts_with("\xEF\xBB\xBF"))
            text.remove_prefix(3);
        atStart_ = atStart_ && text.empty();
        // Fed a line at a time, so that each record knows the line it ends on, and a long line in
        // pieces, so that a field that grows too long is caught while it grows.
        while (!text.empty() && ok()) {
            const std::string_view piece = text.substr(0, kPieceSize);
            const std::string_view line =
                piece.substr(0, std::min(piece.find('\n'), piece.size() - 1) + 1);
            if (csv_parse(&parser_, line.data(), line.size(), onField, onRecord, &collector_) !=
                line.size())
                collector_.fail(collector_.line, collector_.fields.size() + 1,
                                csv_error(&parser_) == CSV_EPARSE
                                    ? "malformed quotes"
                                    : csv_strerror(csv_error(&parser_)));
            if (parser_.entry_pos >= kMaxTableFieldBytes)
                collector_.fieldTooLong(collector_.line);
            collector_.line += line.back() == '\n';
            text.remove_prefix(line.size());
        }
        return ok();
    }

    BodyTableRead finish() {
        if (ok() && csv_fini(&parser_, onField, onRecord, &collector_) != 0)
            collector_.fail(collector_.fields.empty() ? collector_.lastRecordLine + 1
                                                      : collector_.recordLine,
                            collector_.fields.size() + 1, "a quoted field is not closed");
        if (ok() && !collector_.haveHeader)
            collector_.fail(1, 1, "the table is empty");
        if (!ok())
            collector_.result.rows.clear();
        return std::move(collector_.result);
    }

private:
    // The most bytes handed to libcsv at once: a field is checked against kMaxTableFieldBytes
    // after each piece, so that it never grows far past it.
    static constexpr std::size_t kPieceSize = std::size_t{1} << 16;

    bool ok() const { return collector_.result.error.empty(); }

    csv_parser parser_{};
    Collector collector_;
    bool atStart_ = true;
};

} // namespace

std::string bodyTableText(const World& world) {
    TableText table(TableFormat::Commas);
    for (const std::string_view column : kBodyTableColumns)
        table.text(column);
    table.endRow();
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        const Body& b = *bodyAt(n);
        if (!b.alive)
            continue;
        table.text(b.name);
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

BodyTableRead parseBodyTable(std::string_view text, std::size_t maxRows) {
    TableParser parser(maxRows);
    parser.feed(text);
    return parser.finish();
}

BodyTableRead readBodyTableFile(const std::string& path, std::size_t maxRows) {
    TableParser parser(maxRows);
    const FileOutcome read = readInputFile(
        path, kMaxPropertyListBytes, [&](std::string_view piece) { return parser.feed(piece); });
    if (!read.ok())
        return {{}, read.error()};
    BodyTableRead table = parser.finish();
    if (!table.ok())
        table.error = path + ": " + table.error;
    return table;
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
    if (row.trace)
        body.traceEnabled = *row.trace;
    if (row.vectors)
        body.showVectors = *row.vectors;
}

} // namespace gravitas
