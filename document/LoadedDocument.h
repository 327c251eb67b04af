#pragma once

#include "DocumentFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace gravitas {
class View;
}
namespace gravitas {
class World;
}

// A document read as the application opens one, for the batch tools: all three sections into a
// fresh world, one view record per stored view window, read and loaded in one pass (a failure
// ends the tool, so a half-loaded world is never used).
struct LoadedView {
    std::unique_ptr<gravitas::View> view;
    gravitas::ViewSize windowSize;
};
struct LoadedDocument {
    std::string error; // "FILE: reason", empty on success
    gravitas::LoadNotices notices;
    std::vector<LoadedView> views;
};
LoadedDocument loadDocumentAndViews(const std::string& path, gravitas::World& world);
