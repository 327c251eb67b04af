/*
 * Finds a regular file's identity from its stat data; for a path that does not exist yet it falls
 * back to the folder's identity and the file's own name.
 */
#include "FileIdentity.h"

#include <cerrno>
#include <filesystem>

std::optional<FileIdentity> identityOf(const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino, {}};
}

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return identityOf(info);
    // Kept at once, since later calls may overwrite errno.
    const int error = errno;
    const std::filesystem::path given(path);
    if (error != ENOENT || !given.has_filename() ||
        ::stat(given.has_parent_path() ? given.parent_path().c_str() : ".", &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino, given.filename().string()};
}
