/*
 * Runs writeFileAtomically and WriteCheck against real files, links, FIFOs, sockets and device
 * nodes, and compares the outcome's message, the target's contents and the folder's listing with
 * what is expected. A regular file must be swapped for a new one, so its inode changes; any other
 * writable target must be written in place, so its inode stays. The writer callback is the window
 * in between: what it sees at the target's path is still the old state. The last tests cover
 * temporaries left by writes that were killed, using file locks, file ages and a forked child that
 * is ended by signals.
 */
#include "AtomicFile.h"
#include "Descriptor.h"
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
#include <sched.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace gravitas;

namespace {

TEST(AtomicFile, WritesAndReplacesLeavingOnlyTheTarget) {
    TempDir dir;
    const std::string target = dir.file("doc.nbs");
    EXPECT_TRUE(succeeded(WriteCheck(target).outcome()));
    // The listing is empty although the target could be written, so the check must not leave a
    // probe file behind.
    EXPECT_EQ(dir.listing(), "") << "the check made a file";
    EXPECT_TRUE(succeeded(writeFileAtomically(target, "first")));
    EXPECT_EQ(readFile(target), "first");
    EXPECT_TRUE(succeeded(writeFileAtomically(target, std::string(100000, 'x'))));
    EXPECT_EQ(readFile(target), std::string(100000, 'x'));
    // The listing puts a space after each name and includes hidden ones, so a leftover temporary
    // would show up here as a second name.
    EXPECT_EQ(dir.listing(), "doc.nbs ");
}

TEST(AtomicFile, DescriptorWriterFillsTheNewFileWhileThePreviousStaysIntact) {
    TempDir dir;
    const std::string target = dir.file("picture.tiff");
    writeFile(target, "previous");
    std::string readBack;
    // The callback receives the descriptor of the new file, while the target's path keeps naming
    // the old file until the callback has returned success.
    EXPECT_TRUE(succeeded(writeFileAtomically(target, [&](int fd) {
        EXPECT_EQ(readFile(target), "previous");
        EXPECT_EQ(::write(fd, "pixels", 6), 6);
        // libtiff seeks back and reads what it wrote.
        char back[7] = {};
        // This needs a descriptor open for reading as well as writing. pread takes its own offset,
        // so the write position stays at 6, and the seventh zero byte of the buffer ends the
        // string.
        EXPECT_EQ(::pread(fd, back, 6, 0), 6);
        readBack = back;
        return FileOutcome();
    })));
    EXPECT_EQ(readBack, "pixels");
    EXPECT_EQ(readFile(target), "pixels");
    EXPECT_EQ(dir.listing(), "picture.tiff ");
}

// A writer can fail in two ways, by returning a failure or by throwing, and in both cases it has
// already written part of the file.
TEST(AtomicFile, FailuresKeepThePreviousFileAndLeaveNoTemporary) {
    TempDir dir;
    const std::string target = dir.file("doc.nbs");
    writeFile(target, "previous");

    const FileOutcome failed = writeFileAtomically(target, [](int fd) {
        EXPECT_EQ(::write(fd, "half a docu", 11), 11);
        return FileOutcome::failure("disk on fire");
    });
    // The writer gives only the reason; the path and a colon are put in front of it by
    // writeFileAtomically.
    EXPECT_TRUE(failedWith(failed, target + ": disk on fire"));
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_EQ(dir.listing(), "doc.nbs ");

    // The exception must reach the caller with its type intact, and the clean-up must happen on
    // the way. The lambda spells out its return type because it has no return statement to deduce
    // one from.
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
    // The check and both forms of the write must give the same text, so a caller that checks early
    // reports what the write would have reported.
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
    // The writer must not run when there is nowhere to put its output, since producing it may be
    // long work with effects of its own.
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
    // The mask 07777 drops the file type bits of st_mode and keeps the permission, setuid, setgid
    // and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Only a privileged process may give a file to another owner, so this part is left out for
    // ordinary users. The ids need not belong to an existing account.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
        EXPECT_TRUE(succeeded(writeFileAtomically(target, "newer")));
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 5678u);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
    }

    // With no old file to copy the mode from, the umask decides: 0666 without the bits of 022 is
    // 0644. The umask belongs to the whole process, so it is put back before the ASSERT below,
    // which could leave the test early.
    const mode_t mask = ::umask(022);
    const std::string fresh = dir.file("fresh.nbs");
    EXPECT_TRUE(succeeded(writeFileAtomically(fresh, "new")));
    ::umask(mask);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(AtomicFile, LongFileNamesStillGetATemporaryName) {
    TempDir dir;
    // The name is 250 + 4 = 254 bytes, one short of the usual limit of 255. Adding a leading dot,
    // ".tmp-" and six characters would make 266, so a temporary cannot simply carry the whole
    // target name.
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
    // Renaming a new file onto the link's own path would turn the link into a regular file and
    // leave the linked one old; this and the next line rule that out.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(linked), "new");
    EXPECT_TRUE(succeeded(writeFileAtomically(link, [](int fd) {
        const int written = static_cast<int>(::write(fd, "newer", 5));
        return written == 5 ? FileOutcome() : FileOutcome::failure("short");
    })));
    EXPECT_EQ(readFile(linked), "newer");
    // The listing covers the top folder only, so it shows that no temporary stayed beside the
    // link; it says nothing of the inside of "real".
    EXPECT_EQ(dir.listing(), "link.nbs real ");
}

// The type and inode of the file a path names.
std::pair<mode_t, ino_t> entryOf(const std::string& path) {
    struct stat info {};
    // stat follows links, so the result describes the file a link leads to. A path that cannot be
    // resolved gives {0, 0}, which also lets the tests compare "still missing" before and after.
    if (::stat(path.c_str(), &info) != 0)
        return {0, 0};
    return {info.st_mode & S_IFMT, info.st_ino};
}

// Both ends of a pipe, closed when it goes.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
    // An end that is -1 was closed already or never opened, and is skipped.
    ~Pipe() {
        for (const int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
    // All that was written once the write end is closed.
    std::string read() {
        // A read reports the end of the data only once no write end is open, so with this one
        // still open the loop below would wait for ever.
        if (fds[1] >= 0)
            ::close(fds[1]);
        // Marks the end as closed, so that the destructor does not close the number again after
        // something else may have received it.
        fds[1] = -1;
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    // Index 0 is the read end and index 1 the write end, as pipe2 fills them. A test case may put
    // another descriptor in a slot, which then belongs to this object.
    int fds[2] = {-1, -1};
};

bool isRoot() {
    return ::geteuid() == 0;
}

// A link, dangling or not, is followed to where it points: the file is made or replaced there
// and the link stays. A regular file is replaced wherever it lies, /dev/shm included.
TEST(AtomicFile, RegularFilesAndLinksAreReplacedWhereverTheyLie) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // Makes the target in the folder; returns the path to write and where the file lands.
        std::function<std::pair<std::string, std::string>(const TempDir&)> make;
    };
    const std::vector<Case> cases = {
        {"regular file in /dev/shm",
         [](const TempDir&) {
             // mkstemp overwrites the six X with the characters it chose, so afterwards this
             // string is the real path of the file. The path starts with /dev, yet it names a
             // regular file and has to be replaced like one.
             std::string shm = "/dev/shm/gravitas-test-XXXXXX";
             const int fd = ::mkstemp(shm.data());
             EXPECT_EQ(::write(fd, "old", 3), 3);
             ::close(fd);
             return std::pair{shm, shm};
         }},
        {"dangling link into an existing folder",
         [](const TempDir& dir) {
             // The first argument is what the link points to, the second the link itself. The
             // folder "real" exists but new.nbs does not, so the write has to create it there.
             fs::create_symlink(dir.file("real/new.nbs"), dir.file("link.nbs"));
             return std::pair{dir.file("link.nbs"), dir.file("real/new.nbs")};
         }},
        {"dangling relative link through a linked folder",
         [](const TempDir& dir) {
             fs::create_directory_symlink("real", dir.file("linked"));
             // A relative link counts from the folder that holds it: "linked" leads to "real", its
             // parent is the test folder again, and the file lands in real/rel.nbs.
             fs::create_symlink("linked/../real/rel.nbs", dir.file("link.nbs"));
             return std::pair{dir.file("link.nbs"), dir.file("real/rel.nbs")};
         }},
        {"chain of links to a file",
         [](const TempDir& dir) {
             writeFile(dir.file("real/doc.nbs"), "old");
             // The chain mixes both kinds: "first" holds an absolute path to "second", which holds
             // a relative one to the file. Both links must survive.
             fs::create_symlink("real/doc.nbs", dir.file("second"));
             fs::create_symlink(dir.file("second"), dir.file("first"));
             return std::pair{dir.file("first"), dir.file("real/doc.nbs")};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name).find("/dev/shm") != std::string::npos &&
            !fs::is_directory("/dev/shm"))
            continue;
        TempDir dir;
        // The cases' links lead into this folder, so it has to exist before make runs.
        fs::create_directory(dir.path() / "real");
        const auto [path, landing] = c.make(dir);
        // The placeholder tells a file that is missing from one that is empty.
        const std::string before = fs::exists(landing) ? readFile(landing) : "(none)";
        const auto inode = entryOf(landing);
        std::vector<bool> links;
        // symlink_status looks at the entry itself and not at what it points to, so a link that
        // was overwritten by a regular file would change its flag.
        for (const auto& e : fs::directory_iterator(dir.path()))
            links.push_back(fs::is_symlink(e.symlink_status()));
        // landing is a structured binding; the init-capture gives the lambda an ordinary copy of
        // it to use.
        EXPECT_TRUE(succeeded(writeFileAtomically(path, [&, landing = landing](int fd) {
            // While the new contents are being written, the place where they will land still has
            // its old contents, or still does not exist.
            EXPECT_EQ(fs::exists(landing) ? readFile(landing) : "(none)", before);
            return ::write(fd, "new", 3) == 3 ? FileOutcome() : FileOutcome::failure("short");
        })));
        EXPECT_EQ(readFile(landing), "new");
        // The old file still exists while the new one is made, so the two cannot share an inode
        // number. For a dangling link the entry goes from {0, 0} to a real one.
        EXPECT_NE(entryOf(landing), inode);
        std::vector<bool> linksAfter;
        for (const auto& e : fs::directory_iterator(dir.path()))
            linksAfter.push_back(fs::is_symlink(e.symlink_status()));
        EXPECT_EQ(linksAfter, links);
        // Leftovers are looked for where the file lands, which for a link is not the folder of the
        // link.
        const fs::path folder = fs::path(landing).parent_path();
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
        // This file lies outside the TempDir, so it has to be removed by hand.
        if (landing.starts_with("/dev/shm/"))
            fs::remove(landing);
    }
}

// Sets the current folder while it lives.
class CurrentFolder {
public:
    // The old folder is read in the initializer, before the body changes it. The current folder is
    // shared by the whole process, so this also affects code that never sees the object.
    explicit CurrentFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(before_); }
    // A copy would restore the folder a second time, at a moment of its own, so copying is ruled
    // out.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path before_;
};

// A link into a folder that does not exist is refused with the link named; nothing is made,
// in the current folder least of all.
TEST(AtomicFile, LinksIntoMissingFoldersAreRefused) {
    namespace fs = std::filesystem;
    TempDir dir;
    // Declared after dir and therefore destroyed before it, so the process has left the folder by
    // the time dir goes. The relative paths below all count from here.
    const CurrentFolder here(dir.path());
    fs::create_symlink("none/doc.nbs", "dangling.nbs");
    fs::create_directory("real");
    fs::create_directory_symlink("gone/deeper", "folder");
    fs::create_symlink("dangling.nbs", "second.nbs");
    // The message names the link whose destination is missing. If that is the path asked for, it
    // stands alone; if it is met on the way, the path asked for comes first. For second.nbs the
    // culprit is dangling.nbs, given as a full path, with canonical resolving links in the
    // folder's own path.
    const struct {
        const char* name;
        std::string path, error;
    } cases[] = {
        {"the link itself", "dangling.nbs", "dangling.nbs points into a missing folder"},
        {"a link to it", "second.nbs",
         "second.nbs: " + (fs::canonical(dir.path()) / "dangling.nbs").string() +
             " points into a missing folder"},
        {"a linked folder on the way", "./folder/doc.nbs",
         "./folder/doc.nbs: ./folder points into a missing folder"},
        {"a missing folder named, not linked", "real/none/doc.nbs",
         "real/none/doc.nbs: No such file or directory"},
    };
    // Taken once the links are set up, so every case is compared with the same starting state.
    const std::string listing = dir.listing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool called = false;
        EXPECT_TRUE(failedWith(writeFileAtomically(c.path,
                                                   [&](int) {
                                                       called = true;
                                                       return FileOutcome();
                                                   }),
                               c.error));
        EXPECT_FALSE(called);
        EXPECT_EQ(dir.listing(), listing);
        // The listing does not look inside "real", so this is checked separately.
        EXPECT_TRUE(fs::is_empty("real"));
    }
}

TEST(AtomicFile, TargetsThatAreNotRegularFilesAreWrittenInPlace) {
    struct Case {
        const char* name;
        // Making a device node takes privileges, so such a case is skipped for ordinary users.
        bool needsRoot;
        // Makes the target; returns its path and the check of what it received.
        std::function<std::pair<std::string, std::function<void()>>(const TempDir&, Pipe&)> make;
    };
    const std::vector<Case> cases = {
        {"character device", true,
         [](const TempDir& dir, Pipe&) {
             const std::string node = dir.file("null");
             // Device 1:3 is the null device on Linux. It keeps nothing, so there are no contents
             // to check, only that the node is still the same one.
             EXPECT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
             return std::pair{node, std::function<void()>([] {})};
         }},
        {"FIFO with a reader", false,
         [](const TempDir& dir, Pipe& pipe) {
             const std::string fifo = dir.file("fifo");
             EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             // Opened without waiting for a writer; the write fits into the FIFO's buffer.
             ::close(pipe.fds[0]);
             // The reader takes the slot of the pipe's read end closed above, so Pipe reads from
             // it and closes it like its own. A reader must be open before the write, because a
             // FIFO without one is refused.
             pipe.fds[0] = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             return std::pair{fifo,
                              std::function<void()>([&pipe] { EXPECT_EQ(pipe.read(), "new"); })};
         }},
        {"/dev/null", false,
         [](const TempDir&, Pipe&) {
             // This is the system's own device: replacing it by a regular file would harm the
             // whole machine, and the inode comparison below would show it.
             return std::pair{std::string("/dev/null"), std::function<void()>([] {})};
         }},
        {"pipe through /dev/fd/N", false,
         [](const TempDir&, Pipe& pipe) {
             // The path leads to the pipe's write end in this process. Pipe::read closes that end
             // first and then returns what arrived.
             return std::pair{"/dev/fd/" + std::to_string(pipe.fds[1]),
                              std::function<void()>([&pipe] { EXPECT_EQ(pipe.read(), "new"); })};
         }},
        {"appending file through /proc/self/fd/N", false,
         [](const TempDir& dir, Pipe&) {
             const std::string log = dir.file("out.log");
             writeFile(log, "old ");
             // The descriptor stays open until the check closes it, because the path is valid only
             // that long. The expected "old new" shows that the bytes went to the end of the log,
             // neither cutting it short nor replacing it.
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
        // Taken after make, so the nodes and files a case creates count as part of the starting
        // state.
        const std::string listing = dir.listing();
        const auto before = entryOf(path);
        {
            // The inner scope lets this object borrow the name of the case's check function, and
            // ends it before the write.
            const WriteCheck check(path);
            EXPECT_TRUE(succeeded(check.outcome()));
        }
        EXPECT_TRUE(succeeded(writeFileAtomically(path, "new")));
        // The same type and inode as before mean that the target was written to and not swapped
        // for a new file.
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
    // Two cases share this folder, with and without a slash at the end. The file inside would
    // reveal a folder that was emptied or replaced.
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
             // A slash at the end asks for a folder, and doc.nbs is a file, so the path is refused
             // even though the file without the slash could be written.
             writeFile(dir.file("doc.nbs"), "kept");
             return dir.file("doc.nbs/");
         },
         "Not a directory"},
        {"FIFO without a reader", false,
         [](const TempDir& dir) {
             // An ordinary open for writing would wait here until a reader came; the write has to
             // return with a reason instead.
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
             // bind creates the socket's entry in the folder, and closing the descriptor does not
             // remove it. Opening such an entry as a file fails with ENXIO, whose text is the
             // expected reason.
             EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
             return path;
         },
         "No such device or address"},
        {"closed descriptor", false,
         [](const TempDir&) {
             // Opening and closing a descriptor yields a number that is free at this moment, so
             // the path names a descriptor that is not open.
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
        // Paths that cannot be resolved, such as "new/" or "doc.nbs/", give {0, 0} here, and the
        // comparison below then shows that they still cannot.
        const auto before = entryOf(path);
        EXPECT_TRUE(failedWith(WriteCheck(path).outcome(), path + ": " + c.reason));
        EXPECT_TRUE(failedWith(writeFileAtomically(path, "new"), path + ": " + c.reason));
        EXPECT_EQ(entryOf(path), before);
        EXPECT_EQ(dir.listing(), listing);
        // A case creates at most one of these files, so a name that does not exist is passed over.
        for (const char* kept : {"folder/inside", "doc.nbs"}) {
            if (std::filesystem::exists(dir.file(kept))) {
                EXPECT_EQ(readFile(dir.file(kept)), "kept");
            }
        }
    }
}

// A full disk cannot be known beforehand: the check passes, the write fails with the reason.
TEST(AtomicFile, AFullDeviceIsAFailedWrite) {
    // Linux lets /dev/full be opened for writing and fails each write to it with ENOSPC, so the
    // error can appear only once data is written.
    EXPECT_TRUE(succeeded(WriteCheck("/dev/full").outcome()));
    EXPECT_TRUE(
        failedWith(writeFileAtomically("/dev/full", "new"), "/dev/full: No space left on device"));
}

TEST(AtomicFile, AReaderThatGoesAwayIsAFailedWriteNotASignal) {
    TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening without blocking succeeds although there is no writer yet, and gives the FIFO the
    // reader it needs to be accepted as a target.
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // SIGPIPE's default would end this test program.
    EXPECT_TRUE(failedWith(writeFileAtomically(fifo,
                                               [&](int fd) {
                                                   ::close(reader);
                                                   // The reader left after the FIFO had been opened for
                                                   // writing, so it is the write that fails, with
                                                   // EPIPE, the error that normally comes together with
                                                   // SIGPIPE.
                                                   return ::write(fd, "lost", 4) < 0
                                                              ? FileOutcome::failure(
                                                                    std::strerror(errno))
                                                              : FileOutcome();
                                               }),
                           fifo + ": Broken pipe"));
    // Blocking the signal is not enough: one left pending would end the program as soon as it was
    // unblocked. So none may be waiting after the call.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

// Temporaries of a killed write are swept at the next write of the same target: files and
// folders of our name pattern that no process holds a lock on and that are over 10 s old.
TEST(AtomicFile, StaleTemporariesBesideTheTargetAreRemoved) {
    TempDir dir;
    const std::string target = dir.file("doc.nbs");
    // Sets both the access and the modification time to the given number of seconds ago, so the
    // age limit can be tested without waiting.
    const auto age = [&](const std::string& name, std::time_t seconds) {
        const timespec then{std::time(nullptr) - seconds, 0};
        const timespec times[2] = {then, then};
        EXPECT_EQ(::utimensat(AT_FDCWD, dir.file(name).c_str(), times, 0), 0);
    };
    // The ageing comes last, because writing the file sets its modification time to now.
    const auto file = [&](const std::string& name, std::time_t seconds) {
        writeFile(dir.file(name), "leftover");
        age(name, seconds);
    };
    // Creating a file inside a folder renews the folder's own modification time, so here too the
    // ageing has to follow.
    const auto folder = [&](const std::string& name, std::time_t seconds) {
        std::filesystem::create_directory(dir.file(name));
        writeFile(dir.file(name + "/frame-000001.png"), "leftover");
        age(name, seconds);
    };
    // Held as a living writer holds its temporary (a lock on a descriptor of its own).
    std::vector<std::unique_ptr<Descriptor>> held;
    const auto hold = [&](const std::string& name) {
        held.push_back(
            std::make_unique<Descriptor>(::open(dir.file(name).c_str(), O_RDONLY | O_CLOEXEC)));
        // An flock lock belongs to the open file description, so one taken through a separate open
        // conflicts with other opens even within this process. A read-only descriptor is enough,
        // and it works for folders too.
        EXPECT_EQ(::flock(held.back()->get(), LOCK_EX), 0);
    };
    // The ages lie on both sides of the limit of 10 s: 11 s goes, 5 s stays. The endings have six
    // characters except "notours", which has seven and so does not match.
    file(".doc.nbs.tmp-a1B2c3", 11);          // ours, killed 11 s ago: removed
    file(".doc.nbs.tmp-4711-3", 2 * 86400);   // an older version's: removed
    folder(".doc.nbs.tmp-F0lder", 60);        // frames of a killed run: removed
    file(".doc.nbs.tmp-x9Y8z7", 5);           // ours, perhaps not locked yet: kept
    file(".doc.nbs.tmp-Held01", 2 * 86400);   // held by a living writer, however old: kept
    folder(".doc.nbs.tmp-Held02", 2 * 86400); // frames of a living recording: kept
    file(".other.nbs.tmp-a1B2c3", 60);        // another target's: kept
    file(".doc.nbs.tmp-notours", 60);         // not our pattern: kept
    file("doc.nbs.tmp-a1B2c3", 60);           // not hidden, not ours: kept
    // The locks are taken after the entries have been made and aged; opening them for reading
    // leaves their modification time alone.
    hold(".doc.nbs.tmp-Held01");
    hold(".doc.nbs.tmp-Held02");
    EXPECT_TRUE(succeeded(writeFileAtomically(target, "new")));
    EXPECT_EQ(readFile(target), "new");
    EXPECT_EQ(dir.listing(), ".doc.nbs.tmp-Held01 .doc.nbs.tmp-Held02 .doc.nbs.tmp-notours "
                             ".doc.nbs.tmp-x9Y8z7 .other.nbs.tmp-a1B2c3 doc.nbs "
                             "doc.nbs.tmp-a1B2c3 ");
    // Once its writer is gone, a held temporary goes at the next write.
    held.clear();
    EXPECT_TRUE(succeeded(writeFileAtomically(target, "newer")));
    // The entry made 5 s old is still expected, so the test has to get here before it passes the
    // limit of 10 s.
    EXPECT_EQ(dir.listing(), ".doc.nbs.tmp-notours .doc.nbs.tmp-x9Y8z7 .other.nbs.tmp-a1B2c3 "
                             "doc.nbs doc.nbs.tmp-a1B2c3 ");
}

// A child that writes `target` through a named temporary where it can (as root, with /proc
// hidden from it, so that no nameless one can be linked in), and that removes it on the
// signals that end a tool, as the tools' handlers do. Once it has written a part it tells
// through `told` whether its temporary has a name, and waits to be ended.
pid_t startWriter(const std::string& target, int told) {
    // The parent returns at once with the child's process id; everything below runs in the child
    // only.
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    // Some signals dump core by default; a limit of zero keeps a child ended by one of them from
    // leaving a core file.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // The order matters: the child first gets mounts of its own, then cuts their link to the
    // parent's, and only then covers /proc, so the test program keeps its /proc. If a step is
    // refused, the later ones are not tried and named is false.
    const bool named = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                       ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
    struct sigaction action {};
    action.sa_handler = [](int signal) {
        // The temporary goes first, then the default action is restored and the signal raised
        // again, so the child really dies of that signal and the parent can see it in the wait
        // status.
        removeTemporaryFileInProgress();
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    };
    // The handlers are in place before the write starts, so there is no moment at which a
    // temporary exists without them.
    for (const int signal : kEndingSignals)
        ::sigaction(signal, &action, nullptr);
    (void)writeFileAtomically(target, [&](int fd) {
        const char answer = named ? 'n' : 'u';
        // The byte is sent only after the partial data has been written, so once the parent has
        // read it the write is known to be under way. The loop is there because pause returns
        // after a handled signal.
        if (::write(fd, "half a docu", 11) == 11 && ::write(told, &answer, 1) == 1)
            for (;;)
                ::pause();
        // Reached only if one of the two writes fails. The child then leaves through _exit, which
        // skips the test program's remaining tests and destructors.
        return FileOutcome::failure("not written");
    });
    ::_exit(1);
}

// A write ended by a signal keeps the target as it was: on the signals that end a tool the
// temporary goes with it; after SIGKILL it stays, locked only while its writer lived, and the
// next write of the target sweeps it.
TEST(AtomicFile, AWriteEndedBySignalKeepsTheTarget) {
    std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
    // SIGKILL cannot be caught, so no handler can clean up after it; it is the case that relies on
    // the later sweep.
    signals.push_back(SIGKILL);
    for (const int signal : signals) {
        SCOPED_TRACE(strsignal(signal));
        TempDir dir;
        const std::string target = dir.file("doc.nbs");
        writeFile(target, "previous");
        int told[2];
        ASSERT_EQ(::pipe2(told, O_CLOEXEC), 0);
        const pid_t child = startWriter(target, told[1]);
        ::close(told[1]);
        char answer = 0;
        // Waits until the child has written its part. The parent has closed its own copy of the
        // write end, so if the child dies early this read returns 0 instead of waiting for ever.
        const bool started = ::read(told[0], &answer, 1) == 1;
        ::close(told[0]);
        ASSERT_TRUE(started) << "the writer never wrote";
        const bool named = answer == 'n';
        std::string temporary;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with(".doc.nbs.tmp-"))
                temporary = e.path().string();
        // A nameless temporary has no entry in the folder, so one must be found exactly when the
        // child reports a named one.
        EXPECT_EQ(temporary.empty(), !named) << dir.listing();
        if (named) {
            const Descriptor probe(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
            // The probe opens the file for itself, so its request competes with the child's lock,
            // and LOCK_NB makes it fail at once instead of waiting for the child.
            EXPECT_NE(::flock(probe.get(), LOCK_EX | LOCK_NB), 0);
            EXPECT_EQ(errno, EWOULDBLOCK);
        }
        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        // After this the child is gone and its descriptors are closed, so the lock on its
        // temporary is released as well.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(readFile(target), "previous");
        if (signal == SIGKILL && named) {
            EXPECT_EQ(dir.listing(),
                      std::filesystem::path(temporary).filename().string() + " doc.nbs ");
            // The temporary is only moments old, and the sweep spares anything younger than 10 s,
            // so it is set back 11 s before the next write.
            const timespec then{std::time(nullptr) - 11, 0};
            const timespec times[2] = {then, then};
            ASSERT_EQ(::utimensat(AT_FDCWD, temporary.c_str(), times, 0), 0);
            EXPECT_TRUE(succeeded(writeFileAtomically(target, "new")));
        }
        // Holds on each path: the handler removed the named temporary, a nameless one vanished
        // with its process, or the write above swept what SIGKILL had left.
        EXPECT_EQ(dir.listing(), "doc.nbs ");
    }
}

} // namespace
