/*
 * Appends fields to one growing string. The field methods call separate() first, which puts a
 * delimiter before every field but a row's first, and endRow() resets that state.
 */
#include "TableText.h"

#include "CleanText.h"
#include "NumberText.h"

namespace gravitas {

void TableText::separate() {
    if (rowStarted_)
        out_ += format_ == TableFormat::Tabs ? '\t' : ',';
    // Set even when the field is empty, so an empty first column still gets its delimiter.
    rowStarted_ = true;
}

void TableText::text(std::string_view field) {
    separate();
    if (format_ == TableFormat::Tabs) {
        appendEscapedControls(out_, field);
        return;
    }
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out_ += field;
        return;
    }
    out_ += '"';
    for (const char c : field) {
        // Quotes are doubled inside a quoted field: a"b becomes "a""b".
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
