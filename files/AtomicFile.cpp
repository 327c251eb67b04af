#include "AtomicFile.h"

#include "Descriptor.h"
#include "TargetPath.h"
#include "Temporaries.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace gravitas {

namespace {

std::string systemError(int error) {
    return std::strerror(error);
}

FileOutcome systemFailure(int error) {
    return FileOutcome::failure(systemError(error));
}

// Keeps SIGPIPE blocked in this thread while it lives: a pipe or FIFO whose reader went away
// then fails the write with EPIPE instead of ending the program. A SIGPIPE raised meanwhile is
// taken back before the mask is restored.
class SigpipeBlocked {
public:
    SigpipeBlocked() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~SigpipeBlocked() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeBlocked(const SigpipeBlocked&) = delete;
    SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

private:
    sigset_t pipe_;
    sigset_t previous_;
    bool wasPending_ = false;
};

// The named temporary file of the write in progress, for removeTemporaryFileInProgress. The
// program writes one file at a time.
std::atomic<bool> pendingNamed{false};
static_assert(std::atomic<bool>::is_always_lock_free);
int pendingFolder = -1;
char pendingName[NAME_MAX + 1];

// A new file in the target's folder that replaces the target once it is complete. Nameless where
// the file system allows (O_TMPFILE), so that even a killed program leaves nothing behind; else
// under an unpredictable name, which a signal handler can remove and which is locked before it
// is written (see Temporaries.h). Whatever has not replaced the target is gone when this goes.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string& target)
        : folder_(folder), prefix_(temporaryPrefix(target)), fd_(-1) {
        // Linking a nameless file in takes /proc (or a capability most users lack).
        if (::access("/proc/self/fd", X_OK) == 0) {
            fd_.reset(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
            if (fd_.get() >= 0) {
                lockTemporary(fd_.get());
                return;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                error_ = errno;
                return;
            }
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            // Listed before the file exists, so that a signal at any moment after finds it (one
            // before removes a name not yet taken).
            setName(randomTemporaryName(prefix_));
            const int fd = ::openat(folder, name_.c_str(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                fd_.reset(fd);
                lockTemporary(fd);
                return;
            }
            const int error = errno;
            forgetName();
            if (error != EEXIST) {
                error_ = error;
                return;
            }
        }
        error_ = EEXIST;
    }

    ~TemporaryFile() {
        if (!name_.empty()) {
            pendingNamed = false;
            ::unlinkat(folder_, name_.c_str(), 0);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The errno of a failed creation, else 0.
    int error() const { return error_; }
    int fd() const { return fd_.get(); }

    // Makes the finished file durable, closes it and puts it in place of `target`, and makes
    // the new name durable; on failure, the reason (the target is then as it was).
    FileOutcome replace(const std::string& target) {
        if (::fsync(fd_.get()) != 0 && errno != EINVAL)
            return systemFailure(errno);
        if (name_.empty()) {
            // A nameless file cannot be renamed: it gets a name of its own first.
            char self[32];
            std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd_.get());
            for (int attempt = 0; name_.empty(); ++attempt) {
                setName(randomTemporaryName(prefix_));
                if (::linkat(AT_FDCWD, self, folder_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0)
                    break;
                const int error = errno;
                forgetName();
                if (error != EEXIST || attempt == 100)
                    return systemFailure(error);
            }
        }
        // Closing gives up the lock: touched first, so that no sweep takes the file for stale
        // in the moment before the rename.
        ::futimens(fd_.get(), nullptr);
        if (const int error = fd_.close(); error != 0)
            return systemFailure(error);
        if (::renameat(folder_, name_.c_str(), folder_, target.c_str()) != 0)
            return systemFailure(errno);
        pendingNamed = false;
        name_.clear();
        if (::fsync(folder_) != 0 && errno != EINVAL)
            return systemFailure(errno);
        return {};
    }

private:
    void setName(const std::string& name) {
        name_ = name;
        std::memcpy(pendingName, name.c_str(), name.size() + 1);
        pendingFolder = folder_;
        pendingNamed = true;
    }
    void forgetName() {
        pendingNamed = false;
        name_.clear();
    }

    int folder_;
    std::string prefix_;
    Descriptor fd_;
    std::string name_;
    int error_ = 0;
};

// Gives the new file the owner, group and permissions of the one it replaces, as far as this
// user may. The owner goes first: changing it clears the set-user and set-group bits.
void keepOwnerAndMode(int fd, const struct stat& replaced) {
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
        // Only the owner's own groups are open to a user who is not root: keep ours.
    }
    ::fchmod(fd, replaced.st_mode & 07777);
}

// Runs the writer on a descriptor that is written in place, and syncs what it wrote where that
// means anything (a regular file).
FileOutcome writeThrough(int fd, const DescriptorWriter& write) {
    FileOutcome written;
    {
        const SigpipeBlocked blocked;
        written = write(fd);
    }
    struct stat info {};
    if (written.ok() && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fsync(fd) != 0 &&
        errno != EINVAL)
        written = systemFailure(errno);
    return written;
}

// The descriptor that a path naming one of the program's own descriptors stands for, directly
// or through symbolic links: /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N.
// (Opening /dev/stdin anew would truncate the file a shell's "<" gave, for one.)
std::optional<int> inheritedDescriptor(const std::string& given) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::absolute(given, error);
    for (int hop = 0; !error && hop < 40; ++hop) {
        path = path.lexically_normal();
        const std::string text = path.string();
        if (text == "/dev/stdin")
            return STDIN_FILENO;
        if (text == "/dev/stdout")
            return STDOUT_FILENO;
        if (text == "/dev/stderr")
            return STDERR_FILENO;
        for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
            if (!text.starts_with(folder))
                continue;
            const std::string_view number = std::string_view(text).substr(folder.size());
            int fd = -1;
            const auto [end, ec] = std::from_chars(number.begin(), number.end(), fd);
            if (!number.empty() && std::isdigit(static_cast<unsigned char>(number[0])) &&
                ec == std::errc() && end == number.end())
                return fd;
        }
        if (!fs::is_symlink(path, error))
            break;
        const fs::path link = fs::read_symlink(path, error);
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return std::nullopt;
}

// What a path names, and so how it is written.
struct Target {
    enum class Kind { Refused, Inherited, Direct, Replaced };
    Kind kind = Kind::Refused;
    std::string failure;                 // Refused: the whole text, "PATH: reason"
    int fd = -1;                         // Inherited: the descriptor
    bool fifo = false;                   // Direct: a FIFO, which needs a reader
    std::string file;                    // Replaced: the regular file, links resolved
    std::optional<struct stat> replaced; // Replaced: the existing file, if there is one
};

Target refused(const std::string& path, const std::string& reason) {
    Target target;
    target.failure = path + ": " + reason;
    return target;
}

Target inherited(int fd) {
    Target target;
    target.kind = Target::Kind::Inherited;
    target.fd = fd;
    return target;
}

Target direct(bool fifo) {
    Target target;
    target.kind = Target::Kind::Direct;
    target.fifo = fifo;
    return target;
}

// Decided by what the path names wherever it lies (/dev/shm holds regular files too).
Target classify(const std::string& path) {
    if (path.empty())
        return refused(path, systemError(ENOENT));
    if (const std::optional<int> fd = inheritedDescriptor(path)) {
        const int flags = ::fcntl(*fd, F_GETFL);
        if (flags < 0)
            return refused(path, systemError(errno));
        if ((flags & O_ACCMODE) == O_RDONLY)
            return refused(path, "not open for writing");
        return inherited(*fd);
    }
    if (path.back() == '/') {
        struct stat info {};
        return refused(
            path,
            systemError(::stat(path.c_str(), &info) != 0 && errno == ENOTDIR ? ENOTDIR : EISDIR));
    }
    const TargetPath resolved = resolveTarget(path);
    if (!resolved.ok()) {
        Target target;
        target.failure = resolved.failure(path);
        return target;
    }
    if (resolved.existing) {
        const mode_t type = resolved.existing->st_mode;
        if (S_ISDIR(type))
            return refused(path, systemError(EISDIR));
        if (S_ISBLK(type))
            return refused(path, "Is a block device");
        if (!S_ISREG(type))
            return direct(S_ISFIFO(type));
    }
    Target target;
    target.kind = Target::Kind::Replaced;
    target.file = resolved.path;
    target.replaced = resolved.existing;
    return target;
}

// Opens a target that is written in place, with `flags` besides. Without O_NONBLOCK, opening a
// FIFO that has no reader would wait for one.
FileOutcome openInPlace(const std::string& path, int flags, bool fifo, Descriptor& fd) {
    fd.reset(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | flags, 0666));
    if (fd.get() < 0)
        return FileOutcome::failure(errno == ENXIO && fifo ? "FIFO has no reader"
                                                           : systemError(errno));
    return {};
}

FileOutcome writeDirectly(const std::string& path, bool fifo, const DescriptorWriter& write) {
    Descriptor fd(-1);
    if (FileOutcome opened = openInPlace(path, O_CREAT | O_TRUNC, fifo, fd); !opened.ok())
        return opened;
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    FileOutcome written = writeThrough(fd.get(), write);
    if (const int error = fd.close(); error != 0 && written.ok())
        written = systemFailure(error);
    return written;
}

// The folder of a file whose links are resolved, and its name there.
std::pair<std::string, std::string> folderAndName(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return {slash == 0 ? "/" : file.substr(0, slash), file.substr(slash + 1)};
}

FileOutcome replaceFile(const Target& target, const DescriptorWriter& write) {
    const auto [folderPath, name] = folderAndName(target.file);
    const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return systemFailure(errno);
    removeStaleTemporaries(folderPath, name);

    TemporaryFile temp(folder.get(), name);
    if (temp.error() != 0)
        return systemFailure(temp.error());
    if (target.replaced)
        keepOwnerAndMode(temp.fd(), *target.replaced);
    FileOutcome written = write(temp.fd());
    if (written.ok())
        written = temp.replace(name);
    return written;
}

// Whether a file can be made in `folder`, as far as the permissions and the file system tell,
// without making one.
FileOutcome checkFolder(const std::string& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::faccessat(fd.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        return systemFailure(errno);
    return {};
}

} // namespace

FileOutcome writeFileAtomically(const std::string& path, std::string_view bytes) {
    return writeFileAtomically(path, [bytes](int fd) {
        const int error = writeAll(fd, bytes);
        return error == 0 ? FileOutcome() : systemFailure(error);
    });
}

FileOutcome writeFileAtomically(const std::string& path, const DescriptorWriter& write) {
    const Target target = classify(path);
    FileOutcome written;
    switch (target.kind) {
    case Target::Kind::Refused:
        return FileOutcome::failure(target.failure);
    case Target::Kind::Inherited:
        written = writeThrough(target.fd, write);
        break;
    case Target::Kind::Direct:
        written = writeDirectly(path, target.fifo, write);
        break;
    case Target::Kind::Replaced:
        written = replaceFile(target, write);
        break;
    }
    return written.ok() ? written : FileOutcome::failure(path + ": " + written.error());
}

FileOutcome writeFileAtomically(const std::string& path, const StreamWriter& write) {
    return writeFileAtomically(path, [&write](int fd) {
        // The stream closes its own duplicate; the writer keeps its descriptor.
        const int own = ::dup(fd);
        std::FILE* out = own >= 0 ? ::fdopen(own, "w") : nullptr;
        if (!out) {
            const int error = errno;
            if (own >= 0)
                ::close(own);
            return systemFailure(error);
        }
        FileOutcome written = write(out);
        if (std::fclose(out) != 0 && written.ok())
            written = systemFailure(errno);
        return written;
    });
}

WriteCheck::WriteCheck(const std::string& path) {
    const Target target = classify(path);
    Descriptor held(-1);
    FileOutcome checked;
    switch (target.kind) {
    case Target::Kind::Refused:
        outcome_ = FileOutcome::failure(target.failure);
        return;
    case Target::Kind::Inherited: // classify saw that it is open for writing
        break;
    case Target::Kind::Direct: // a FIFO or device opened is held while the check lives
        checked = openInPlace(path, 0, target.fifo, held);
        break;
    case Target::Kind::Replaced:
        checked = checkFolder(folderAndName(target.file).first);
        break;
    }
    held_ = held.release();
    outcome_ = checked.ok() ? checked : FileOutcome::failure(path + ": " + checked.error());
}

WriteCheck::~WriteCheck() {
    if (held_ >= 0)
        ::close(held_);
}

WriteCheck::WriteCheck(WriteCheck&& other) noexcept
    : outcome_(std::move(other.outcome_)), held_(std::exchange(other.held_, -1)) {}

void removeTemporaryFileInProgress() noexcept {
    if (pendingNamed)
        ::unlinkat(pendingFolder, pendingName, 0);
}

} // namespace gravitas
