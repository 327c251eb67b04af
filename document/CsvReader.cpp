#include "CsvReader.h"

#include "InputFile.h"
#include "NumberText.h"
#include "PropertyListFile.h"

#include <csv.h>

#include <algorithm>

namespace gravitas {

namespace {

// The most bytes handed to libcsv at once: a field is checked against kMaxTableFieldBytes after
// each piece, so that it never grows far past it.
constexpr std::size_t kPieceSize = std::size_t{1} << 16;

// Spaces belong to the field: nothing is trimmed.
int noSpace(unsigned char) {
    return 0;
}

} // namespace

CsvReader::CsvReader(CsvRecordTaker take) : take_(std::move(take)), parser_(new csv_parser{}) {
    if (csv_init(parser_, CSV_STRICT | CSV_STRICT_FINI) != 0)
        fail(1, 1, "out of memory");
    csv_set_space_func(parser_, noSpace);
}

CsvReader::~CsvReader() {
    csv_free(parser_);
    delete parser_;
}

void CsvReader::fail(int line, std::size_t column, const std::string& reason) {
    if (ok())
        error_ =
            "line " + formatI(line) + ", column " + formatI(std::int64_t(column)) + ": " + reason;
}

// The field in progress, or the one just read, at the column after the fields read.
void CsvReader::fieldTooLong() {
    fail(line_, fields_.size() + 1,
         "the field is " + formatI(std::int64_t(kMaxTableFieldBytes >> 20)) + " MiB or longer");
}

void CsvReader::onField(void* text, std::size_t size, void* data) {
    CsvReader& reader = *static_cast<CsvReader*>(data);
    if (!reader.ok())
        return;
    if (reader.fields_.size() == kMaxTableFields)
        return reader.fail(reader.line_, reader.fields_.size() + 1,
                           "a record has more than " + formatI(std::int64_t(kMaxTableFields)) +
                               " fields");
    if (size >= kMaxTableFieldBytes)
        return reader.fieldTooLong();
    if (reader.fields_.empty())
        reader.recordLine_ = reader.line_;
    reader.fields_.emplace_back(static_cast<const char*>(text), size);
}

void CsvReader::onRecord(int, void* data) {
    CsvReader& reader = *static_cast<CsvReader*>(data);
    reader.lastRecordLine_ = reader.line_;
    if (reader.ok()) {
        reader.anyRecord_ = true;
        if (const std::optional<CsvFailure> refused =
                reader.take_(reader.fields_, reader.recordLine_))
            reader.fail(reader.recordLine_, refused->column, refused->reason);
    }
    reader.fields_.clear();
}

bool CsvReader::feed(std::string_view text) {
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
        if (csv_parse(parser_, line.data(), line.size(), onField, onRecord, this) != line.size())
            fail(line_, fields_.size() + 1,
                 csv_error(parser_) == CSV_EPARSE ? "malformed quotes"
                                                  : csv_strerror(csv_error(parser_)));
        if (parser_->entry_pos >= kMaxTableFieldBytes)
            fieldTooLong();
        line_ += line.back() == '\n';
        text.remove_prefix(line.size());
    }
    return ok();
}

std::string CsvReader::finish() {
    if (ok() && csv_fini(parser_, onField, onRecord, this) != 0)
        fail(fields_.empty() ? lastRecordLine_ + 1 : recordLine_, fields_.size() + 1,
             "a quoted field is not closed");
    if (ok() && !anyRecord_)
        fail(1, 1, "the table is empty");
    return error_;
}

std::string readCsvFile(const std::string& path, const CsvRecordTaker& take) {
    CsvReader reader(take);
    const FileOutcome read = readInputFile(
        path, kMaxPropertyListBytes, [&](std::string_view piece) { return reader.feed(piece); });
    if (!read.ok())
        return read.error();
    const std::string error = reader.finish();
    return error.empty() ? error : path + ": " + error;
}

} // namespace gravitas
