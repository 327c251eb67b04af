#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct csv_parser;

namespace gravitas {

// A record, the header included, may have at most this many fields, and a field must be shorter
// than this many bytes: what a body table or a sweep's case table needs many times over, and the
// bound of the memory a record can take.
inline constexpr std::size_t kMaxTableFields = 64;
inline constexpr std::size_t kMaxTableFieldBytes = std::size_t{1} << 20;

// Why a record is refused, at its 1-based column.
struct CsvFailure {
    std::size_t column = 1;
    std::string reason;
};

// Gets the fields of each record in order and the line the record starts on; a failure refuses
// the table there.
using CsvRecordTaker =
    std::function<std::optional<CsvFailure>(const std::vector<std::string>& fields, int line)>;

// Reads comma-separated values (RFC 4180, libcsv's strict mode) fed piece by piece, handing each
// record to a taker. Nothing is trimmed; a byte order mark at the start is skipped. Refused, with
// the place of the first error: a record with more than kMaxTableFields fields or a field of
// kMaxTableFieldBytes or more (caught while it grows), malformed quotes, a quoted field that is
// not closed, a text without any record, and what the taker refuses.
class CsvReader {
public:
    explicit CsvReader(CsvRecordTaker take);
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;
    ~CsvReader();

    // False once the table is refused: the rest need not be fed.
    bool feed(std::string_view text);
    // Ends the text; returns the first error, "line L, column C: reason", or nothing.
    std::string finish();

private:
    static void onField(void* text, std::size_t size, void* data);
    static void onRecord(int, void* data);
    void fail(int line, std::size_t column, const std::string& reason);
    void fieldTooLong();
    bool ok() const { return error_.empty(); }

    CsvRecordTaker take_;
    csv_parser* parser_;
    int line_ = 1; // of the text fed so far
    std::vector<std::string> fields_;
    int recordLine_ = 0;     // where the record's first field ended
    int lastRecordLine_ = 0; // where the record before it ended
    bool anyRecord_ = false;
    bool atStart_ = true;
    std::string error_;
};

// Reads a table file as documents are read (readInputFile: a regular file of at most
// kMaxPropertyListBytes), piece by piece; a failure's text is "FILE: reason".
std::string readCsvFile(const std::string& path, const CsvRecordTaker& take);

} // namespace gravitas
