#include "Temporaries.h"

#include "Descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gravitas {

namespace {

constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::size_t kRandomLength = 6;
// Unheld temporaries younger than this may not have been locked yet.
constexpr std::time_t kUnheldSeconds = 10;
// Temporaries whose lock cannot be tested are taken for stale only after a day.
constexpr std::time_t kUntestedSeconds = 24 * 60 * 60;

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

enum class Holder { None, Someone, Unknown };

// Whether a process holds the lock of the temporary `name` in `folder`. While the answer is
// None this process holds it, until `probe` goes.
Holder holderOf(int folder, const char* name, bool isFolder, Descriptor& probe) {
    probe.reset(::openat(folder, name,
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                             (isFolder ? O_DIRECTORY : 0)));
    if (probe.get() < 0)
        return Holder::Unknown;
    if (::flock(probe.get(), LOCK_EX | LOCK_NB) == 0)
        return Holder::None;
    return errno == EWOULDBLOCK ? Holder::Someone : Holder::Unknown;
}

} // namespace

std::string temporaryPrefix(const std::string& targetName) {
    // Keep the temporary name within the file system's limit of 255 bytes.
    return "." + targetName.substr(0, 64) + std::string(kTemporaryMarker);
}

std::string randomTemporaryName(const std::string& prefix) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = prefix;
    for (std::size_t i = 0; i < kRandomLength; ++i)
        name += kAlphabet[arc4random_uniform(sizeof kAlphabet - 1)];
    return name;
}

void lockTemporary(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

void removeStaleTemporaries(const std::string& folder, const std::string& targetName) {
    const Descriptor listed(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The listing closes a descriptor of its own.
    const int listing = ::dup(listed.get());
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    const std::string prefix = temporaryPrefix(targetName);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || !isTemporarySuffix(name.substr(prefix.size())))
            continue;
        struct stat info {};
        if (::fstatat(listed.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) || info.st_uid != ::geteuid())
            continue;
        Descriptor probe(-1);
        const Holder holder = holderOf(listed.get(), entry->d_name, S_ISDIR(info.st_mode), probe);
        const std::time_t age = now - info.st_mtime;
        if (holder == Holder::Someone ||
            age <= (holder == Holder::None ? kUnheldSeconds : kUntestedSeconds))
            continue;
        if (S_ISREG(info.st_mode)) {
            ::unlinkat(listed.get(), entry->d_name, 0);
        } else {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path(folder) / entry->d_name, ignored);
        }
    }
    ::closedir(dir);
}

} // namespace gravitas
