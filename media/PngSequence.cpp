// Numbered PNG frames, collected in a hidden folder beside the target that takes its place.
#include "MovieWriters.h"

#include "TargetPath.h"
#include "TemporaryFolder.h"

#include <QBuffer>
#include <QImageWriter>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using gravitas::FileOutcome;

namespace {

std::string frameName(std::uint64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(number));
    return name;
}

// Whether the folder holds nothing; the errno of a failure to look, or 0.
int isEmptyFolder(const std::string& path, bool& empty) {
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return errno;
    empty = true;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            empty = false;
    ::closedir(dir);
    return 0;
}

// Syncs a folder, so that a name renamed into it stays; the errno of a failure, or 0.
int syncFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

FileOutcome writePngSequence(const MovieSettings& settings, FrameQueue& frames,
                             const std::function<void()>& opened) {
    const auto failure = [&](const std::string& reason) {
        return FileOutcome::failure(settings.path + ": " + reason);
    };
    // Links are followed: the folder a link names is replaced, not the link, and a folder not
    // made yet is made by the rename at the end where the link points.
    const gravitas::TargetPath target = gravitas::resolveTarget(settings.path);
    if (!target.ok())
        return FileOutcome::failure(target.failure(settings.path));
    if (target.existing) {
        if (!S_ISDIR(target.existing->st_mode))
            return failure("not a folder");
        bool empty = false;
        if (const int e = isEmptyFolder(target.path, empty); e != 0)
            return failure(std::strerror(e));
        if (!empty)
            return failure("the folder is not empty");
    }

    const std::size_t slash = target.path.rfind('/');
    const std::string parent = slash == 0 ? "/" : target.path.substr(0, slash);
    gravitas::TemporaryFolder folder(parent, target.path.substr(slash + 1));
    if (folder.error() != 0)
        return failure(std::strerror(folder.error()));
    opened();

    std::uint64_t count = 0;
    while (const std::optional<QImage> frame = frames.pop()) {
        const QImage image =
            frame->size() == settings.size
                ? *frame
                : frame->scaled(settings.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const std::string name = frameName(++count);
        // Encoded in memory, then written with every error of the write and the close checked
        // (an image writer's own file is flushed and closed unchecked: a full disk would leave
        // empty frames).
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(80); // light compression: encoding keeps up with the clock
        if (!writer.write(image))
            return failure(name + ": " + writer.errorString().toStdString());
        if (const FileOutcome written = folder.writeFile(
                name, std::string_view(bytes.constData(), std::size_t(bytes.size())));
            !written.ok())
            return failure(name + ": " + written.error());
    }
    if (frames.stopped())
        return failure("recording cancelled");
    if (count == 0)
        return failure(kNoFramesRecorded);
    if (const int e = folder.sync(); e != 0)
        return failure(std::strerror(e));
    // Replaces the target only while it is missing or still empty.
    if (::rename(folder.path().c_str(), target.path.c_str()) != 0) {
        const int e = errno;
        folder.keep();
        return failure(std::string(std::strerror(e)) + "; the frames are kept in " + folder.path());
    }
    folder.keep();
    if (const int e = syncFolder(parent); e != 0)
        return failure(std::string("the frames are in place, but ") + std::strerror(e));
    return {};
}
