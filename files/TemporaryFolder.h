#pragma once

#include "FileOutcome.h"

#include <string>
#include <string_view>

namespace gravitas {

// A new hidden folder beside a target folder, filled with files and then renamed into the
// target's place. Locked while it lives (see Temporaries.h); removed with everything in it when
// it goes unless it was kept.
class TemporaryFolder {
public:
    // Makes the folder in `parent` for the target `targetName`, first removing stale ones a
    // killed program left. error() is the errno of a failure.
    TemporaryFolder(const std::string& parent, const std::string& targetName);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    int error() const { return error_; }
    const std::string& path() const { return path_; }

    // Writes a new file of that name in the folder, written, flushed and closed with every
    // error checked; on failure, the reason.
    FileOutcome writeFile(const std::string& name, std::string_view bytes) const;
    // Makes what was written in the folder durable, the folder itself included; the errno of a
    // failure, or 0.
    int sync() const;
    // Leaves the folder where it is when this goes (it was renamed, or is kept on purpose).
    void keep() { kept_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool kept_ = false;
};

} // namespace gravitas
