/*
 * Closes an owned descriptor through the destructor, reset or close, with -1 standing for none
 * held, and writes whole buffers.
 */
#include "Descriptor.h"

#include <cerrno>
#include <unistd.h>

namespace gravitas {

Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

void Descriptor::reset(int fd) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

int Descriptor::close() {
    const int fd = fd_;
    // Forgotten before the call, so that the destructor does not close the same number again.
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace gravitas
