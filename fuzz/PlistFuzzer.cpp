// libFuzzer target for the document reader: parse arbitrary bytes as a property list, load what
// parses into a world as the application would, and check that what we write reads back the same.

#include "DocumentFormat.h"
#include "LoadedDocument.h"
#include "PropertyListFile.h"
#include "View.h"
#include "World.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    const LoadedDocument loaded = loadDocumentAndViews(read.dictionary, world);
    std::vector<const View*> saved;
    for (const LoadedView& v : loaded.views)
        saved.push_back(v.view.get());
    Dictionary state;
    saveDocument(world, saved, {}, state);
    if (!parsePropertyList(propertyListText(state), "state").outcome.ok())
        std::abort();
    return 0;
}
