#include "DocumentFormat.h"

#include "NameField.h"
#include "NumberText.h"
#include "View.h"
#include "World.h"
#include "WorldSpeed.h"

#include <string_view>
#include <unordered_set>
#include <variant>

namespace {

// A field of the model as a document sees it. Floats are written widened to double and narrowed
// back on load; names are strings.
using Field = std::variant<double*, float*, bool*, int*, char (*)[kNameFieldSize]>;

Value valueOf(const Field& field) {
    return std::visit(
        [](auto* p) -> Value {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, float>)
                return static_cast<double>(*p);
            else if constexpr (std::is_same_v<T, char[kNameFieldSize]>)
                return std::string(*p);
            else
                return *p;
        },
        field);
}

// Stores a value of a usable kind and ignores the others (a dictionary where a number belongs,
// a number where a name belongs).
void store(const Field& field, const Value& value) {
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
                if (const auto i = value.toInt())
                    *p = *i;
            } else if (const std::string* s = value.asString()) {
                setNameField(*p, *s);
            }
        },
        field);
}

template <class Object> struct Row {
    const char* key;
    Field (*field)(Object&);
};

template <class Object, std::size_t N>
const Row<Object>* findRow(const Row<Object> (&rows)[N], std::string_view key) {
    for (const Row<Object>& row : rows)
        if (key == row.key)
            return &row;
    return nullptr;
}

template <class Object, std::size_t N>
Dictionary saveRows(const Row<Object> (&rows)[N], Object& object) {
    Dictionary dict;
    dict.reserve(N);
    for (const Row<Object>& row : rows)
        dict.append(row.key, valueOf(row.field(object)));
    return dict;
}

// --- Simulation settings, in the order they are written.
constexpr const char* kMsPerUpdate = "Milliseconds per update";

const Row<World> kWorldRows[] = {
    {"Time step", [](World& w) -> Field { return &w.timeStep; }},
    {"Adaptive time stepping", [](World& w) -> Field { return &w.adaptiveTimeStepping; }},
    {"Gravitational constant", [](World& w) -> Field { return &w.gravitationalConstant; }},
    {"Collision model", [](World& w) -> Field { return &w.mergeOnCollision; }},
    {"Coefficient of restitution", [](World& w) -> Field { return &w.restitution; }},
    {kMsPerUpdate, [](World& w) -> Field { return &w.msPerUpdate; }},
    {"World name", [](World& w) -> Field { return &w.name; }},
    {"Trace history points", [](World& w) -> Field { return &w.traceHistoryPoints; }},
};

// --- A body.
constexpr const char* kBodyName = "Body name";

const Row<Body> kBodyRows[] = {
    {"Position X", [](Body& b) -> Field { return &b.position.x; }},
    {"Position Y", [](Body& b) -> Field { return &b.position.y; }},
    {"Position Z", [](Body& b) -> Field { return &b.position.z; }},
    {"Velocity X", [](Body& b) -> Field { return &b.velocity.x; }},
    {"Velocity Y", [](Body& b) -> Field { return &b.velocity.y; }},
    {"Velocity Z", [](Body& b) -> Field { return &b.velocity.z; }},
    {"Mass", [](Body& b) -> Field { return &b.mass; }},
    {"Radius", [](Body& b) -> Field { return &b.radius; }},
    {"Color R", [](Body& b) -> Field { return &b.color[0]; }},
    {"Color G", [](Body& b) -> Field { return &b.color[1]; }},
    {"Color B", [](Body& b) -> Field { return &b.color[2]; }},
    {"Trace enable", [](Body& b) -> Field { return &b.traceEnabled; }},
    {"Show vectors", [](Body& b) -> Field { return &b.showVectors; }},
    {kBodyName, [](Body& b) -> Field { return &b.name; }},
};

// --- A view. The angles and the size are not fields of the view: they go through the
// trackball, so the rows reach them in this record.
struct ViewRecord {
    View& view;
    double roll = 0.0;
    double pitch = 0.0;
    double yaw = 0.0;
    int width = 100;
    int height = 100;
};

const Row<ViewRecord> kViewRows[] = {
    {"Camera position X", [](ViewRecord& r) -> Field { return &r.view.cameraPosition.x; }},
    {"Camera position Y", [](ViewRecord& r) -> Field { return &r.view.cameraPosition.y; }},
    {"Camera position Z", [](ViewRecord& r) -> Field { return &r.view.cameraPosition.z; }},
    {"Camera focus X", [](ViewRecord& r) -> Field { return &r.view.cameraFocus.x; }},
    {"Camera focus Y", [](ViewRecord& r) -> Field { return &r.view.cameraFocus.y; }},
    {"Camera focus Z", [](ViewRecord& r) -> Field { return &r.view.cameraFocus.z; }},
    {"Trackball enable", [](ViewRecord& r) -> Field { return &r.view.trackballEnabled; }},
    {"Trackball roll", [](ViewRecord& r) -> Field { return &r.roll; }},
    {"Trackball pitch", [](ViewRecord& r) -> Field { return &r.pitch; }},
    {"Trackball yaw", [](ViewRecord& r) -> Field { return &r.yaw; }},
    {"Track center of mass enable",
     [](ViewRecord& r) -> Field { return &r.view.trackCenterOfMass; }},
    {"Camera autodistance", [](ViewRecord& r) -> Field { return &r.view.autoDistance; }},
    {"Track body enable", [](ViewRecord& r) -> Field { return &r.view.trackBody; }},
    {"Track body ID", [](ViewRecord& r) -> Field { return &r.view.trackBodyId; }},
    {"Gridline enable", [](ViewRecord& r) -> Field { return &r.view.gridEnabled; }},
    {"Show trace lines", [](ViewRecord& r) -> Field { return &r.view.showTraces; }},
    {"Show vectors", [](ViewRecord& r) -> Field { return &r.view.showVectors; }},
    {"Gridline spacing", [](ViewRecord& r) -> Field { return &r.view.gridSpacing; }},
    {"Gridline color R", [](ViewRecord& r) -> Field { return &r.view.gridColor[0]; }},
    {"Gridline color G", [](ViewRecord& r) -> Field { return &r.view.gridColor[1]; }},
    {"Gridline color B", [](ViewRecord& r) -> Field { return &r.view.gridColor[2]; }},
    {"Selected body ID", [](ViewRecord& r) -> Field { return &r.view.selectedBodyId; }},
    {"Window width", [](ViewRecord& r) -> Field { return &r.width; }},
    {"Window height", [](ViewRecord& r) -> Field { return &r.height; }},
    {"View name", [](ViewRecord& r) -> Field { return &r.view.name; }},
};

// Identifiers a loaded body may keep: 0 names no body, and the largest value is left free so
// that nextBodyId, one above the maximum, still fits.
constexpr int kMaxBodyId = 2147483646;

} // namespace

void storeBodyName(Body& body, const std::string& name) {
    setNameField(body.name, name);
}

void saveSimulation(const World& world, Dictionary& document) {
    // The rows only read through the field pointers here.
    World& w = const_cast<World&>(world);
    for (const Row<World>& row : kWorldRows)
        document.set(row.key, valueOf(row.field(w)));
}

bool loadSimulationEntry(World& world, const std::string& key, const Value& value) {
    const Row<World>* row = findRow(kWorldRows, key);
    if (!row)
        return false;
    if (key == kMsPerUpdate) {
        if (const auto ms = value.toDouble())
            world.msPerUpdate = clampWorldSpeed(toFloatField(*ms));
    } else {
        store(row->field(world), value);
    }
    return true;
}

Dictionary saveBodies(const World& world) {
    Dictionary section;
    section.reserve(static_cast<std::size_t>(world.bodies->getCount()));
    for (const ListNode* n = world.bodies->getFirst(); n; n = n->next) {
        Body& body = *bodyAt(n);
        if (body.alive)
            section.append(formatI(body.bodyId), saveRows(kBodyRows, body));
    }
    return section;
}

void loadBodies(World& world, const Dictionary& section, const RenameHook& rename) {
    int runningMax = 99;
    std::unordered_set<int> taken;
    std::vector<Body*> withoutId;
    for (const auto& [key, value] : section) {
        const Dictionary* entry = value.asDictionary();
        if (!entry)
            continue;
        Body& body = *world.createBody();
        body.bodyId = leadingInteger(key);
        for (const auto& [bodyKey, bodyValue] : *entry) {
            const Row<Body>* row = findRow(kBodyRows, bodyKey);
            if (!row)
                continue;
            if (bodyKey == kBodyName) {
                if (const std::string* name = bodyValue.asString())
                    rename(body, *name);
            } else {
                store(row->field(body), bodyValue);
            }
        }
        if (body.bodyId >= 1 && body.bodyId <= kMaxBodyId && taken.insert(body.bodyId).second)
            runningMax = std::max(runningMax, body.bodyId);
        else
            withoutId.push_back(&body);
    }
    // Bodies whose key gave no usable or a repeated id count on from the maximum; should that
    // reach the top of the range, the lowest free ids from 100 up serve instead.
    int lowestFree = 100;
    for (Body* body : withoutId) {
        if (runningMax < kMaxBodyId) {
            body->bodyId = ++runningMax;
        } else {
            while (taken.count(lowestFree))
                ++lowestFree;
            body->bodyId = lowestFree;
        }
        taken.insert(body->bodyId);
    }
    world.nextBodyId = runningMax + 1;
}

Dictionary saveView(const View& view) {
    View& v = const_cast<View&>(view); // the rows only read through the field pointers here
    const Vector angles = v.trackball->rotation.toEulerAngles();
    ViewRecord record{v,
                      angles.x,
                      angles.y,
                      angles.z,
                      toIntegerField(v.trackball->width),
                      toIntegerField(v.trackball->height)};
    return saveRows(kViewRows, record);
}

ViewSize loadView(View& view, const std::string& key, const Dictionary& entry) {
    view.viewIndex = leadingInteger(key);
    ViewRecord record{view};
    for (const auto& [viewKey, value] : entry)
        if (const Row<ViewRecord>* row = findRow(kViewRows, viewKey))
            store(row->field(record), value);
    const ViewSize size{static_cast<float>(record.width), static_cast<float>(record.height)};
    view.trackball->setSize(size.width, size.height);
    view.trackball->rotation.fromEulerAngles(record.roll, record.pitch, record.yaw);
    return size;
}

bool storesCamera(const Dictionary& entry) {
    for (const Row<ViewRecord>& row : kViewRows)
        if (std::string_view(row.key).starts_with("Camera position") ||
            std::string_view(row.key).starts_with("Camera focus"))
            if (entry.find(row.key))
                return true;
    return false;
}

void saveDocument(const World& world, const std::vector<const View*>& views,
                  DocumentSections sections, Dictionary& document) {
    document.clear();
    if (sections.sim)
        saveSimulation(world, document);
    if (sections.bodies)
        document.set(kBodiesKey, saveBodies(world));
    if (sections.views) {
        Dictionary section;
        int n = 0;
        for (const View* view : views)
            section.append(formatI(n++), saveView(*view));
        document.set(kViewsKey, std::move(section));
    }
}

void loadDocument(World& world, const Dictionary& document, DocumentSections sections,
                  const DocumentLoadHooks& hooks) {
    for (const auto& [key, value] : document) {
        if (sections.sim && loadSimulationEntry(world, key, value))
            continue;
        if (sections.bodies && key == kBodiesKey) {
            if (const Dictionary* section = value.asDictionary())
                loadBodies(world, *section, hooks.renameBody ? hooks.renameBody : storeBodyName);
        } else if (sections.views && key == kViewsKey) {
            if (const Dictionary* section = value.asDictionary())
                for (const auto& [viewKey, entry] : *section)
                    if (const Dictionary* viewEntry = entry.asDictionary();
                        viewEntry && hooks.openView)
                        hooks.openView(viewKey, *viewEntry);
        }
    }
}
