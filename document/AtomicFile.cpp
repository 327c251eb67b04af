#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string failure(const std::string& path, const std::string& reason) {
    return path + ": " + reason;
}

std::string systemError(int error) {
    return std::strerror(error);
}

// Creates a new, empty temporary file beside `path` (same folder, so the rename stays within one
// file system) with the permissions of the file it will replace, or the umask's for a new one.
int createTempFile(const std::string& path, std::string& tempPath, int& error) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.size() > 64)
        base.resize(64); // keep the temporary name within the file system's limit

    struct stat existing {};
    const bool replaces = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u", static_cast<long>(::getpid()),
                      counter++);
        tempPath = folder + "." + base + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (replaces)
                ::fchmod(fd, existing.st_mode & 07777);
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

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

// Renames the finished temporary file over the target, or removes it when writing it failed
// for `reason` or the rename fails; failures name the path the caller gave.
std::string finish(const std::string& target, const std::string& tempPath, const std::string& path,
                   std::string reason) {
    if (reason.empty() && ::rename(tempPath.c_str(), target.c_str()) != 0)
        reason = systemError(errno);
    if (reason.empty())
        return {};
    ::unlink(tempPath.c_str());
    return failure(path, reason);
}

// The file a write really replaces: the target of a symbolic link, so that saving through a
// link updates the linked file instead of turning the link into a file of its own.
std::string replacedFile(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return path; // a dangling link is replaced like any other name
    std::string target(resolved);
    std::free(resolved);
    return target;
}

} // namespace

std::string writeFileAtomically(const std::string& path, std::string_view bytes) {
    std::string tempPath;
    int error = 0;
    const std::string target = replacedFile(path);
    const int fd = createTempFile(target, tempPath, error);
    if (fd < 0)
        return failure(path, systemError(error));
    error = writeAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return finish(target, tempPath, path, error != 0 ? systemError(error) : std::string());
}

std::string writeFileAtomically(const std::string& path, const TempFileWriter& write) {
    std::string tempPath;
    int error = 0;
    const std::string target = replacedFile(path);
    const int fd = createTempFile(target, tempPath, error);
    if (fd < 0)
        return failure(path, systemError(error));
    ::close(fd);
    std::string reason;
    try {
        reason = write(tempPath);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
    if (reason.empty()) {
        // The writer closed its own handle; make its bytes durable before the rename.
        const int written = ::open(tempPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (written < 0 || (::fsync(written) != 0 && errno != EINVAL))
            reason = systemError(errno);
        if (written >= 0)
            ::close(written);
    }
    return finish(target, tempPath, path, reason);
}
