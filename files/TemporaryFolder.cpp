/*
 * Makes a locked folder with a random name, writes files into it through its descriptor, and
 * removes it at the end unless it was kept. The constructor reports a failure only through error_.
 */
#include "TemporaryFolder.h"

#include "Descriptor.h"
#include "Temporaries.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace gravitas {

TemporaryFolder::TemporaryFolder(const std::string& parent, const std::string& targetName) {
    removeStaleTemporaries(parent, targetName);
    // mkdtemp's six random letters and digits are those of our temporary names.
    std::string pattern =
        (parent.ends_with('/') ? parent : parent + "/") + temporaryPrefix(targetName) + "XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        error_ = errno;
        return;
    }
    // mkdtemp has put the real name into the pattern; storing it before the open lets the
    // destructor remove the folder even if that fails.
    path_ = pattern;
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    lockTemporary(fd_);
}

TemporaryFolder::~TemporaryFolder() {
    // Removed while still locked, so that no sweep takes it meanwhile.
    if (!kept_ && !path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    if (fd_ >= 0)
        ::close(fd_);
}

FileOutcome TemporaryFolder::writeFile(const std::string& name, std::string_view bytes) const {
    Descriptor file(
        ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666));
    int error = file.get() < 0 ? errno : writeAll(file.get(), bytes);
    // The initializer closes the file even after a failed write, but the first error is the one
    // reported.
    if (const int closed = file.get() >= 0 ? file.close() : 0; error == 0)
        error = closed;
    return error == 0 ? FileOutcome() : FileOutcome::failure(std::strerror(error));
}

int TemporaryFolder::sync() const {
    // EINVAL from fsync counts as success, since some file systems cannot sync a folder; syncfs
    // has already succeeded by then.
    return ::syncfs(fd_) == 0 && (::fsync(fd_) == 0 || errno == EINVAL) ? 0 : errno;
}

} // namespace gravitas
