#include "TargetPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <unistd.h>

namespace gravitas {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

// One name still to be walked, and where it came from: the link whose text held it, else the
// given path up to and including it.
struct Part {
    std::string name;
    std::string source;
    bool fromLink = false;
};

// The names of `text` in order, "." dropped; each from the link `source`, or when there is none
// from the given path `text`.
std::deque<Part> partsOf(const std::string& text, const std::string* source) {
    std::deque<Part> parts;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        std::string name = text.substr(start, end - start);
        if (!name.empty() && name != ".")
            parts.push_back({std::move(name), source ? *source : text.substr(0, end), !!source});
        start = end + 1;
    }
    return parts;
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string TargetPath::failure(const std::string& given) const {
    if (danglingLink.empty())
        return given + ": " + std::strerror(error);
    const std::string text = danglingLink + " points into a missing folder";
    return danglingLink == withoutTrailingSlashes(given) ? text : given + ": " + text;
}

TargetPath resolveTarget(const std::string& given) {
    TargetPath target;
    if (given.empty()) {
        target.error = ENOENT;
        return target;
    }
    // The folder reached so far, absolute and without links; empty for the root.
    std::string current;
    if (given.front() != '/') {
        char* here = ::realpath(".", nullptr);
        if (!here) {
            target.error = errno;
            return target;
        }
        current = here;
        std::free(here);
        if (current == "/")
            current.clear();
    }
    // Names from the given path are their own source; those from a link name the link.
    std::deque<Part> pending = partsOf(given, nullptr);
    int links = 0;
    bool isNew = false;
    while (!pending.empty()) {
        const Part part = std::move(pending.front());
        pending.pop_front();
        if (part.name == "..") {
            current.erase(std::min(current.size(), current.rfind('/')));
            continue;
        }
        const std::string next = current + "/" + part.name;
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0) {
            if (errno == ENOENT && !pending.empty() && part.fromLink)
                target.danglingLink = part.source;
            else if (errno != ENOENT || !pending.empty())
                target.error = errno;
            if (!target.ok())
                return target;
            // A new name in a folder that exists.
            current = next;
            isNew = true;
            break;
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinks) {
                target.error = ELOOP;
                return target;
            }
            char text[PATH_MAX];
            const ssize_t length = ::readlink(next.c_str(), text, sizeof text);
            if (length < 0 || length == sizeof text) {
                target.error = length < 0 ? errno : ENAMETOOLONG;
                return target;
            }
            const std::string linkText(text, static_cast<std::size_t>(length));
            const std::string link = part.fromLink ? next : part.source;
            if (linkText.starts_with('/'))
                current.clear();
            std::deque<Part> inner = partsOf(linkText, &link);
            pending.insert(pending.begin(), inner.begin(), inner.end());
            continue;
        }
        if (!pending.empty() && !S_ISDIR(info.st_mode)) {
            target.error = ENOTDIR;
            return target;
        }
        current = next;
    }
    target.path = current.empty() ? "/" : current;
    struct stat info {};
    if (!isNew && ::lstat(target.path.c_str(), &info) == 0)
        target.existing = info;
    return target;
}

} // namespace gravitas
