#pragma once

#include "Dictionary.h"
#include "FileOutcome.h"
#include "PropertyListFile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gravitas {

class Body;
class View;
class World;

// The three sections of a document and their conversions to and from the model.

inline constexpr const char* kBodiesKey = "Bodies";
inline constexpr const char* kViewsKey = "Views";

struct DocumentSections {
    bool bodies = true;
    bool views = true;
    bool sim = true;
};

// Gives a loaded body its name; the application routes this through its body menu.
using RenameHook = std::function<void(Body& body, const std::string& name)>;
// The default hook: stores the name in the body's name field.
void storeBodyName(Body& body, const std::string& name);

// What a load has to say: what it changed to stay within the limits (DocumentLimits.h), one
// clause each, and the values it kept that a run cannot compute with (NonFiniteValues).
struct LoadNotices {
    std::vector<std::string> changes;
    std::string nonFinite; // empty when every value is finite
    bool empty() const { return changes.empty() && nonFinite.empty(); }
    // Every clause, the changes first.
    std::vector<std::string> all() const;
    bool operator==(const LoadNotices&) const = default;
};

// What a simulation or body key holds: a real (double or float), an integer, a switch (a
// boolean) or a name.
enum class FieldKind { Real, Integer, Switch, Name };

// --- Simulation settings: the eight top-level keys, then the unit system's optional keys
// ("Unit system", and for a custom system each unit's symbol and size in SI), written only for a
// document not in model units, and the gravity method with the tree's opening angle and
// softening, written only when one of them is not its default.
void saveSimulation(const World& world, Dictionary& document);
// Reads one top-level entry if its key is a simulation key; true when it was one. A trace
// history above kMaxTraceHistoryPoints is set to that limit, with a notice.
bool loadSimulationEntry(World& world, const std::string& key, const Value& value,
                         LoadNotices* notices = nullptr);
// The kind of a simulation key; none for another key.
std::optional<FieldKind> simulationFieldKind(std::string_view key);
// The notice of a trace history set to its limit.
std::string traceHistoryClampNotice(int requested);

// --- "Bodies": one entry per living body under its bodyId.
Dictionary saveBody(const Body& body);
Dictionary saveBodies(const World& world);
// The kind of a key of a body's entry; none for another key.
std::optional<FieldKind> bodyFieldKind(std::string_view key);
// Stores one entry of a body's dictionary as loading does, the name cleaned and handed to the
// hook; true when the key is a body key.
bool loadBodyEntry(Body& body, std::string_view key, const Value& value,
                   const RenameHook& rename = storeBodyName);
// Appends a body per entry in order (createBody, then the key's id) and sets nextBodyId. Entries
// whose key gives no usable id, or one read before, get fresh ids after all are read. Names are
// cleaned (cleanName) before they reach the hook.
void loadBodies(World& world, const Dictionary& section, const RenameHook& rename = storeBodyName);

// --- One view window.
// Width and height are the trackball's, truncated toward zero.
Dictionary saveView(const View& view);
struct ViewSize {
    float width = 100.0f;
    float height = 100.0f;
};
// Sets viewIndex from the key, every stored field, the trackball's size and rotation; returns
// the window's content size (100 x 100 when the entry holds none).
ViewSize loadView(View& view, const std::string& key, const Dictionary& entry);
// True when the entry holds any of the camera's position and focus keys.
bool storesCamera(const Dictionary& entry);

// --- Whole documents.
// Clears `document`, then writes the selected sections: simulation keys, "Bodies", "Views"
// (views under "0", "1", ... in the given order; also written when empty).
void saveDocument(const World& world, const std::vector<const View*>& views,
                  DocumentSections sections, Dictionary& document);

struct DocumentLoadHooks {
    RenameHook renameBody = storeBodyName;
    // Called for each "Views" entry in order; opens a window and normally calls loadView.
    std::function<void(const std::string& key, const Dictionary& entry)> openView;
};
// Loads the selected sections in the dictionary's order into a world the caller has reset.
// A "Bodies" or "Views" value that is not a dictionary, and entries that are not, are skipped.
// Views beyond the first kMaxViewWindows are left out, with a notice; values of the loaded
// sections that are not finite are kept, with a notice.
LoadNotices loadDocument(World& world, const Dictionary& document, DocumentSections sections,
                         const DocumentLoadHooks& hooks);

// The notice of views left out, when `views` is more than kMaxViewWindows.
void addViewsLeftOutNotice(int views, LoadNotices& notices);

// --- Files.
struct DocumentFileRead {
    Dictionary dictionary;
    FileOutcome outcome; // "FILE: reason" on failure
    int views = 0;       // the view entries of the document, those left out included
};
// Reads a document, keeping only what loading uses: the simulation keys and the known keys of
// each body and view, of the views the first kMaxViewWindows. A document with more than
// kMaxBodies bodies is refused as soon as the reader meets the first body beyond the limit.
DocumentFileRead readDocumentFile(const std::string& path);

struct DocumentFileLoad {
    FileOutcome outcome; // "FILE: reason" on failure
    LoadNotices notices;
};
// Reads a document and loads all its sections into a fresh world as it goes, body by body,
// without a dictionary of the whole and within the limits of readDocumentFile: for programs that
// stop at an error, since the world is then half loaded (gravitas-run). Where keys repeat, each
// entry is loaded. The notices are those of loadDocument.
DocumentFileLoad loadDocumentFile(const std::string& path, World& world,
                                  const DocumentLoadHooks& hooks);
// Writes the selected sections as saveDocument would arrange them, body by body, without a
// dictionary of the whole (writePropertyListFile's size check included).
FileOutcome writeDocumentFile(const std::string& path, const World& world,
                              const std::vector<const View*>& views, DocumentSections sections);

} // namespace gravitas
