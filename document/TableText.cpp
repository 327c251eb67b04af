/*
 * Appends each field to one growing string: separate() puts the delimiter before every field but a
 * row's first, and endRow() makes the next field a first one again.
 */
#include "TableText.h"

#include "CleanText.h"
#include "NumberText.h"

namespace gravitas {

void TableText::separate() {
    if (rowStarted_)
        out_ += format_ == TableFormat::Tabs ? '\t' : ',';
    // Set even when the field is empty, so that text("") and then text("a") give ",a" and the
    // columns stay aligned.
    rowStarted_ = true;
}

void TableText::text(std::string_view field) {
    // A spreadsheet would take the text for a formula (or for a number, with a sign).
    const bool guarded = format_ == TableFormat::Commas && !field.empty() &&
                         std::string_view("=+-@\t\r'").find(field[0]) != std::string_view::npos;
    append(field, guarded ? "'" : "");
}

void TableText::verbatim(std::string_view field) {
    append(field, "");
}

void TableText::append(std::string_view field, std::string_view guard) {
    separate();
    if (format_ == TableFormat::Tabs) {
        appendEscapedControls(out_, field);
        return;
    }
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out_ += guard;
        out_ += field;
        return;
    }
    out_ += '"';
    // Inside the quotes, so that a reader gets the apostrophe as part of the field: the text =1,2
    // is written as "'=1,2".
    out_ += guard;
    for (const char c : field) {
        if (c == '"')
            out_ += '"';
        out_ += c;
    }
    out_ += '"';
}

void TableText::number(double value) {
    separate();
    appendExact(out_, value);
}

void TableText::integer(std::int64_t value) {
    separate();
    out_ += formatI(value);
}

void TableText::endRow() {
    out_ += format_ == TableFormat::Tabs ? "\n" : "\r\n";
    rowStarted_ = false;
}

} // namespace gravitas
