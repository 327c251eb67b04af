#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>

// A regular file by device and inode, links resolved; a file not made yet by its folder's and
// its own name. Devices, pipes and the like have none: writing to them twice harms nothing. The
// batch tools compare their outputs with the document they read, and with each other, by it.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const struct stat& info);
std::optional<FileIdentity> identityOf(const std::string& path);
