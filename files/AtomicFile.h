#pragma once

#include "FileOutcome.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace gravitas {

// The one way the program writes a file. A failure's text is "FILE: reason", FILE being the path
// as given. What is written is decided by what the path names, wherever it lies.
//
// A regular file, new or reached through symbolic links, is never written in place: a temporary
// file in its folder (nameless where the file system allows) is filled, synced, closed and
// renamed over it, and the folder is synced. Until then the previous file is intact; a failure
// leaves no temporary behind. A replaced file keeps its owner and mode where permitted. A link
// that dangles is followed too: the file is made where it points, and refused with "LINK points
// into a missing folder" when that folder does not exist. Stale temporaries of the same target
// left by a killed program are removed first (see Temporaries.h).
//
// Other targets are never replaced: /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N are
// written through the descriptor the program inherited (so a shell's ">> file" appends);
// character devices, FIFOs and sockets are opened and written directly. A FIFO without a reader
// is reported instead of waited for, and a reader that goes away is a failed write, not a
// SIGPIPE. Folders and block devices are refused.
FileOutcome writeFileAtomically(const std::string& path, std::string_view bytes);

// For writers that produce their bytes themselves (libtiff, the batch runner's log): `write`
// writes through the descriptor it is handed, leaves it open, and returns its outcome, a
// failure's text being the reason alone. The descriptor is also readable and seekable when it is
// a temporary file.
using DescriptorWriter = std::function<FileOutcome(int fd)>;
FileOutcome writeFileAtomically(const std::string& path, const DescriptorWriter& write);

// The same for writers that write a stream: `write` gets a stream on a duplicate of the
// descriptor, which is flushed and closed after it returns.
using StreamWriter = std::function<FileOutcome(std::FILE* out)>;
FileOutcome writeFileAtomically(const std::string& path, const StreamWriter& write);

// Checks a target before the bytes for it exist, so that a long computation is not lost to a
// target that writeFileAtomically would refuse: a folder, a missing folder or one this user cannot
// write, a descriptor not open for writing, a FIFO without a reader, a device or socket that
// cannot be opened. A failure has the text the write would give. Nothing is created, truncated or
// read. A target written in place (a FIFO, a device) is opened without waiting and kept open while
// the check lives, so that a FIFO's reader does not see the end of its data before the write.
// What cannot be known beforehand (a full disk, a folder changed meanwhile) still fails the write.
class WriteCheck {
public:
    explicit WriteCheck(const std::string& path);
    ~WriteCheck();
    WriteCheck(WriteCheck&& other) noexcept;
    WriteCheck(const WriteCheck&) = delete;
    WriteCheck& operator=(const WriteCheck&) = delete;
    WriteCheck& operator=(WriteCheck&&) = delete;

    const FileOutcome& outcome() const { return outcome_; }

private:
    FileOutcome outcome_;
    int held_ = -1;
};

// Removes the named temporary file of the write in progress, if there is one. Async-signal-safe:
// for a program's handlers of kEndingSignals, before it ends.
void removeTemporaryFileInProgress() noexcept;

// The signals that end a tool early, after which it keeps its targets as they were and removes
// its temporaries: an interrupt, a closed terminal, a quit from the keyboard, a termination.
inline constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

} // namespace gravitas
