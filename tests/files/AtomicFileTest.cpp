#include "AtomicFile.h"
#include "FileOutcomeChecks.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace gravitas;

namespace {

TEST(AtomicFile, WritesAndReplacesLeavingOnlyTheTarget) {
    TempDir dir;
    const std::string target = dir.file("doc.nbs");
    EXPECT_TRUE(succeeded(WriteCheck(target).outcome()));
    EXPECT_EQ(dir.listing(), "") << "the check made a file";
    EXPECT_TRUE(succeeded(writeFileAtomically(target, "first")));
    EXPECT_EQ(readFile(target), "first");
    EXPECT_TRUE(succeeded(writeFileAtomically(target, std::string(100000, 'x'))));
    EXPECT_EQ(readFile(target), std::string(100000, 'x'));
    EXPECT_EQ(dir.listing(), "doc.nbs ");
}

TEST(AtomicFile, DescriptorWriterFillsTheNewFileWhileThePreviousStaysIntact) {
    TempDir dir;
    const std::string target = dir.file("picture.tiff");
    writeFile(target, "previous");
    std::string readBack;
    EXPECT_TRUE(succeeded(writeFileAtomically(target, [&](int fd) {
        EXPECT_EQ(readFile(target), "previous");
        EXPECT_EQ(::write(fd, "pixels", 6), 6);
        // libtiff seeks back and reads what it wrote.
        char back[7] = {};
        EXPECT_EQ(::pread(fd, back, 6, 0), 6);
        readBack = back;
        return FileOutcome();
    })));
    EXPECT_EQ(readBack, "pixels");
    EXPECT_EQ(readFile(target), "pixels");
    EXPECT_EQ(dir.listing(), "picture.tiff ");
}

TEST(AtomicFile, FailuresKeepThePreviousFileAndLeaveNoTemporary) {
    TempDir dir;
    const std::string target = dir.file("doc.nbs");
    writeFile(target, "previous");

    const FileOutcome failed = writeFileAtomically(target, [](int fd) {
        EXPECT_EQ(::write(fd, "half a docu", 11), 11);
        return FileOutcome::failure("disk on fire");
    });
    EXPECT_TRUE(failedWith(failed, target + ": disk on fire"));
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_EQ(dir.listing(), "doc.nbs ");

    EXPECT_THROW((void)writeFileAtomically(target,
                                           [](int fd) -> FileOutcome {
                                               EXPECT_EQ(::write(fd, "half", 4), 4);
                                               throw std::runtime_error("writer failed");
                                           }),
                 std::runtime_error);
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_EQ(dir.listing(), "doc.nbs ");
}

TEST(AtomicFile, MissingFolderIsReportedWithTheReason) {
    TempDir dir;
    const std::string target = dir.file("no/such/doc.nbs");
    EXPECT_TRUE(failedWith(WriteCheck(target).outcome(), target + ": No such file or directory"));
    EXPECT_TRUE(
        failedWith(writeFileAtomically(target, "x"), target + ": No such file or directory"));
    bool called = false;
    EXPECT_TRUE(failedWith(writeFileAtomically(target,
                                               [&](int) {
                                                   called = true;
                                                   return FileOutcome();
                                               }),
                           target + ": No such file or directory"));
    EXPECT_FALSE(called);
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces) {
    TempDir dir;
    const std::string target = dir.file("private.nbs");
    writeFile(target, "old");
    ::chmod(target.c_str(), 0640);
    EXPECT_TRUE(succeeded(writeFileAtomically(target, "new")));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
        EXPECT_TRUE(succeeded(writeFileAtomically(target, "newer")));
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 5678u);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
    }

    const mode_t mask = ::umask(022);
    const std::string fresh = dir.file("fresh.nbs");
    EXPECT_TRUE(succeeded(writeFileAtomically(fresh, "new")));
    ::umask(mask);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(AtomicFile, LongFileNamesStillGetATemporaryName) {
    TempDir dir;
    const std::string target = dir.file(std::string(250, 'n') + ".nbs");
    EXPECT_TRUE(succeeded(writeFileAtomically(target, "x")));
    EXPECT_EQ(readFile(target), "x");
}

TEST(AtomicFile, WritingThroughASymbolicLinkUpdatesTheLinkedFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "real");
    const std::string linked = dir.file("real/doc.nbs");
    writeFile(linked, "old");
    const std::string link = dir.file("link.nbs");
    std::filesystem::create_symlink(linked, link);
    EXPECT_TRUE(succeeded(writeFileAtomically(link, "new")));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(linked), "new");
    EXPECT_TRUE(succeeded(writeFileAtomically(link, [](int fd) {
        const int written = static_cast<int>(::write(fd, "newer", 5));
        return written == 5 ? FileOutcome() : FileOutcome::failure("short");
    })));
    EXPECT_EQ(readFile(linked), "newer");
    EXPECT_EQ(dir.listing(), "link.nbs real ");
}

// The type and inode of the file a path names.
std::pair<mode_t, ino_t> entryOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {0, 0};
    return {info.st_mode & S_IFMT, info.st_ino};
}

// Both ends of a pipe, closed when it goes.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
    ~Pipe() {
        for (const int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
    // All that was written once the write end is closed.
    std::string read() {
        if (fds[1] >= 0)
            ::close(fds[1]);
        fds[1] = -1;
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    int fds[2] = {-1, -1};
};

bool isRoot() {
    return ::geteuid() == 0;
}

TEST(AtomicFile, TargetsThatAreNotRegularFilesAreWrittenInPlace) {
    struct Case {
        const char* name;
        bool needsRoot;
        // Makes the target; returns its path and the check of what it received.
        std::function<std::pair<std::string, std::function<void()>>(const TempDir&, Pipe&)> make;
    };
    const std::vector<Case> cases = {
        {"character device", true,
         [](const TempDir& dir, Pipe&) {
             const std::string node = dir.file("null");
             EXPECT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
             return std::pair{node, std::function<void()>([] {})};
         }},
        {"FIFO with a reader", false,
         [](const TempDir& dir, Pipe& pipe) {
             const std::string fifo = dir.file("fifo");
             EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             // Opened without waiting for a writer; the write fits into the FIFO's buffer.
             ::close(pipe.fds[0]);
             pipe.fds[0] = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             return std::pair{fifo,
                              std::function<void()>([&pipe] { EXPECT_EQ(pipe.read(), "new"); })};
         }},
        {"pipe through /dev/fd/N", false,
         [](const TempDir&, Pipe& pipe) {
             return std::pair{"/dev/fd/" + std::to_string(pipe.fds[1]),
                              std::function<void()>([&pipe] { EXPECT_EQ(pipe.read(), "new"); })};
         }},
        {"appending file through /proc/self/fd/N", false,
         [](const TempDir& dir, Pipe&) {
             const std::string log = dir.file("out.log");
             writeFile(log, "old ");
             const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
             return std::pair{"/proc/self/fd/" + std::to_string(fd),
                              std::function<void()>([fd, log] {
                                  ::close(fd);
                                  EXPECT_EQ(readFile(log), "old new");
                              })};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !isRoot())
            continue;
        TempDir dir;
        Pipe pipe;
        const auto [path, check] = c.make(dir, pipe);
        const std::string listing = dir.listing();
        const auto before = entryOf(path);
        {
            const WriteCheck check(path);
            EXPECT_TRUE(succeeded(check.outcome()));
        }
        EXPECT_TRUE(succeeded(writeFileAtomically(path, "new")));
        EXPECT_EQ(entryOf(path), before);
        check();
        EXPECT_EQ(dir.listing(), listing);
    }
}

TEST(AtomicFile, RefusedTargetsAreReportedAndLeftAsTheyWere) {
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<std::string(const TempDir&)> make; // returns the path to write
        std::string reason;
    };
    const auto folder = [](const TempDir& dir) {
        std::filesystem::create_directory(dir.path() / "folder");
        writeFile(dir.file("folder/inside"), "kept");
        return dir.file("folder");
    };
    const std::vector<Case> cases = {
        {"folder", false, folder, "Is a directory"},
        {"folder with a slash", false, [&](const TempDir& dir) { return folder(dir) + "/"; },
         "Is a directory"},
        {"new name with a slash", false, [](const TempDir& dir) { return dir.file("new/"); },
         "Is a directory"},
        {"file with a slash", false,
         [](const TempDir& dir) {
             writeFile(dir.file("doc.nbs"), "kept");
             return dir.file("doc.nbs/");
         },
         "Not a directory"},
        {"FIFO without a reader", false,
         [](const TempDir& dir) {
             EXPECT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
             return dir.file("fifo");
         },
         "FIFO has no reader"},
        {"socket", false,
         [](const TempDir& dir) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = dir.file("socket");
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
             return path;
         },
         "No such device or address"},
        {"closed descriptor", false,
         [](const TempDir&) {
             const int fd = ::open("/", O_RDONLY | O_CLOEXEC);
             ::close(fd);
             return "/dev/fd/" + std::to_string(fd);
         },
         "Bad file descriptor"},
        {"block device", true,
         [](const TempDir& dir) {
             const std::string node = dir.file("disk");
             EXPECT_EQ(::mknod(node.c_str(), S_IFBLK | 0600, makedev(7, 0)), 0);
             return node;
         },
         "Is a block device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !isRoot())
            continue;
        TempDir dir;
        const std::string path = c.make(dir);
        const std::string listing = dir.listing();
        const auto before = entryOf(path);
        EXPECT_TRUE(failedWith(WriteCheck(path).outcome(), path + ": " + c.reason));
        EXPECT_TRUE(failedWith(writeFileAtomically(path, "new"), path + ": " + c.reason));
        EXPECT_EQ(entryOf(path), before);
        EXPECT_EQ(dir.listing(), listing);
        for (const char* kept : {"folder/inside", "doc.nbs"}) {
            if (std::filesystem::exists(dir.file(kept))) {
                EXPECT_EQ(readFile(dir.file(kept)), "kept");
            }
        }
    }
}

TEST(AtomicFile, AReaderThatGoesAwayIsAFailedWriteNotASignal) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // SIGPIPE's default would end this test program.
    EXPECT_TRUE(failedWith(writeFileAtomically(fifo,
                                               [&](int fd) {
                                                   ::close(reader);
                                                   return ::write(fd, "lost", 4) < 0
                                                              ? FileOutcome::failure(
                                                                    std::strerror(errno))
                                                              : FileOutcome();
                                               }),
                           fifo + ": Broken pipe"));
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST(AtomicFile, StaleTemporariesBesideTheTargetAreRemoved) {
    TempDir dir;
    const std::string target = dir.file("doc.nbs");
    const auto make = [&](const std::string& name, bool old) {
        writeFile(dir.file(name), "leftover");
        if (old) {
            const timespec twoDaysAgo{std::time(nullptr) - 2 * 24 * 60 * 60, 0};
            const timespec times[2] = {twoDaysAgo, twoDaysAgo};
            EXPECT_EQ(::utimensat(AT_FDCWD, dir.file(name).c_str(), times, 0), 0);
        }
    };
    make(".doc.nbs.tmp-a1B2c3", true);   // ours, killed two days ago: removed
    make(".doc.nbs.tmp-4711-3", true);   // an older version's: removed
    make(".doc.nbs.tmp-x9Y8z7", false);  // ours, perhaps still being written: kept
    make(".other.nbs.tmp-a1B2c3", true); // another target's: kept
    make(".doc.nbs.tmp-notours", true);  // not our pattern: kept
    make("doc.nbs.tmp-a1B2c3", true);    // not hidden, not ours: kept
    EXPECT_TRUE(succeeded(writeFileAtomically(target, "new")));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(dir.listing(), ".doc.nbs.tmp-notours .doc.nbs.tmp-x9Y8z7 .other.nbs.tmp-a1B2c3 "
                             "doc.nbs doc.nbs.tmp-a1B2c3 ");
}

} // namespace
