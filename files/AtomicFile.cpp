#include "AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace gravitas {

namespace {

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::size_t kRandomLength = 6;
constexpr std::time_t kStaleSeconds = 24 * 60 * 60;

std::string systemError(int error) {
    return std::strerror(error);
}

FileOutcome systemFailure(int error) {
    return FileOutcome::failure(systemError(error));
}

// Owns a descriptor and closes it when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Closes it now; returns close's error, or 0.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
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

// Temporary files of `target` are named ".TARGET.tmp-" and six random letters or digits.
std::string temporaryPrefix(const std::string& target) {
    // Keep the temporary name within the file system's limit of 255 bytes.
    return "." + target.substr(0, 64) + std::string(kTemporaryMarker);
}

std::string randomTemporaryName(const std::string& prefix) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = prefix;
    for (std::size_t i = 0; i < kRandomLength; ++i)
        name += kAlphabet[arc4random_uniform(sizeof kAlphabet - 1)];
    return name;
}

// What follows the prefix in our temporary names: six random letters or digits, or, in those
// of older versions, "PID-COUNTER".
bool isTemporarySuffix(std::string_view suffix) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto alnum = [&](char c) {
        return digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    if (suffix.size() == kRandomLength && std::all_of(suffix.begin(), suffix.end(), alnum))
        return true;
    const std::size_t dash = suffix.find('-');
    return dash != 0 && dash != std::string_view::npos && dash + 1 < suffix.size() &&
           std::all_of(suffix.begin(), suffix.begin() + dash, digit) &&
           std::all_of(suffix.begin() + dash + 1, suffix.end(), digit);
}

// Removes the temporary files of `target` in `folder` that a killed write left: regular files of
// our name pattern and our user, untouched for a day (a write in progress keeps its file fresh).
void removeStaleTemporaries(int folder, const std::string& target) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    const std::string prefix = temporaryPrefix(target);
    const std::time_t staleBefore = std::time(nullptr) - kStaleSeconds;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || !isTemporarySuffix(name.substr(prefix.size())))
            continue;
        struct stat info {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_mtime < staleBefore)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A new file in the target's folder that replaces the target once it is complete. Nameless where
// the file system allows (O_TMPFILE), so that even a killed program leaves nothing behind; else
// under an unpredictable name, which a signal handler can remove. Whatever has not replaced the
// target is gone when this goes.
class TemporaryFile {
public:
    TemporaryFile(int folder, const std::string& target)
        : folder_(folder), prefix_(temporaryPrefix(target)), fd_(-1) {
        // Linking a nameless file in takes /proc (or a capability most users lack).
        if (::access("/proc/self/fd", X_OK) == 0) {
            fd_.reset(::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
            if (fd_.get() >= 0)
                return;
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

    // Puts the finished file in place of `target` and makes the new name durable; on failure,
    // the reason (the target is then as it was).
    FileOutcome replace(const std::string& target) {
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
    std::string reason;                  // Refused: why
    int fd = -1;                         // Inherited: the descriptor
    bool fifo = false;                   // Direct: a FIFO, which needs a reader
    std::string file;                    // Replaced: the regular file, links resolved
    std::optional<struct stat> replaced; // Replaced: the existing file, if there is one
};

Target refused(std::string reason) {
    Target target;
    target.reason = std::move(reason);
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

std::optional<std::string> realPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool underDev(const std::string& path) {
    std::error_code error;
    return std::filesystem::absolute(path, error).lexically_normal().string().starts_with("/dev/");
}

// A regular file is replaced, unless it is named under /dev/ or lies there, where files are the
// system's: those, like devices, FIFOs and sockets, are written in place, as cp and tee would.
Target regularFile(const std::string& path, std::string file, std::optional<struct stat> replaced) {
    if (underDev(path) || file.starts_with("/dev/"))
        return direct(false);
    Target target;
    target.kind = Target::Kind::Replaced;
    target.file = std::move(file);
    target.replaced = replaced;
    return target;
}

Target classify(const std::string& path) {
    if (path.empty())
        return refused(systemError(ENOENT));
    if (const std::optional<int> fd = inheritedDescriptor(path)) {
        const int flags = ::fcntl(*fd, F_GETFL);
        if (flags < 0)
            return refused(systemError(errno));
        if ((flags & O_ACCMODE) == O_RDONLY)
            return refused("not open for writing");
        return inherited(*fd);
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return refused(systemError(EISDIR));
        if (S_ISBLK(info.st_mode))
            return refused("Is a block device");
        if (!S_ISREG(info.st_mode))
            return direct(S_ISFIFO(info.st_mode));
        const std::optional<std::string> file = realPath(path);
        if (!file)
            return refused(systemError(errno));
        return regularFile(path, *file, info);
    }
    if (errno != ENOENT)
        return refused(systemError(errno));
    if (path.back() == '/')
        return refused(systemError(EISDIR));
    // A new file, or a dangling link, which is replaced like any other name.
    const std::filesystem::path given(path);
    const std::optional<std::string> folder =
        realPath(given.has_parent_path() ? given.parent_path().string() : ".");
    if (!folder)
        return refused(systemError(errno));
    return regularFile(
        path, (folder->ends_with('/') ? *folder : *folder + "/") + given.filename().string(),
        std::nullopt);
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
    removeStaleTemporaries(folder.get(), name);

    TemporaryFile temp(folder.get(), name);
    if (temp.error() != 0)
        return systemFailure(temp.error());
    if (target.replaced)
        keepOwnerAndMode(temp.fd(), *target.replaced);
    FileOutcome written = write(temp.fd());
    if (written.ok() && ::fsync(temp.fd()) != 0 && errno != EINVAL)
        written = systemFailure(errno);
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

// Checks a target that is written in place; a FIFO or device it opens is left in `held`.
FileOutcome checkInPlace(const std::string& path, Descriptor& held) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        return checkFolder(folder.empty() ? "." : folder.string());
    }
    if (S_ISREG(info.st_mode))
        return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? FileOutcome()
                                                                          : systemFailure(errno);
    return openInPlace(path, 0, S_ISFIFO(info.st_mode), held);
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
        written = FileOutcome::failure(target.reason);
        break;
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
        checked = FileOutcome::failure(target.reason);
        break;
    case Target::Kind::Inherited: // classify saw that it is open for writing
        break;
    case Target::Kind::Direct:
        checked = checkInPlace(path, held);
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
