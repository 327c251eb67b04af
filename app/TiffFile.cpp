#include "TiffFile.h"

#include "AtomicFile.h"

#include <QCoreApplication>

#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

using namespace gravitas;

namespace {

// libtiff reports through a callback; its last message is the reason of a failure. The module
// named is dropped when it is the file's own name (the failure names the file already); the
// system's reason is added when the failing call set one (errno is cleared before each call).
struct TiffErrors {
    std::string name;
    std::string reason;
};

int captureTiffError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    const int error = errno;
    char message[512];
    std::vsnprintf(message, sizeof message, format, args);
    auto* errors = static_cast<TiffErrors*>(user);
    errors->reason = module && *module && errors->name != module
                         ? std::string(module) + ": " + message
                         : std::string(message);
    if (error != 0)
        errors->reason += std::string(" (") + std::strerror(error) + ")";
    return 1;
}

// A failure whose reason is libtiff's last message, else `text` in the user's language.
FileOutcome tiffFailure(const std::string& reason, const char* text) {
    return FileOutcome::failure(
        reason.empty() ? QCoreApplication::translate("TiffFile", text).toStdString() : reason);
}

// Writes through `fd`, which stays open: libtiff closes a duplicate of its own.
FileOutcome writeRgbTiff(int fd, const std::string& path, const QImage& rgb) {
    // libtiff seeks back to link its directory in: a pipe would get a broken file.
    if (::lseek(fd, 0, SEEK_CUR) < 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        return FileOutcome::failure(
            QCoreApplication::translate("TiffFile", "a TIFF file cannot be written to a pipe or "
                                                    "a device that cannot seek (%1)")
                .arg(why)
                .toStdString());
    }
    const int own = ::dup(fd);
    if (own < 0)
        return FileOutcome::failure(std::strerror(errno));
    TiffErrors errors{path, {}};
    const std::string& reason = errors.reason;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, captureTiffError, &errors);
    errno = 0;
    TIFF* tiff = TIFFFdOpenExt(own, path.c_str(), "w", options);
    TIFFOpenOptionsFree(options);
    if (!tiff) {
        ::close(own);
        return tiffFailure(reason, QT_TRANSLATE_NOOP("TiffFile", "cannot create the TIFF file"));
    }

    const auto width = static_cast<uint32_t>(rgb.width());
    const auto height = static_cast<uint32_t>(rgb.height());
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));

    // TIFFWriteScanline takes a buffer it may change: each row is copied into one of our own, so
    // the picture, which may share its pixels with the caller's, stays as it is.
    std::vector<uchar> line(std::size_t(width) * 3);
    bool ok = true;
    for (uint32_t row = 0; ok && row < height; ++row) {
        const uchar* pixels = rgb.constScanLine(static_cast<int>(row));
        std::copy(pixels, pixels + line.size(), line.begin());
        errno = 0;
        ok = TIFFWriteScanline(tiff, line.data(), row, 0) >= 0;
    }
    errno = 0;
    ok = ok && TIFFFlush(tiff) == 1;
    TIFFClose(tiff);
    if (!ok)
        return tiffFailure(reason, QT_TRANSLATE_NOOP("TiffFile", "cannot write the TIFF data"));
    return {};
}

} // namespace

FileOutcome writeTiffFile(const std::string& path, const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    return writeFileAtomically(path, [&](int fd) { return writeRgbTiff(fd, path, rgb); });
}
