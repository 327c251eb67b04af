#pragma once

#include "DocumentFormat.h"
#include "View.h"

#include <memory>
#include <string>
#include <vector>

namespace gravitas {

class World;

// A document loaded as the application opens one, for programs without windows (the batch tools,
// benchmarks, tests): all three sections into a fresh world and one view record per stored view
// window.
struct LoadedView {
    std::unique_ptr<View> view;
    ViewSize windowSize;
    // False when the entry holds no camera: the view is to be framed when it is first drawn
    // (frameOpenedView), as the application frames it.
    bool storesCamera = false;
};
struct LoadedDocument {
    FileOutcome outcome; // "FILE: reason" on failure
    LoadNotices notices;
    std::vector<LoadedView> views;
};

// Reads and loads in one pass (loadDocumentFile): a failure leaves the world half loaded, so a
// program stops at it.
LoadedDocument loadDocumentAndViews(const std::string& path, World& world);
// Loads a document already read into a dictionary (loadDocument); the outcome is a success.
LoadedDocument loadDocumentAndViews(const Dictionary& document, World& world);

} // namespace gravitas
