#pragma once

#include "FileOutcome.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gravitas {

// The one way the program reads an input file (a document, a table). The file is opened without
// blocking, so that a FIFO without a writer cannot hang the reader, and refused before a byte is
// read unless it is a regular file ("FILE: not a regular file", a folder "FILE: Is a directory")
// or when it is larger than maxBytes. Its bytes are then handed to `take` piece by piece, at
// most 64 KiB at a time, and an empty piece at the end; reading stops early when `take` returns
// false, which is no failure. The bytes are counted as they come, since the file may grow while
// it is read. A failure's text is "FILE: reason".
using PieceTaker = std::function<bool(std::string_view piece)>;
FileOutcome readInputFile(const std::string& path, std::uint64_t maxBytes, const PieceTaker& take);

// "NAME: file too large (SIZE bytes; the limit is N MiB)".
std::string fileTooLarge(const std::string& name, std::uint64_t size, std::uint64_t maxBytes);

} // namespace gravitas
