#pragma once

#include <string_view>

namespace gravitas {

// Owns a descriptor and closes it when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset(int fd);
    // Closes it now; returns close's errno, or 0.
    int close();

private:
    int fd_;
};

// Writes all of `bytes`, resuming after interruptions and short writes; returns the errno of a
// failure, or 0.
int writeAll(int fd, std::string_view bytes);

} // namespace gravitas
