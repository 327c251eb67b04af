// Opening and saving a document unchanged, as the programs do: what Gravitas wrote comes back byte
// for byte, and what another program wrote keeps its values.

#include "BodyFraming.h"
#include "DocumentFormat.h"
#include "FileOutcomeChecks.h"
#include "LoadedDocument.h"
#include "PropertyListFile.h"
#include "TempDir.h"
#include "View.h"
#include "World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace gravitas;

namespace {

// Opens a document and saves it unchanged: the views that store no camera framed as the
// application frames them when it opens one.
void openAndSave(const std::string& from, const std::string& to) {
    World world;
    const LoadedDocument load = loadDocumentAndViews(from, world);
    ASSERT_TRUE(succeeded(load.outcome));
    std::vector<const View*> views;
    for (const LoadedView& view : load.views) {
        if (!view.storesCamera)
            frameOpenedView(*view.view, world, view.windowSize.width, view.windowSize.height);
        views.push_back(view.view.get());
    }
    ASSERT_TRUE(succeeded(writeDocumentFile(to, world, views, {})));
}

// Every entry of `original` is in `saved` with the same kind and value, however it is spelt.
void expectValuesKept(const Dictionary& original, const Dictionary& saved,
                      const std::string& where) {
    for (const auto& [key, value] : original) {
        SCOPED_TRACE(where + key);
        const Value* kept = saved.find(key);
        ASSERT_TRUE(kept);
        if (const Dictionary* inner = value.asDictionary()) {
            ASSERT_TRUE(kept->asDictionary());
            expectValuesKept(*inner, *kept->asDictionary(), where + key + " > ");
        } else {
            EXPECT_TRUE(*kept == value);
        }
    }
}

std::vector<std::filesystem::path> examples() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(GRAVITAS_EXAMPLES))
        if (entry.path().extension() == ".nbs")
            paths.push_back(entry.path());
    return paths;
}

TEST(RoundTrip, EveryExampleKeepsItsValuesAndThenItsBytes) {
    const std::vector<std::filesystem::path> paths = examples();
    ASSERT_EQ(paths.size(), 8u);
    TempDir dir;
    for (const std::filesystem::path& example : paths) {
        SCOPED_TRACE(example.filename().string());
        // The examples come from Python's plistlib: the first save may spell numbers otherwise
        // ("0.0" as "0") and adds the camera of the views it framed, but changes no value.
        const std::string first = dir.file("first.nbs"), second = dir.file("second.nbs");
        openAndSave(example.string(), first);
        const PropertyListReadResult original = readPropertyListFile(example.string());
        const PropertyListReadResult saved = readPropertyListFile(first);
        ASSERT_TRUE(succeeded(original.outcome));
        ASSERT_TRUE(succeeded(saved.outcome));
        expectValuesKept(original.dictionary, saved.dictionary, "");
        // What Gravitas wrote, opened and saved again, is the same file.
        openAndSave(first, second);
        EXPECT_TRUE(readFile(second) == readFile(first)) << "the saved file changed";
    }
}

// A rotation the trackball made, saved as three angles, then opened and saved again: the angles
// come back as they were written, and a quarter-turn pitch is saved as pi/2, not as NaN.
TEST(RoundTrip, ATurnedViewKeepsItsAnglesAcrossOpenAndSave) {
    const struct {
        const char* name;
        double w, x, y, z;
    } rotations[] = {{"dragged", 0.9, 0.3, -0.2, 0.1},
                     {"quarter-turn pitch", std::sqrt(0.5), 0.0, std::sqrt(0.5), 0.0},
                     {"half turn", 0.0, 0.0, 0.0, 1.0}};
    TempDir dir;
    for (const auto& r : rotations) {
        SCOPED_TRACE(r.name);
        World world;
        world.createBody();
        View view(0);
        view.trackball->rotation.set(r.w, r.x, r.y, r.z);
        view.trackball->rotation.normalize();
        view.trackball->setSize(640, 480);
        const std::string first = dir.file("first.nbs"), second = dir.file("second.nbs");
        ASSERT_TRUE(succeeded(writeDocumentFile(first, world, {&view}, {})));
        openAndSave(first, second);
        EXPECT_EQ(readFile(second), readFile(first));
        EXPECT_EQ(readFile(first).find("nan"), std::string::npos);
    }
}

} // namespace
