/*
 * Turns "KEY=VALUE" texts and tables of cases into overrides, and sets overrides in a loaded
 * world. Parsing has two steps: the key settles the body, the field and the kind, and the value is
 * then read by that kind, so the key has to be parsed first. The table reader uses this split to
 * parse its header once and to read values from the wanted row alone. Bodies are looked up only on
 * application, so an override that parsed well can still fail there.
 */
#include "Overrides.h"

#include "BodyTable.h"
#include "CleanText.h"
#include "CsvReader.h"
#include "NameField.h"
#include "NonFiniteValues.h"
#include "NumberText.h"
#include "World.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace gravitas {

namespace {

constexpr std::string_view kBodyPrefix = "body[";

OverrideOutcome failure(std::string_view key, const std::string& reason) {
    return {excerpt(key) + ": " + reason};
}

// Where the key of "KEY=VALUE" ends: at the first "=" outside the quotes of a body's name.
std::size_t keyEnd(std::string_view text) {
    bool quoted = false;
    const bool named = text.starts_with("body[\"");
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counting starts at index 5, the opening quote itself, which sets `quoted`. In
        // body["a=b"].Mass=5 the "=" at index 7 is passed over and the one at index 16 ends the
        // key.
        if (named && i >= kBodyPrefix.size() && text[i] == '"')
            quoted = !quoted; // a doubled quote leaves and enters again
        else if (!quoted && text[i] == '=')
            return i;
    }
    return std::string_view::npos;
}

// The body between "body[" and "]." of the key; the rest, after the ".", is left in `rest`.
bool readBodySelector(std::string_view key, Override& out, std::string_view& rest) {
    std::string_view text = key.substr(kBodyPrefix.size());
    if (text.starts_with('"')) {
        std::string name;
        std::size_t i = 1;
        // Undoes the doubling of quotes: two in a row add one to the name and skip the second,
        // while a single one ends it. From "a ""b""" this gives a "b". Reaching the end of the
        // text means the name was never closed.
        for (;; ++i) {
            if (i >= text.size())
                return false;
            if (text[i] == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    name += '"';
                    ++i;
                    continue;
                }
                break;
            }
            name += text[i];
        }
        out.body = Override::Body::ByName;
        out.bodyName = std::move(name);
        // `i` stands on the closing quote, so this leaves the text from "]" on, as the branch for
        // ids does.
        text.remove_prefix(i + 1);
    } else {
        int id = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
        // std::from_chars would accept a minus sign, so the first character must be a digit. A
        // number too large for int comes back in `ec`, and 0 is refused because ids start at 1
        // here.
        if (text.empty() || text[0] < '0' || text[0] > '9' || ec != std::errc() || id < 1)
            return false;
        out.body = Override::Body::ById;
        out.bodyId = id;
        text.remove_prefix(std::size_t(end - text.data()));
    }
    if (!text.starts_with("]."))
        return false;
    // May be empty, as after "body[1]."; the caller's lookup of the field judges that.
    rest = text.substr(2);
    return true;
}

// The body an override names, or the reason there is none.
Body* findBody(World& world, const Override& o, std::string& reason) {
    if (o.body == Override::Body::ByName) {
        return findBodyByName(world, o.bodyName, reason, "; name it by its id, body[ID]");
    }
    for (ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (Body& body = *bodyAt(n); body.alive && body.bodyId == o.bodyId)
            return &body;
    reason = "no body has the id " + formatI(o.bodyId);
    return nullptr;
}

} // namespace

Body* findBodyByName(World& world, std::string_view name, std::string& reason,
                     std::string_view severalHint) {
    // The name sought takes the form of a name field before the comparison, so std::strcmp
    // compares like with like. Error texts quote the name as it was given.
    char cleaned[kNameFieldSize] = {};
    setNameField(cleaned, cleanName(name));
    Body* found = nullptr;
    int matches = 0;
    for (ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        Body& body = *bodyAt(n);
        if (body.alive && std::strcmp(body.name, cleaned) == 0) {
            found = &body;
            // The search goes on after a match, because the error for a shared name gives the
            // number of bodies and a name must fit exactly one.
            ++matches;
        }
    }
    if (!found)
        reason = "no body is named " + quotedInput(name);
    else if (matches > 1)
        reason =
            formatI(matches) + " bodies are named " + quotedInput(name) + std::string(severalHint);
    return matches == 1 ? found : nullptr;
}

OverrideOutcome parseOverrideKey(std::string_view key, Override& out) {
    // Clears what an earlier parse left in `out`. The key is stored before anything can fail, and
    // parseOverrideValue later needs it for its messages.
    out = Override{};
    out.key = std::string(key);
    std::string_view field = key;
    if (key.starts_with(kBodyPrefix)) {
        if (!readBodySelector(key, out, field))
            return failure(key, "a body is named body[ID] or body[\"NAME\"], a quote in the name "
                                "doubled, and followed by .KEY");
        const std::optional<FieldKind> kind = bodyFieldKind(field);
        if (!kind)
            return failure(key, quotedInput(field) +
                                    " is not a key of a body (Position X to Z, Velocity X to Z, "
                                    "Mass, Radius, Color R to B, Trace enable, Show vectors, Body "
                                    "name)");
        out.kind = *kind;
    } else {
        const std::optional<FieldKind> kind = simulationFieldKind(key);
        if (!kind)
            return failure(key, "not a simulation key (Time step, Adaptive time stepping, "
                                "Gravitational constant, Collision model, Coefficient of "
                                "restitution, Milliseconds per update, World name, Trace history "
                                "points) nor body[ID].KEY or body[\"NAME\"].KEY");
        out.kind = *kind;
    }
    // `field` is a view into the caller's text, so the override keeps its own copy. For a
    // simulation key it is the whole key, for a body's key the part after "].".
    out.field = std::string(field);
    return {};
}

OverrideOutcome parseOverrideValue(std::string_view value, Override& out) {
    switch (out.kind) {
    // Both kinds are stored as a double; an integer key gets no check for a fraction here, so 2.5
    // passes this step.
    case FieldKind::Real:
    case FieldKind::Integer:
        if (const std::optional<double> number = parseWholeNumber(value)) {
            out.value = *number;
            return {};
        }
        return failure(out.key, quotedInput(value) + " is not a number");
    case FieldKind::Switch:
        if (const std::optional<bool> on = parseSwitch(value)) {
            out.value = *on;
            return {};
        }
        return failure(out.key, quotedInput(value) + " is not true or false");
    case FieldKind::Name:
        out.value = std::string(value);
        return {};
    }
    return {};
}

OverrideOutcome parseOverride(std::string_view text, Override& out) {
    const std::size_t end = keyEnd(text);
    if (end == std::string_view::npos) {
        // A name whose quote is not closed holds the rest of the text.
        if (text.starts_with("body[\"")) {
            // An unclosed quote hides every later "=", as in body["Earth.Mass=5. Parsing the whole
            // text as a key gives the more exact error about the name; a key that parses, such as
            // body["Earth"].Mass, really lacks its "=" and gets the general one below.
            if (OverrideOutcome key = parseOverrideKey(text, out); !key.ok())
                return key;
        }
        return {"an override is KEY=VALUE, not " + quotedInput(text)};
    }
    if (OverrideOutcome key = parseOverrideKey(text.substr(0, end), out); !key.ok())
        return key;
    // Later "=" signs belong to the value: "World name=a=b" gives the name "a=b".
    return parseOverrideValue(text.substr(end + 1), out);
}

OverrideOutcome applyOverrides(World& world, const std::vector<Override>& overrides,
                               LoadNotices& notices) {
    // Nothing is rolled back: when an override fails, those before it stay set in the world. Each
    // body is looked up in its turn, so the search sees what earlier overrides changed.
    for (const Override& o : overrides) {
        if (o.body == Override::Body::None) {
            loadSimulationEntry(world, o.field, o.value, &notices);
            continue;
        }
        std::string reason;
        Body* body = findBody(world, o, reason);
        if (!body)
            return failure(o.key, reason);
        loadBodyEntry(*body, o.field, o.value);
    }
    // Runs after the last override and replaces the old notice, so a NaN from the document that
    // was overridden with a finite number is no longer reported.
    NonFiniteValues values;
    values.addSimulation(world);
    values.addBodies(world);
    notices.nonFinite = values.notice();
    return {};
}

bool CaseTableRead::hasSeedColumn() const {
    return std::find(columns.begin(), columns.end(), kSeedColumn) != columns.end();
}

CaseTableRead readCaseTable(const std::string& path, std::optional<std::size_t> wanted) {
    CaseTableRead read;
    std::vector<Override> columns; // the seed's holds its key alone
    bool haveHeader = false;
    const std::string error = readCsvFile(
        path, [&](const std::vector<std::string>& fields, int) -> std::optional<CsvFailure> {
            // The first row delivered is the header. Failures carry the column counted from 1,
            // hence i + 1.
            if (!haveHeader) {
                haveHeader = true;
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    Override& column = columns.emplace_back();
                    if (fields[i] == kSeedColumn)
                        column.key = fields[i];
                    else if (const OverrideOutcome key = parseOverrideKey(fields[i], column);
                             !key.ok())
                        return CsvFailure{i + 1, key.error};
                    // Keys are compared as text, so body[1].Mass and body["Earth"].Mass count as
                    // two columns even when they name one body; the one further right is then
                    // applied last.
                    for (std::size_t j = 0; j < i; ++j)
                        if (columns[j].key == column.key)
                            return CsvFailure{i + 1, "the column " + quotedInput(fields[i]) +
                                                         " stands twice"};
                    read.columns.push_back(fields[i]);
                }
                return std::nullopt;
            }
            // Points at the first field missing or in excess: with a header of 4, a row of 3 fails
            // at column 4 and a row of 6 at column 5.
            if (fields.size() != columns.size())
                return CsvFailure{std::min(fields.size(), columns.size()) + 1,
                                  "the row has " + formatI(std::int64_t(fields.size())) +
                                      " fields, the header " +
                                      formatI(std::int64_t(columns.size()))};
            // `cases` is still the index of the current row, since it is raised only afterwards.
            // Values in other rows are not parsed, so a bad number there goes unreported.
            if (wanted && read.cases == *wanted) {
                for (std::size_t i = 0; i < fields.size(); ++i) {
                    if (fields[i].empty())
                        continue;
                    if (read.columns[i] == kSeedColumn) {
                        read.seed = parseUnsigned(fields[i]);
                        if (!read.seed)
                            return CsvFailure{i + 1, "seed: " + quotedInput(fields[i]) +
                                                         " is not a whole number from 0 up"};
                        continue;
                    }
                    // A copy, so that the parsed header column stays without a value.
                    Override o = columns[i];
                    if (const OverrideOutcome value = parseOverrideValue(fields[i], o); !value.ok())
                        return CsvFailure{i + 1, value.error};
                    read.overrides.push_back(std::move(o));
                }
            }
            ++read.cases;
            return std::nullopt;
        });
    // A new result carries the error, so that columns and overrides gathered before the failure do
    // not reach the caller.
    if (!error.empty()) {
        CaseTableRead failed;
        failed.error = error;
        return failed;
    }
    // Known only once the rows are counted: with 3 rows, case 3 is refused. The separate text for
    // an empty table also keeps the unsigned `cases - 1` from wrapping around.
    if (wanted && *wanted >= read.cases) {
        CaseTableRead failed;
        failed.cases = read.cases;
        failed.error = path + ": there is no case " + formatI(std::int64_t(*wanted)) +
                       (read.cases == 0 ? std::string(": the table has no rows")
                                        : ": the table has cases 0 to " +
                                              formatI(std::int64_t(read.cases - 1)));
        return failed;
    }
    return read;
}

} // namespace gravitas
