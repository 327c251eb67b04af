// Numbered PNG frames, collected in a hidden folder beside the target that takes its place.
#include "MovieWriters.h"

#include <QImageWriter>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

using gravitas::FileOutcome;

namespace {

// The frames' folder until it is renamed into place; removed with its frames unless kept.
class FramesFolder {
public:
    explicit FramesFolder(fs::path path) : path_(std::move(path)) {}
    ~FramesFolder() {
        if (!kept_) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    FramesFolder(const FramesFolder&) = delete;
    FramesFolder& operator=(const FramesFolder&) = delete;

    const fs::path& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    fs::path path_;
    bool kept_ = false;
};

// Syncs what was written under the folder, then the folder itself.
int syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::syncfs(fd) == 0 && (::fsync(fd) == 0 || errno == EINVAL) ? 0 : errno;
    ::close(fd);
    return error;
}

std::string frameName(std::uint64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(number));
    return name;
}

} // namespace

FileOutcome writePngSequence(const MovieSettings& settings, FrameQueue& frames,
                             const std::function<void()>& opened) {
    const auto failure = [&](const std::string& reason) {
        return FileOutcome::failure(settings.path + ": " + reason);
    };
    fs::path target = fs::path(settings.path).lexically_normal();
    if (!target.has_filename())
        target = target.parent_path();
    std::error_code error;
    // A link to a folder is followed: the folder it names is replaced, not the link. A folder
    // not made yet is made by the rename at the end.
    if (fs::is_symlink(target, error))
        target = fs::canonical(target, error);
    if (error && error != std::errc::no_such_file_or_directory)
        return failure(error.message());
    error.clear();
    if (fs::exists(target, error)) {
        if (!fs::is_directory(target, error))
            return failure("not a folder");
        if (!fs::is_empty(target, error))
            return failure("the folder is not empty");
    }
    if (error)
        return failure(error.message());

    const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern =
        (parent / ("." + target.filename().string().substr(0, 64) + ".tmp-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return failure(std::strerror(errno));
    FramesFolder folder(pattern);
    opened();

    std::uint64_t count = 0;
    while (const std::optional<QImage> frame = frames.pop()) {
        const QImage image =
            frame->size() == settings.size
                ? *frame
                : frame->scaled(settings.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const fs::path file = folder.path() / frameName(++count);
        QImageWriter writer(QString::fromStdString(file.string()), "png");
        writer.setQuality(80); // light compression: encoding keeps up with the clock
        if (!writer.write(image))
            return failure(frameName(count) + ": " + writer.errorString().toStdString());
    }
    if (frames.stopped())
        return failure("recording cancelled");
    if (count == 0)
        return failure(kNoFramesRecorded);
    if (const int e = syncFolder(folder.path()); e != 0)
        return failure(std::strerror(e));
    // Replaces the target only while it is missing or still empty.
    if (::rename(folder.path().c_str(), target.c_str()) != 0) {
        const int e = errno;
        folder.keep();
        return failure(std::string(std::strerror(e)) + "; the frames are kept in " +
                       folder.path().string());
    }
    folder.keep();
    syncFolder(parent);
    return {};
}
