#pragma once

#include <functional>
#include <string>
#include <string_view>

// The one way the program writes a file: into a new temporary file in the target's folder, which
// is then renamed over the target. A failed write leaves the previous file as it was and no
// temporary file behind. Both return an empty text on success, else "FILE: reason".
[[nodiscard]] std::string writeFileAtomically(const std::string& path, std::string_view bytes);

// For writers that want a path (libtiff): `write` fills the temporary file at the path it is
// given and returns an empty text, or a reason on failure.
using TempFileWriter = std::function<std::string(const std::string& tempPath)>;
[[nodiscard]] std::string writeFileAtomically(const std::string& path, const TempFileWriter& write);
