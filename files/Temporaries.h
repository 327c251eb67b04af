#pragma once

#include <string>

namespace gravitas {

// The temporaries that a target is written into before they take its place: files and folders
// in the target's folder named ".TARGET.tmp-" and six random letters or digits. The process
// filling one holds a lock on it (flock) from before its first byte until it ends, so that a
// temporary nobody holds was left by a program that was killed.

// The start of the names of the temporaries of the target named `targetName` (no folder).
std::string temporaryPrefix(const std::string& targetName);
// A new name of that kind.
std::string randomTemporaryName(const std::string& prefix);

// Locks the temporary just made, `fd` being open on it (a folder read-only): held until the
// descriptor is closed or the process ends. Where the file system has no locks the temporary
// stays unlocked, and is then swept only after a day.
void lockTemporary(int fd);

// Removes the temporaries of `targetName` in `folder` that a killed program left: files and
// folders of our name pattern and our user that no process holds and that were untouched for
// 10 seconds (a temporary is locked a moment after it is made).
void removeStaleTemporaries(const std::string& folder, const std::string& targetName);

} // namespace gravitas
