/*
 * Checks a file's type and size through the open descriptor, then streams it through one reused
 * buffer to a callback, testing the running total as well.
 */
#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace gravitas {

namespace {

constexpr std::size_t kPieceSize = std::size_t{1} << 16;

// Closes the descriptor when the read ends, however it ends.
struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { ::close(fd); }
};

} // namespace

std::string fileTooLarge(const std::string& name, std::uint64_t size, std::uint64_t maxBytes) {
    // The shift rounds down to whole MiB: a limit of 1572864 bytes is shown as 1 MiB.
    return name + ": file too large (" + std::to_string(size) + " bytes; the limit is " +
           std::to_string(maxBytes >> 20) + " MiB)";
}

FileOutcome readInputFile(const std::string& path, std::uint64_t maxBytes, const PieceTaker& take) {
    const auto failure = [&](int error) {
        return FileOutcome::failure(path + ": " + std::strerror(error));
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return failure(errno);
    const ClosedAtEnd closed{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return failure(errno);
    // Tested ahead of the regular-file check, which would also refuse a folder but with a less
    // exact text.
    if (S_ISDIR(info.st_mode))
        return failure(EISDIR);
    if (!S_ISREG(info.st_mode))
        return FileOutcome::failure(path + ": not a regular file");
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return FileOutcome::failure(
            fileTooLarge(path, static_cast<std::uint64_t>(info.st_size), maxBytes));
    std::vector<char> piece(kPieceSize);
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, piece.data(), piece.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failure(errno);
        total += static_cast<std::uint64_t>(n);
        // Tested before the piece is handed on, so the callback never receives bytes past the
        // limit.
        if (total > maxBytes)
            return FileOutcome::failure(fileTooLarge(path, total, maxBytes));
        // At the end of the file n is 0: the callback gets its empty piece first, and its answer
        // no longer matters.
        if (!take(std::string_view(piece.data(), std::size_t(n))) || n == 0)
            return {};
    }
}

} // namespace gravitas
