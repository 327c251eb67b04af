#pragma once

#include "Dictionary.h"
#include "DocumentFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gravitas {

class Body;
class World;

// The living body with this name, cleaned as a loaded name is; null, with the reason ("no body is
// named ..." or "N bodies are named ..." and the hint), when no body or several have it.
Body* findBodyByName(World& world, std::string_view name, std::string& reason,
                     std::string_view severalHint = {});

// A value of a loaded document set from text, as a sweep gives it, without editing the document:
// "KEY=VALUE". KEY is one of the document's simulation keys ("Gravitational constant") or a body's
// key after the body it names: body[101].Mass by the body's id, body["Earth"].Mass by its name,
// in which a double quote is doubled (body["a ""b"""].Mass names a "b"); a name may hold any
// other character. VALUE is read as the key's kind: a real or an integer in the number grammar
// (the whole text), a switch as true/false, yes/no or 1/0, a name as it is.
struct Override {
    std::string key; // as given, for messages and the summary's columns
    std::string field;
    enum class Body { None, ById, ByName } body = Body::None;
    int bodyId = 0;
    std::string bodyName;
    FieldKind kind = FieldKind::Real;
    Value value = 0.0;
};

// A parse or an application; the error is "KEY: reason" (an excerpt of KEY), or "reason" alone
// where the text has no key.
struct OverrideOutcome {
    std::string error;
    bool ok() const { return error.empty(); }
};

// Reads the key's place and field; on success `out` holds them, its value unset.
OverrideOutcome parseOverrideKey(std::string_view key, Override& out);
// Reads the value for a parsed key.
OverrideOutcome parseOverrideValue(std::string_view value, Override& out);
// Both, from "KEY=VALUE": the key ends at the first "=" outside a quoted body name.
OverrideOutcome parseOverride(std::string_view text, Override& out);

// Sets each override in order through the document's own loading of its key (DocumentFormat.h),
// with its conversions, limits and notices, which are added to `notices`; the notice of values
// that are not finite is made again for the world as it now is. Stops at the first override that
// names no body, or a name that several bodies have.
OverrideOutcome applyOverrides(World& world, const std::vector<Override>& overrides,
                               LoadNotices& notices);

// A sweep's table of cases: a header of override keys, then one row per case, the first row
// case 0; an empty field leaves the document's value. The column "seed" holds instead the seed of
// a generated scene (gravitas-run --generate), a whole number from 0 up. Read as body tables are
// (readCsvFile), every row checked for its number of fields.
inline constexpr std::string_view kSeedColumn = "seed";
struct CaseTableRead {
    std::vector<std::string> columns;  // the header's keys, in its order
    std::vector<Override> overrides;   // of the case asked for
    std::optional<std::uint64_t> seed; // of the case asked for, unless its field is empty
    std::size_t cases = 0;             // the rows of the table
    std::string error;                 // "FILE: line L, column C: reason" or "FILE: reason"
    bool ok() const { return error.empty(); }
    bool hasSeedColumn() const;
};
// The table's cases, and the values of case `wanted` when given: asking for a case the table
// does not have is an error.
CaseTableRead readCaseTable(const std::string& path, std::optional<std::size_t> wanted);

} // namespace gravitas
