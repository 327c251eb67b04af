#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gravitas {

// Tab-separated rows end in a line feed and have the control characters of their texts escaped
// (a tab as \t), so that every field stays in its column; comma-separated ones follow RFC 4180:
// CRLF line ends, and a field with a comma, a quote or a line break in double quotes. A
// comma-separated text that begins with =, +, -, @, a tab, a carriage return or an apostrophe gets
// an apostrophe in front, so that a spreadsheet opening the table takes it for text, not a
// formula (the body table's reader takes it off again); numbers are never prefixed.
enum class TableFormat { Tabs, Commas };

// Builds a table row by row. Numbers are in the C locale with %.17g, so that they read back
// exactly.
class TableText {
public:
    explicit TableText(TableFormat format) : format_(format) {}

    void text(std::string_view field);
    // A field read back from a table of this format, written again as it was there: quoted as
    // needed, with no guard of its own (it has that of its first writer).
    void verbatim(std::string_view field);
    void number(double value);
    void integer(std::int64_t value);
    void endRow();

    const std::string& str() const { return out_; }

private:
    void separate();
    void append(std::string_view field, std::string_view guard);

    TableFormat format_;
    std::string out_;
    bool rowStarted_ = false;
};

} // namespace gravitas
