/*
 * Checks writeFileAtomically in its two forms, one given the bytes and one given a function that
 * fills a temporary file by path. The new content is written beside the target and then renamed
 * over it, so a failure leaves the old file whole. An empty string means success; otherwise the
 * result is the target's path, a colon and the reason. Listings of the folder show that no
 * temporary file stays behind.
 */
#include "AtomicFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

TEST(AtomicFile, WritesAndReplacesLeavingOnlyTheTarget) {
    TempDir dir;
    const std::string target = dir.file("doc.nbs");
    EXPECT_EQ(writeFileAtomically(target, "first"), "");
    EXPECT_EQ(readFile(target), "first");
    EXPECT_EQ(writeFileAtomically(target, std::string(100000, 'x')), "");
    EXPECT_EQ(readFile(target), std::string(100000, 'x'));
    EXPECT_EQ(dir.listing(), "doc.nbs ");
}

TEST(AtomicFile, PathWriterFillsTheTemporaryFile) {
    TempDir dir;
    const std::string target = dir.file("picture.tiff");
    std::string seen;
    EXPECT_EQ(writeFileAtomically(target,
                                  [&](const std::string& temp) {
                                      seen = temp;
                                      writeFile(temp, "pixels");
                                      return std::string();
                                  }),
              "");
    EXPECT_EQ(readFile(target), "pixels");
    EXPECT_NE(seen, target);
    // A rename works only within one file system, so the temporary file has to be in the target's
    // own folder.
    EXPECT_EQ(std::filesystem::path(seen).parent_path(), dir.path());
    EXPECT_EQ(dir.listing(), "picture.tiff ");
}

TEST(AtomicFile, FailuresKeepThePreviousFileAndLeaveNoTemporary) {
    TempDir dir;
    const std::string target = dir.file("doc.nbs");
    writeFile(target, "previous");

    const std::string failed = writeFileAtomically(target, [](const std::string& temp) {
        writeFile(temp, "half a docu");
        return std::string("disk on fire");
    });
    // The writer's own text is passed on behind the path the caller gave, not the temporary one.
    EXPECT_EQ(failed, target + ": disk on fire");
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_EQ(dir.listing(), "doc.nbs ");

    // Renaming over a folder fails after the temporary file was written.
    const std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    writeFile(dir.file("folder/inside"), "kept");
    const std::string overFolder = writeFileAtomically(folder, "bytes");
    // rfind at position 0 tests for a prefix; the reason after it is left open.
    EXPECT_EQ(overFolder.rfind(folder + ": ", 0), 0u) << overFolder;
    EXPECT_EQ(readFile(dir.file("folder/inside")), "kept");
    EXPECT_EQ(dir.listing(), "doc.nbs folder ");
}

TEST(AtomicFile, MissingFolderIsReportedWithTheReason) {
    TempDir dir;
    const std::string target = dir.file("no/such/doc.nbs");
    EXPECT_EQ(writeFileAtomically(target, "x"), target + ": No such file or directory");
    bool called = false;
    EXPECT_EQ(writeFileAtomically(target,
                                  [&](const std::string&) {
                                      called = true;
                                      return std::string();
                                  }),
              target + ": No such file or directory");
    // The missing folder cannot hold a temporary file, so there is no path to hand to the writer.
    EXPECT_FALSE(called);
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    const std::string target = dir.file("private.nbs");
    writeFile(target, "old");
    ::chmod(target.c_str(), 0640);
    EXPECT_EQ(writeFileAtomically(target, "new"), "");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode. 0640 differs from the 0644 a new file gets
    // below, so the mode must come from the replaced file.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // The umask belongs to the whole process, so it is fixed for this one write, 0666 & ~022 =
    // 0644, and restored before an ASSERT can leave the test.
    const mode_t mask = ::umask(022);
    const std::string fresh = dir.file("fresh.nbs");
    EXPECT_EQ(writeFileAtomically(fresh, "new"), "");
    ::umask(mask);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(AtomicFile, LongFileNamesStillGetATemporaryName) {
    TempDir dir;
    // 254 bytes, with 255 the usual limit for a name on Linux: a temporary name made by adding a
    // longer suffix would be refused.
    const std::string target = dir.file(std::string(250, 'n') + ".nbs");
    EXPECT_EQ(writeFileAtomically(target, "x"), "");
    EXPECT_EQ(readFile(target), "x");
}

TEST(AtomicFile, WritingThroughASymbolicLinkUpdatesTheLinkedFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "real");
    const std::string linked = dir.file("real/doc.nbs");
    writeFile(linked, "old");
    const std::string link = dir.file("link.nbs");
    std::filesystem::create_symlink(linked, link);
    EXPECT_EQ(writeFileAtomically(link, "new"), "");
    // Renaming onto the link's own path would put a plain file in its place and leave the linked
    // file old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(linked), "new");
    EXPECT_EQ(writeFileAtomically(link,
                                  [](const std::string& temp) {
                                      writeFile(temp, "newer");
                                      return std::string();
                                  }),
              "");
    EXPECT_EQ(readFile(linked), "newer");
    EXPECT_EQ(dir.listing(), "link.nbs real ");
}

} // namespace
