#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The name of an output of a sweep's run: every "{case}" in the pattern becomes the case number
// and every "{name}" the document's file name without its extension ("Solar System" of
// "examples/Solar System.nbs"); other text is kept. Returns the error text of bad usage when the
// pattern holds "{case}" and the run has no case, or "{name}" and there is no document.
std::string expandOutputName(std::string_view pattern, std::optional<std::uint64_t> caseNumber,
                             std::optional<std::string_view> document, std::string& name);
