/*
 * Writes small property-list documents to a temporary folder, loads them into a World and checks
 * the returned outcome, notices and view records. One test sends the same document through both
 * overloads of loadDocumentAndViews, by path and by a dictionary from readDocumentFile, and holds
 * both results to one set of expectations. The other passes a path where no file was written and
 * expects a failure that carries the reason.
 */
#include "LoadedDocument.h"
#include "FileOutcomeChecks.h"
#include "TempDir.h"
#include "World.h"

#include <gtest/gtest.h>

using namespace gravitas;

namespace {

// The two ways in, read and loaded in one pass or loaded from a dictionary read before, give
// the same world and the same view records, in the document's order, with their windows' sizes;
// a view without a name is named as the world numbers the views it opens.
TEST(LoadedDocument, FileAndDictionaryGiveTheSameWorldAndViews) {
    TempDir dir;
    const std::string path = dir.file("doc.nbs");
    // View key 5 stands before 2, so a loader that sorted the keys would fail the order check
    // below. Body 101 is an empty dictionary and still counts as a body.
    writeFile(path, "<plist><dict>"
                    "<key>Bodies</key><dict>"
                    "<key>100</key><dict><key>Mass</key><real>2.5</real></dict>"
                    "<key>101</key><dict/></dict>"
                    "<key>Views</key><dict>"
                    "<key>5</key><dict><key>Window width</key><real>200</real>"
                    "<key>Window height</key><real>900</real></dict>"
                    "<key>2</key><dict><key>View name</key><string>Wide</string>"
                    "<key>Window width</key><real>640.5</real>"
                    "<key>Window height</key><real>480</real></dict>"
                    "</dict></dict></plist>");
    // Each load gets its own world, since a shared one would mix up the body counts and view ids.
    World fromFile, fromDictionary;
    const LoadedDocument file = loadDocumentAndViews(path, fromFile);
    const DocumentFileRead read = readDocumentFile(path);
    ASSERT_TRUE(succeeded(read.outcome));
    const LoadedDocument dictionary = loadDocumentAndViews(read.dictionary, fromDictionary);

    for (const auto& [world, loaded] :
         {std::pair{&fromFile, &file}, std::pair{&fromDictionary, &dictionary}}) {
        EXPECT_TRUE(succeeded(loaded->outcome));
        EXPECT_TRUE(loaded->notices.empty());
        EXPECT_EQ(world->bodies->getCount(), 2);
        EXPECT_EQ(bodyAt(world->bodies->getFirst())->mass, 2.5);
        // Both views use up an id, the named one too.
        EXPECT_EQ(world->getNextViewId(), kFirstId + 2);
        ASSERT_EQ(loaded->views.size(), 2u);
        // The unnamed view takes its number from the world's count, giving "View 0" and not "View
        // 5", while its key is kept as viewIndex. The width 640.5 arrives as 640, without its
        // fraction.
        const struct {
            const char* name;
            int index;
            float width, height;
        } expected[] = {{"View 0", 5, 200, 900}, {"Wide", 2, 640, 480}};
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(expected[i].name);
            const LoadedView& v = loaded->views[i];
            EXPECT_STREQ(v.view->name, expected[i].name);
            EXPECT_EQ(v.view->viewIndex, expected[i].index);
            EXPECT_EQ(v.windowSize.width, expected[i].width);
            EXPECT_EQ(v.windowSize.height, expected[i].height);
        }
    }
}

TEST(LoadedDocument, AFileThatCannotBeReadGivesItsReasonAndNoViews) {
    TempDir dir;
    const std::string path = dir.file("missing.nbs");
    World world;
    const LoadedDocument loaded = loadDocumentAndViews(path, world);
    EXPECT_TRUE(failedWith(loaded.outcome, path + ": No such file or directory"));
    EXPECT_TRUE(loaded.views.empty());
}

} // namespace
