/*
 * Finds out whether a display can be used by connecting to it, and returns the reasons when none
 * can. The platforms come from the command line or the environment, or else Wayland and X11 are
 * tried in that order. The first candidate that is reached, needs no display server or is unknown
 * here ends the search with no reason; failed ones add theirs, and these are joined into one
 * message.
 */
#include "DisplayCheck.h"

#include <QDir>
#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Qt's platforms that draw without a display server.
constexpr std::string_view kServerlessPlatforms[] = {
    "eglfs", "linuxfb", "minimal", "minimalegl", "offscreen", "vkkhrdisplay", "vnc"};

struct Reach {
    bool reached;
    std::string why; // when not reached
};

// The value of Qt's option ("-platform" or "-display", also written with two dashes), else the
// environment variable.
const char* setting(int argc, char** argv, std::string_view option, const char* variable) {
    // Stops before the last argument, since an option there has no value after it; the environment
    // variable then decides.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        // Dropping one dash turns "--platform" into "-platform", so one comparison serves both
        // spellings.
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg == option)
            return argv[i + 1];
    }
    return std::getenv(variable);
}

Reach reachX11(const char* display) {
    if (!display || !*display)
        return {false, "DISPLAY is not set"};
    // xcb_connect returns a connection object even on failure, so the error has to be asked for,
    // and the object is released in both cases.
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (reached)
        return {true, {}};
    return {false, "the X display " + std::string(display) + " cannot be reached"};
}

bool waylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
    return !platforms.entryList({"libqwayland*.so"}, QDir::Files).isEmpty();
}

Reach reachWayland() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name)
        return {false, "WAYLAND_DISPLAY is not set"};
    std::string path = name;
    // A relative name is a socket in the runtime directory: "wayland-0" with "/run/user/1000"
    // gives "/run/user/1000/wayland-0". An absolute one is used as it stands.
    if (path[0] != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        path = std::string(runtime ? runtime : "") + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool reached = false;
    // Strictly less, because the copy includes the terminating null. A longer path is never tried
    // and counts as not reached.
    if (path.size() < sizeof address.sun_path) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        reached = fd >= 0 &&
                  ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!reached)
        return {false, "the Wayland display " + std::string(name) + " cannot be reached"};
    // Asked last, so a missing plugin is named only when the display itself answers.
    if (!waylandPluginInstalled())
        return {false, "Qt's Wayland platform plugin is not installed"};
    return {true, {}};
}

} // namespace

std::optional<std::string> missingDisplayReason(int argc, char** argv) {
    const char* display = setting(argc, argv, "-display", "DISPLAY");
    std::vector<std::string> reasons;
    const auto reached = [&reasons](const Reach& reach) {
        if (!reach.reached)
            reasons.push_back(reach.why);
        return reach.reached;
    };

    const char* platforms = setting(argc, argv, "-platform", "QT_QPA_PLATFORM");
    if (platforms && *platforms) {
        // Qt tries the platforms of a list in turn; each may carry options after a colon.
        std::string_view rest = platforms;
        while (!rest.empty()) {
            const std::string_view entry = rest.substr(0, rest.find(';'));
            // Removes the entry and its semicolon. For "wayland;xcb" the first pass removes 8
            // characters and leaves "xcb"; the last entry has no semicolon, so the minimum keeps
            // the removal at 3.
            rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
            const std::string_view name = entry.substr(0, entry.find(':'));
            if (name.empty())
                continue;
            if (std::find(std::begin(kServerlessPlatforms), std::end(kServerlessPlatforms), name) !=
                std::end(kServerlessPlatforms))
                return std::nullopt;
            if (name == "xcb") {
                if (reached(reachX11(display)))
                    return std::nullopt;
            } else if (name.starts_with("wayland")) {
                if (reached(reachWayland()))
                    return std::nullopt;
            } else {
                return std::nullopt; // a platform of its own: Qt says what it lacks
            }
        }
    } else {
        // Qt's own choice: Wayland in a Wayland session when its plugin is there, else X11.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        // The variable is tested here first so that, in a plain X11 session, an unset
        // WAYLAND_DISPLAY does not appear among the reasons.
        if (wayland && *wayland && reached(reachWayland()))
            return std::nullopt;
        if (reached(reachX11(display)))
            return std::nullopt;
    }
    // A list of nothing but empty entries, such as ";", tries no platform and so gives no reason.
    if (reasons.empty())
        return std::nullopt;
    std::string joined = reasons.front();
    for (std::size_t i = 1; i < reasons.size(); ++i)
        joined += ", and " + reasons[i];
    return joined;
}
