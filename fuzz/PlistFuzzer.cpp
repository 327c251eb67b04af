// libFuzzer target for the document reader: parse arbitrary bytes as a property list, load what
// parses into a world as the application would, and check that what we write reads back the same.

#include "DocumentFormat.h"
#include "PropertyListFile.h"
#include "View.h"
#include "World.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

using namespace gravitas;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PropertyListReadResult read = parsePropertyList(bytes, "input");
    if (!read.outcome.ok())
        return 0;

    const PropertyListReadResult again =
        parsePropertyList(propertyListText(read.dictionary), "text");
    if (!again.outcome.ok() || !(again.dictionary == read.dictionary))
        std::abort();

    World world;
    std::vector<std::unique_ptr<View>> views;
    DocumentLoadHooks hooks;
    hooks.openView = [&](const std::string& key, const Dictionary& entry) {
        if (views.size() < 64) {
            views.push_back(std::make_unique<View>(world.getNextViewId() - kFirstId));
            loadView(*views.back(), key, entry);
        }
    };
    loadDocument(world, read.dictionary, {}, hooks);
    std::vector<const View*> saved;
    for (const auto& v : views)
        saved.push_back(v.get());
    Dictionary state;
    saveDocument(world, saved, {}, state);
    if (!parsePropertyList(propertyListText(state), "state").outcome.ok())
        std::abort();
    return 0;
}
