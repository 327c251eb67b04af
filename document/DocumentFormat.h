#pragma once

#include "Dictionary.h"

#include <functional>
#include <string>
#include <vector>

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

// --- Simulation settings: the eight top-level keys.
void saveSimulation(const World& world, Dictionary& document);
// Reads one top-level entry if its key is a simulation key; true when it was one.
bool loadSimulationEntry(World& world, const std::string& key, const Value& value);

// --- "Bodies": one entry per living body under its bodyId.
Dictionary saveBodies(const World& world);
// Appends a body per entry in order (createBody, then the key's id) and sets nextBodyId. Entries
// whose key gives no usable id, or one read before, get fresh ids after all are read.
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
void loadDocument(World& world, const Dictionary& document, DocumentSections sections,
                  const DocumentLoadHooks& hooks);
