#include "LoadedDocument.h"

#include "View.h"
#include "World.h"

using namespace gravitas;

LoadedDocument loadDocumentAndViews(const std::string& path, World& world) {
    LoadedDocument loaded;
    DocumentLoadHooks hooks;
    hooks.openView = [&](const std::string& key, const Dictionary& entry) {
        auto view = std::make_unique<View>(world.getNextViewId() - kFirstId);
        const ViewSize size = loadView(*view, key, entry);
        loaded.views.push_back({std::move(view), size});
    };
    DocumentFileLoad load = loadDocumentFile(path, world, hooks);
    loaded.error = std::move(load.error);
    loaded.notices = std::move(load.notices);
    return loaded;
}
