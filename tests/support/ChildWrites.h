#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>

// Waits until the child holds a file under `folder` open (through /proc), at most a minute, or
// until it ends (its status is then in `status`). True when it was writing there.
inline bool waitUntilChildWritesIn(pid_t child, const std::string& folder, int& status) {
    const std::string fds = "/proc/" + std::to_string(child) + "/fd";
    const auto writesThere = [&] {
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
            const std::filesystem::path target = std::filesystem::read_symlink(fd, error);
            if (!error && target.string().starts_with(folder + "/"))
                return true;
        }
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool writing = false;
    while (!(writing = writesThere()) && std::chrono::steady_clock::now() < deadline &&
           ::waitpid(child, &status, WNOHANG) == 0)
        std::this_thread::yield();
    return writing;
}
