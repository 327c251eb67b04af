#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>

namespace gravitas {

// Where a file or folder to be written lies: the path given with every symbolic link along it
// followed, the last one included even when it dangles, so that a new file is made where a link
// points. The result is absolute and free of links, and its folder exists.
struct TargetPath {
    std::string path;
    // What is there (never a link), if anything.
    std::optional<struct stat> existing;
    // A failure: the errno, or the link that points into a missing folder.
    int error = 0;
    std::string danglingLink;

    bool ok() const { return error == 0 && danglingLink.empty(); }
    // The failure's text, "GIVEN: reason" or "LINK points into a missing folder" when the link
    // is the name given.
    std::string failure(const std::string& given) const;
};

// Resolves `given` (a trailing slash is taken as part of the last name, which may be a folder).
// The link a failure names is spelled as in `given` when the name comes from it, else as the
// folder of the link it came from resolved.
TargetPath resolveTarget(const std::string& given);

} // namespace gravitas
