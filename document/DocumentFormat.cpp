#include "DocumentFormat.h"

#include "CleanText.h"
#include "DocumentLimits.h"
#include "NameField.h"
#include "NonFiniteValues.h"
#include "NumberText.h"
#include "PropertyListFile.h"
#include "SameBits.h"
#include "View.h"
#include "World.h"
#include "WorldSpeed.h"

#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <variant>

namespace gravitas {

namespace {

// A field of the model as a document sees it, to write into or only to read. Floats are written
// as the double of their shortest decimal and narrowed back on load, so that a value a document
// gave them (0.3) is written back as it was; names are strings.
using Field = std::variant<double*, float*, bool*, int*, char (*)[kNameFieldSize]>;
using ReadField = std::variant<const double*, const float*, const bool*, const int*,
                               const char (*)[kNameFieldSize]>;

Value valueOf(const ReadField& field) {
    return std::visit(
        [](auto* p) -> Value {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, const float>)
                return floatAsShortestDouble(*p);
            else if constexpr (std::is_same_v<T, const char[kNameFieldSize]>)
                return std::string(*p);
            else
                return *p;
        },
        field);
}

// Stores a value of a usable kind and ignores the others (a dictionary where a number belongs,
// a number where a name belongs).
void store(const Field& field, const Value& value) {
    // A conversion that yields nothing leaves the field as it was, so a default or earlier value
    // survives an unusable entry.
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, double>) {
                if (const auto d = value.toDouble())
                    *p = *d;
            } else if constexpr (std::is_same_v<T, float>) {
                if (const auto d = value.toDouble())
                    *p = toFloatField(*d);
            } else if constexpr (std::is_same_v<T, bool>) {
                if (const auto b = value.toBool())
                    *p = *b;
            } else if constexpr (std::is_same_v<T, int>) {
                // For example, a real 3.9 is stored as 3, since toInt truncates.
                if (const auto i = value.toInt())
                    *p = *i;
            } else if (const std::string* s = value.asString()) {
                setNameField(*p, cleanName(*s));
            }
        },
        field);
}

constexpr FieldKind fieldKind(const Field& field) {
    switch (field.index()) {
    case 0:
    case 1:
        return FieldKind::Real;
    case 2:
        return FieldKind::Switch;
    case 3:
        return FieldKind::Integer;
    default:
        return FieldKind::Name;
    }
}

// A key and where its field is in an Object, for loading, and in a ReadObject, for saving. The
// row is made of one generic accessor, `[](auto& o) { return &o.field; }`, which yields a
// writable or a read-only field as the object is.
template <class Object, class ReadObject = const Object> struct Row {
    template <class Access>
    constexpr Row(const char* rowKey, Access)
        : key(rowKey), field([](Object& o) -> Field { return Access{}(o); }),
          read([](ReadObject& o) -> ReadField { return Access{}(o); }),
          kind(fieldKind(Field(std::invoke_result_t<Access, Object&>(nullptr)))) {}

    const char* key;
    Field (*field)(Object&);
    ReadField (*read)(ReadObject&);
    FieldKind kind;
};

template <class TableRow, std::size_t N>
const TableRow* findRow(const TableRow (&rows)[N], std::string_view key) {
    for (const TableRow& row : rows)
        if (key == row.key)
            return &row;
    return nullptr;
}

template <class TableRow, class ReadObject, std::size_t N>
Dictionary saveRows(const TableRow (&rows)[N], ReadObject& object) {
    Dictionary dict;
    dict.reserve(N);
    for (const TableRow& row : rows)
        dict.append(row.key, valueOf(row.read(object)));
    return dict;
}

// --- Simulation settings, in the order they are written.
constexpr const char* kMsPerUpdate = "Milliseconds per update";
// This key and the one above have names because loadSimulationEntry treats them apart from the
// other rows.
constexpr const char* kTraceHistoryPoints = "Trace history points";

constexpr Row<World> kWorldRows[] = {
    {"Time step", [](auto& w) { return &w.timeStep; }},
    {"Adaptive time stepping", [](auto& w) { return &w.adaptiveTimeStepping; }},
    {"Gravitational constant", [](auto& w) { return &w.gravitationalConstant; }},
    {"Collision model", [](auto& w) { return &w.mergeOnCollision; }},
    {"Coefficient of restitution", [](auto& w) { return &w.restitution; }},
    {kMsPerUpdate, [](auto& w) { return &w.msPerUpdate; }},
    {"World name", [](auto& w) { return &w.name; }},
    {kTraceHistoryPoints, [](auto& w) { return &w.traceHistoryPoints; }},
};

// --- The unit system: optional keys after the simulation settings, which older readers ignore.
// A document in model units has none; the custom units are written for a custom system only.
constexpr const char* kUnitSystem = "Unit system";

struct CustomUnitRow {
    const char* symbolKey;
    const char* sizeKey;
    Unit UnitSystem::*unit;
};

constexpr CustomUnitRow kCustomUnitRows[] = {
    {"Length unit", "Length unit in metres", &UnitSystem::customLength},
    {"Time unit", "Time unit in seconds", &UnitSystem::customTime},
    {"Mass unit", "Mass unit in kilograms", &UnitSystem::customMass},
};

std::vector<std::pair<const char*, Value>> unitEntries(const UnitSystem& units) {
    std::vector<std::pair<const char*, Value>> entries;
    if (units.kind == UnitSystemKind::Model)
        return entries;
    entries.emplace_back(kUnitSystem, unitSystemName(units.kind));
    if (units.kind == UnitSystemKind::Custom)
        for (const CustomUnitRow& row : kCustomUnitRows) {
            entries.emplace_back(row.symbolKey, (units.*row.unit).symbol);
            entries.emplace_back(row.sizeKey, (units.*row.unit).inSI);
        }
    return entries;
}

std::optional<FieldKind> unitFieldKind(std::string_view key) {
    if (key == kUnitSystem)
        return FieldKind::Name;
    for (const CustomUnitRow& row : kCustomUnitRows) {
        if (key == row.symbolKey)
            return FieldKind::Name;
        if (key == row.sizeKey)
            return FieldKind::Real;
    }
    return std::nullopt;
}

// Reads one unit key; true when it was one. An unknown system keeps the document in model
// units, with a notice.
bool loadUnitEntry(UnitSystem& units, std::string_view key, const Value& value,
                   LoadNotices* notices) {
    if (key == kUnitSystem) {
        if (const std::string* name = value.asString()) {
            if (const auto kind = unitSystemNamed(*name))
                units.kind = *kind;
            else if (notices)
                notices->changes.push_back("the unit system \"" + cleanName(*name) +
                                           "\" is unknown; the numbers are read in model units");
        }
        return true;
    }
    for (const CustomUnitRow& row : kCustomUnitRows) {
        if (key == row.symbolKey) {
            if (const std::string* symbol = value.asString()) {
                char field[kNameFieldSize];
                setNameField(field, cleanName(*symbol));
                (units.*row.unit).symbol = field;
            }
            return true;
        }
        if (key == row.sizeKey) {
            if (const auto size = value.toDouble())
                (units.*row.unit).inSI = *size;
            return true;
        }
    }
    return false;
}

// The gravity method and the tree's settings: optional keys, which older readers ignore, written
// only when one differs from its default, so that a document with the exact pass is written as
// before.
constexpr const char* kGravityMethod = "Gravity method";
constexpr const char* kOpeningAngle = "Opening angle";
constexpr const char* kSoftening = "Softening length";
constexpr const char* kExactName = "Exact";
constexpr const char* kTreeName = "Tree";

bool isGravityKey(std::string_view key) {
    return key == kGravityMethod || key == kOpeningAngle || key == kSoftening;
}

std::optional<FieldKind> gravityFieldKind(std::string_view key) {
    if (key == kGravityMethod)
        return FieldKind::Name;
    if (isGravityKey(key))
        return FieldKind::Real;
    return std::nullopt;
}

template <class Out> void emitGravity(Out&& entry, const World& w) {
    if (w.gravityMethod == GravityMethod::Exact && sameBits(w.openingAngle, kDefaultOpeningAngle) &&
        sameBits(w.softening, 0.0))
        return;
    entry(kGravityMethod, Value(w.gravityMethod == GravityMethod::Tree ? kTreeName : kExactName));
    entry(kOpeningAngle, Value(w.openingAngle));
    entry(kSoftening, Value(w.softening));
}

// A method this version does not know (a later one's) falls back to the exact pass, with a
// notice.
void loadGravityEntry(World& world, std::string_view key, const Value& value,
                      LoadNotices* notices) {
    if (key == kGravityMethod) {
        const std::string* name = value.asString();
        world.gravityMethod =
            name && *name == kTreeName ? GravityMethod::Tree : GravityMethod::Exact;
        if (notices && !(name && (*name == kTreeName || *name == kExactName)))
            notices->changes.push_back("the gravity method \"" +
                                       (name ? cleanName(*name) : std::string()) +
                                       "\" is unknown; the exact pass was chosen");
    } else if (const auto d = value.toDouble()) {
        (key == kOpeningAngle ? world.openingAngle : world.softening) = *d;
    }
}

// --- A body.
constexpr const char* kBodyName = "Body name";

constexpr Row<Body> kBodyRows[] = {
    {"Position X", [](auto& b) { return &b.position.x; }},
    {"Position Y", [](auto& b) { return &b.position.y; }},
    {"Position Z", [](auto& b) { return &b.position.z; }},
    {"Velocity X", [](auto& b) { return &b.velocity.x; }},
    {"Velocity Y", [](auto& b) { return &b.velocity.y; }},
    {"Velocity Z", [](auto& b) { return &b.velocity.z; }},
    {"Mass", [](auto& b) { return &b.mass; }},
    {"Radius", [](auto& b) { return &b.radius; }},
    {"Color R", [](auto& b) { return &b.color[0]; }},
    {"Color G", [](auto& b) { return &b.color[1]; }},
    {"Color B", [](auto& b) { return &b.color[2]; }},
    {"Trace enable", [](auto& b) { return &b.traceEnabled; }},
    {"Show vectors", [](auto& b) { return &b.showVectors; }},
    {kBodyName, [](auto& b) { return &b.name; }},
};

// --- A view. The angles and the size are not fields of the view: they go through the
// trackball, so the rows reach them in this record, of a View to load or a const View to save.
template <class ViewOrConst> struct ViewRecord {
    ViewOrConst& view;
    double roll = 0.0;
    double pitch = 0.0;
    double yaw = 0.0;
    // An entry that gives no size thus loads as 100 by 100, whatever size the trackball had
    // before.
    int width = 100;
    int height = 100;
};

using ViewRow = Row<ViewRecord<View>, const ViewRecord<const View>>;

constexpr ViewRow kViewRows[] = {
    {"Camera position X", [](auto& r) { return &r.view.cameraPosition.x; }},
    {"Camera position Y", [](auto& r) { return &r.view.cameraPosition.y; }},
    {"Camera position Z", [](auto& r) { return &r.view.cameraPosition.z; }},
    {"Camera focus X", [](auto& r) { return &r.view.cameraFocus.x; }},
    {"Camera focus Y", [](auto& r) { return &r.view.cameraFocus.y; }},
    {"Camera focus Z", [](auto& r) { return &r.view.cameraFocus.z; }},
    {"Trackball enable", [](auto& r) { return &r.view.trackballEnabled; }},
    {"Trackball roll", [](auto& r) { return &r.roll; }},
    {"Trackball pitch", [](auto& r) { return &r.pitch; }},
    {"Trackball yaw", [](auto& r) { return &r.yaw; }},
    {"Track center of mass enable", [](auto& r) { return &r.view.trackCenterOfMass; }},
    {"Camera autodistance", [](auto& r) { return &r.view.autoDistance; }},
    {"Track body enable", [](auto& r) { return &r.view.trackBody; }},
    {"Track body ID", [](auto& r) { return &r.view.trackBodyId; }},
    {"Gridline enable", [](auto& r) { return &r.view.gridEnabled; }},
    {"Show trace lines", [](auto& r) { return &r.view.showTraces; }},
    {"Show vectors", [](auto& r) { return &r.view.showVectors; }},
    {"Gridline spacing", [](auto& r) { return &r.view.gridSpacing; }},
    {"Gridline color R", [](auto& r) { return &r.view.gridColor[0]; }},
    {"Gridline color G", [](auto& r) { return &r.view.gridColor[1]; }},
    {"Gridline color B", [](auto& r) { return &r.view.gridColor[2]; }},
    {"Selected body ID", [](auto& r) { return &r.view.selectedBodyId; }},
    {"Window width", [](auto& r) { return &r.width; }},
    {"Window height", [](auto& r) { return &r.height; }},
    {"View name", [](auto& r) { return &r.view.name; }},
};

// Keys a view has only when they are not their defaults (the overlays, shown; the vector scale,
// other than 1), after the others, which older readers ignore, so that a document that uses none
// of them is written as before.
struct OptionalViewRow {
    ViewRow row;
    Value fallback;
};
const OptionalViewRow kOptionalViewRows[] = {
    {{"Show scale bar", [](auto& r) { return &r.view.showScaleBar; }}, Value(false)},
    {{"Show body labels", [](auto& r) { return &r.view.showLabels; }}, Value(false)},
    {{"Show elapsed time", [](auto& r) { return &r.view.showTime; }}, Value(false)},
    {{"Show axes", [](auto& r) { return &r.view.showAxes; }}, Value(false)},
    {{"Vector scale", [](auto& r) { return &r.view.vectorScale; }}, Value(1.0)},
    {{"Keep all bodies framed", [](auto& r) { return &r.view.keepAllFramed; }}, Value(false)},
};

const ViewRow* findViewRow(std::string_view key) {
    if (const ViewRow* row = findRow(kViewRows, key))
        return row;
    for (const OptionalViewRow& optional : kOptionalViewRows)
        if (key == optional.row.key)
            return &optional.row;
    return nullptr;
}

// Identifiers a loaded body may keep: 0 names no body, and the largest value is left free so
// that nextBodyId, one above the maximum, still fits.
constexpr int kMaxBodyId = 2147483646;

} // namespace

// Serves as the rename hook when the caller supplies none. The loader has already cleaned the name
// it passes.
void storeBodyName(Body& body, const std::string& name) {
    setNameField(body.name, name);
}

void saveSimulation(const World& world, Dictionary& document) {
    for (const Row<World>& row : kWorldRows)
        document.set(row.key, valueOf(row.read(world)));
    for (auto& [key, value] : unitEntries(world.units))
        document.set(key, std::move(value));
    emitGravity([&](const char* key, const Value& value) { document.set(key, value); }, world);
}

bool loadSimulationEntry(World& world, const std::string& key, const Value& value,
                         LoadNotices* notices) {
    if (isGravityKey(key)) {
        loadGravityEntry(world, key, value, notices);
        return true;
    }
    const Row<World>* row = findRow(kWorldRows, key);
    if (!row)
        return loadUnitEntry(world.units, key, value, notices);
    if (key == kMsPerUpdate) {
        if (const auto ms = value.toDouble())
            world.msPerUpdate = clampWorldSpeed(toFloatField(*ms));
    } else {
        store(row->field(world), value);
    }
    if (key == kTraceHistoryPoints && world.traceHistoryPoints > kMaxTraceHistoryPoints) {
        if (notices)
            notices->changes.push_back(traceHistoryClampNotice(world.traceHistoryPoints));
        world.traceHistoryPoints = kMaxTraceHistoryPoints;
    }
    return true;
}

std::vector<std::string> LoadNotices::all() const {
    std::vector<std::string> clauses = changes;
    if (!nonFinite.empty())
        clauses.push_back(nonFinite);
    return clauses;
}

std::string traceHistoryClampNotice(int requested) {
    return "a trace history of " + formatI(requested) + " points is more than the " +
           formatI(kMaxTraceHistoryPoints) + " allowed; it was set to " +
           formatI(kMaxTraceHistoryPoints);
}

std::optional<FieldKind> simulationFieldKind(std::string_view key) {
    if (const Row<World>* row = findRow(kWorldRows, key))
        return row->kind;
    if (const std::optional<FieldKind> kind = unitFieldKind(key))
        return kind;
    return gravityFieldKind(key);
}

std::optional<FieldKind> bodyFieldKind(std::string_view key) {
    if (const Row<Body>* row = findRow(kBodyRows, key))
        return row->kind;
    return std::nullopt;
}

bool loadBodyEntry(Body& body, std::string_view key, const Value& value, const RenameHook& rename) {
    const Row<Body>* row = findRow(kBodyRows, key);
    if (!row)
        return false;
    if (key == kBodyName) {
        if (const std::string* name = value.asString())
            rename(body, cleanName(*name));
    } else {
        store(row->field(body), value);
    }
    return true;
}

Dictionary saveBody(const Body& body) {
    return saveRows(kBodyRows, body);
}

// Bodies no longer alive are skipped, so the count only serves as a size to reserve. Each key is
// the body's id in decimal, which loading reads back with leadingInteger.
Dictionary saveBodies(const World& world) {
    Dictionary section;
    section.reserve(static_cast<std::size_t>(world.bodies->getCount()));
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
        if (const Body& body = *bodyAt(n); body.alive)
            section.append(formatI(body.bodyId), saveBody(body));
    return section;
}

namespace {

// Loads the entries of a "Bodies" section one at a time, in order, and gives the bodies whose key
// yields no usable identifier theirs at the end.
class BodyLoader {
public:
    BodyLoader(World& world, const RenameHook& rename) : world_(world), rename_(rename) {}

    void add(const std::string& key, const Dictionary& entry) {
        Body& body = *world_.createBody();
        body.bodyId = leadingInteger(key);
        for (const auto& [bodyKey, bodyValue] : entry)
            loadBodyEntry(body, bodyKey, bodyValue, rename_);
        if (body.bodyId >= 1 && body.bodyId <= kMaxBodyId && taken_.insert(body.bodyId).second)
            runningMax_ = std::max(runningMax_, body.bodyId);
        else
            withoutId_.push_back(&body);
    }

    // Bodies whose key gave no usable or a repeated id count on from the maximum; should that
    // reach the top of the range, the lowest free ids from the first up serve instead.
    void finish() {
        // Kept across the loop: ids are only ever added to the set, so the search for a free one
        // can go on from where it stopped.
        int lowestFree = kFirstId;
        for (Body* body : withoutId_) {
            if (runningMax_ < kMaxBodyId) {
                body->bodyId = ++runningMax_;
            } else {
                while (taken_.count(lowestFree))
                    ++lowestFree;
                body->bodyId = lowestFree;
            }
            taken_.insert(body->bodyId);
        }
        // With the list emptied, a further call would not number the same bodies again.
        withoutId_.clear();
        // The largest possible maximum, 2147483646, gives 2147483647, which still fits an int.
        // Without any body the next id is kFirstId.
        world_.nextBodyId = runningMax_ + 1;
    }

private:
    World& world_;
    // Held by reference, so the hook must outlive the loader.
    const RenameHook& rename_;
    int runningMax_ = kFirstId - 1;
    // Holds the ids given out by this loader alone; bodies that were in the world before are not
    // looked at.
    std::unordered_set<int> taken_;
    std::vector<Body*> withoutId_;
};

// Opens the entries of a "Views" section up to the limit and counts the others.
class ViewOpener {
public:
    explicit ViewOpener(const DocumentLoadHooks& hooks) : hooks_(hooks) {}

    void add(const std::string& key, const Dictionary& entry) {
        // The count goes up before the test and even without a hook, so that addNotice can report
        // the full number.
        if (++held_ <= kMaxViewWindows && hooks_.openView)
            hooks_.openView(key, entry);
    }

    void addNotice(LoadNotices& notices) const {
        if (held_ > kMaxViewWindows)
            notices.changes.push_back("the document holds " + formatI(held_) +
                                      " view windows; only the first " + formatI(kMaxViewWindows) +
                                      " were opened (" + formatI(held_ - kMaxViewWindows) +
                                      " left out)");
    }

private:
    const DocumentLoadHooks& hooks_;
    int held_ = 0;
};

// Keeps of a document, as it is read, only what loading uses: the simulation keys, and in
// "Bodies" and "Views" the known keys of each entry. Stops the reading at the first body beyond
// kMaxBodies, before it is made, and leaves out the views beyond kMaxViewWindows, counting them.
class DocumentFilter {
public:
    // A failure stops the reading; the value is reset when it is not kept.
    FileOutcome take(const EntryPlace& place, const std::string& key, std::optional<Value>& value) {
        switch (place.depth) {
        case 0:
            if (key != kBodiesKey && key != kViewsKey && !simulationFieldKind(key))
                value.reset();
            return {};
        case 1:
            if (!value->asDictionary()) {
                value.reset();
            } else if (*place.section == kBodiesKey) {
                if (++bodies_ > kMaxBodies)
                    return FileOutcome::failure("the document holds more than " +
                                                formatI(kMaxBodies) +
                                                " bodies, the most a world can have");
            } else if (*place.section != kViewsKey || ++views_ > kMaxViewWindows) {
                value.reset();
            }
            return {};
        case 2:
            if (*place.section == kBodiesKey ? !findRow(kBodyRows, key)
                                             : *place.section != kViewsKey || !findViewRow(key))
                value.reset();
            return {};
        default:
            value.reset();
            return {};
        }
    }

    // The dictionaries in "Views", kept or not.
    int views() const { return views_; }

private:
    int bodies_ = 0;
    int views_ = 0;
};

} // namespace

// Entries that are not dictionaries are skipped. Ids are compared within this section only, and
// nextBodyId is set from it alone, so bodies already in the world are not taken into account.
void loadBodies(World& world, const Dictionary& section, const RenameHook& rename) {
    BodyLoader loader(world, rename);
    for (const auto& [key, value] : section)
        if (const Dictionary* entry = value.asDictionary())
            loader.add(key, *entry);
    loader.finish();
}

Dictionary saveView(const View& view) {
    const Vector angles = view.trackball->angles();
    const ViewRecord<const View> record{view,
                                        angles.x,
                                        angles.y,
                                        angles.z,
                                        toIntegerField(view.trackball->width),
                                        toIntegerField(view.trackball->height)};
    Dictionary dict = saveRows(kViewRows, record);
    for (const OptionalViewRow& optional : kOptionalViewRows)
        if (Value value = valueOf(optional.row.read(record)); !(value == optional.fallback))
            dict.append(optional.row.key, std::move(value));
    return dict;
}

ViewSize loadView(View& view, const std::string& key, const Dictionary& entry) {
    view.viewIndex = leadingInteger(key);
    ViewRecord<View> record{view};
    for (const auto& [viewKey, value] : entry)
        if (const ViewRow* row = findViewRow(viewKey))
            store(row->field(record), value);
    const ViewSize size{static_cast<float>(record.width), static_cast<float>(record.height)};
    view.trackball->setSize(size.width, size.height);
    view.trackball->setAngles({record.roll, record.pitch, record.yaw});
    return size;
}

bool storesCamera(const Dictionary& entry) {
    for (const ViewRow& row : kViewRows)
        if (std::string_view(row.key).starts_with("Camera position") ||
            std::string_view(row.key).starts_with("Camera focus"))
            if (entry.find(row.key))
                return true;
    return false;
}

namespace {

// Hands the selected sections to `out` in document order, one entry at a time: out.entry(key,
// value) for the simulation keys, the bodies and the views, each section between
// out.openSection(key) and out.closeSection(). A writer thus never needs the whole document.
template <class Out>
void emitDocument(Out& out, const World& world, const std::vector<const View*>& views,
                  DocumentSections sections) {
    if (sections.sim) {
        for (const Row<World>& row : kWorldRows)
            out.entry(row.key, valueOf(row.read(world)));
        for (const auto& [key, value] : unitEntries(world.units))
            out.entry(key, value);
        emitGravity([&](const char* key, const Value& value) { out.entry(key, value); }, world);
    }
    if (sections.bodies) {
        out.openSection(kBodiesKey);
        for (const ListNode* n = world.bodies->getFirst(); n; n = n->next)
            if (const Body& body = *bodyAt(n); body.alive)
                out.entry(formatI(body.bodyId), saveBody(body));
        out.closeSection();
    }
    if (sections.views) {
        out.openSection(kViewsKey);
        int n = 0;
        for (const View* view : views)
            out.entry(formatI(n++), saveView(*view));
        out.closeSection();
    }
}

// Builds the document in memory. While sectionKey is set, entries collect in `section`; otherwise
// they go straight to the document. One section can be open at a time.
struct DictionaryOut {
    Dictionary& document;
    Dictionary section;
    const char* sectionKey = nullptr;

    void entry(std::string key, Value value) {
        (sectionKey ? section : document).append(std::move(key), std::move(value));
    }
    void openSection(const char* key) { sectionKey = key; }
    void closeSection() {
        document.append(sectionKey, std::move(section));
        // A moved-from dictionary has no specified content, so a fresh one is assigned before the
        // next section uses it.
        section = Dictionary();
        sectionKey = nullptr;
    }
};

// Passes each entry straight to the writer and keeps nothing. A key has to be written before its
// value or the dictionary it opens.
struct WriterOut {
    PropertyListWriter& writer;

    void entry(const std::string& key, const Value& value) {
        writer.key(key);
        writer.value(value);
    }
    void openSection(const char* key) {
        writer.key(key);
        writer.openDictionary();
    }
    void closeSection() { writer.closeDictionary(); }
};

} // namespace

void saveDocument(const World& world, const std::vector<const View*>& views,
                  DocumentSections sections, Dictionary& document) {
    // DictionaryOut appends without looking for existing keys, so the document must start empty.
    document.clear();
    DictionaryOut out{document, Dictionary(), nullptr};
    emitDocument(out, world, views, sections);
}

FileOutcome writeDocumentFile(const std::string& path, const World& world,
                              const std::vector<const View*>& views, DocumentSections sections) {
    return writePropertyListFile(path, [&](PropertyListWriter& writer) {
        writer.openDictionary();
        WriterOut out{writer};
        emitDocument(out, world, views, sections);
        writer.closeDictionary();
    });
}

void addViewsLeftOutNotice(int views, LoadNotices& notices) {
    if (views > kMaxViewWindows)
        notices.changes.push_back("the document holds " + formatI(views) +
                                  " view windows; only the first " + formatI(kMaxViewWindows) +
                                  " were opened (" + formatI(views - kMaxViewWindows) +
                                  " left out)");
}

namespace {

// The values of the loaded sections that are not finite, in a world that was reset before.
std::string nonFiniteNotice(const World& world, DocumentSections sections) {
    NonFiniteValues values;
    if (sections.sim)
        values.addSimulation(world);
    if (sections.bodies)
        values.addBodies(world);
    return values.notice();
}

} // namespace

DocumentFileRead readDocumentFile(const std::string& path) {
    DocumentFilter filter;
    PropertyListReadResult read = readPropertyListFile(
        path, [&](const EntryPlace& place, const std::string& key, std::optional<Value>& value) {
            return filter.take(place, key, value);
        });
    return {std::move(read.dictionary), std::move(read.outcome), filter.views()};
}

DocumentFileLoad loadDocumentFile(const std::string& path, World& world,
                                  const DocumentLoadHooks& hooks) {
    const RenameHook& rename = hooks.renameBody ? hooks.renameBody : storeBodyName;
    BodyLoader bodies(world, rename);
    ViewOpener views(hooks);
    DocumentFilter filter;
    PropertyListReadResult read = readPropertyListFile(
        path, [&](const EntryPlace& place, const std::string& key, std::optional<Value>& value) {
            FileOutcome taken = filter.take(place, key, value);
            if (!taken.ok() || !value || place.depth != 1)
                return taken;
            if (*place.section == kBodiesKey)
                bodies.add(key, *value->asDictionary());
            else
                views.add(key, *value->asDictionary());
            value.reset();
            return taken;
        });
    DocumentFileLoad load;
    if (!read.outcome.ok()) {
        load.outcome = std::move(read.outcome);
        return load;
    }
    // What is left: the simulation keys, and the sections without their entries.
    for (const auto& [key, value] : read.dictionary) {
        if (loadSimulationEntry(world, key, value, &load.notices))
            continue;
        if (key == kBodiesKey && value.asDictionary())
            bodies.finish();
    }
    addViewsLeftOutNotice(filter.views(), load.notices);
    load.notices.nonFinite = nonFiniteNotice(world, {});
    return load;
}

LoadNotices loadDocument(World& world, const Dictionary& document, DocumentSections sections,
                         const DocumentLoadHooks& hooks) {
    LoadNotices notices;
    ViewOpener views(hooks);
    for (const auto& [key, value] : document) {
        if (sections.sim && loadSimulationEntry(world, key, value, &notices))
            continue;
        if (sections.bodies && key == kBodiesKey) {
            if (const Dictionary* section = value.asDictionary())
                loadBodies(world, *section, hooks.renameBody ? hooks.renameBody : storeBodyName);
        } else if (sections.views && key == kViewsKey) {
            if (const Dictionary* section = value.asDictionary())
                for (const auto& [viewKey, entry] : *section)
                    if (const Dictionary* viewEntry = entry.asDictionary())
                        views.add(viewKey, *viewEntry);
            views.addNotice(notices);
        }
    }
    notices.nonFinite = nonFiniteNotice(world, sections);
    return notices;
}

} // namespace gravitas
