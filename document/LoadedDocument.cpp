/*
 * Loads a document into a world and collects a view record for each view entry the loader hands
 * over. Both overloads pass the hooks of keepingViews, which append to the result while loading
 * runs, so a failed file load can still return some views.
 */
#include "LoadedDocument.h"

#include "World.h"

namespace gravitas {

namespace {

// Opens a view record per "Views" entry, numbered as the world numbers new views.
DocumentLoadHooks keepingViews(World& world, LoadedDocument& loaded) {
    // The hook captures references, so world and loaded must outlive the load.
    DocumentLoadHooks hooks;
    hooks.openView = [&world, &loaded](const std::string& key, const Dictionary& entry) {
        auto view = std::make_unique<View>(world.getNextViewId() - kFirstId);
        const ViewSize size = loadView(*view, key, entry);
        loaded.views.push_back({std::move(view), size, storesCamera(entry)});
    };
    return hooks;
}

} // namespace

LoadedDocument loadDocumentAndViews(const std::string& path, World& world) {
    LoadedDocument loaded;
    DocumentFileLoad load = loadDocumentFile(path, world, keepingViews(world, loaded));
    loaded.outcome = std::move(load.outcome);
    loaded.notices = std::move(load.notices);
    return loaded;
}

LoadedDocument loadDocumentAndViews(const Dictionary& document, World& world) {
    LoadedDocument loaded;
    loaded.notices = loadDocument(world, document, {}, keepingViews(world, loaded));
    return loaded;
}

} // namespace gravitas
