#pragma once

#include "Dictionary.h"

#include <cstddef>
#include <string>
#include <string_view>

// XML property lists whose root is a dictionary. Arrays, data and dates are skipped wherever they
// stand; entity declarations, nesting deeper than kMaxPropertyListDepth dictionaries and arrays,
// and files larger than kMaxPropertyListBytes are refused.
inline constexpr int kMaxPropertyListDepth = 64;
inline constexpr std::size_t kMaxPropertyListBytes = std::size_t{256} << 20;

struct PropertyListReadResult {
    Dictionary dictionary;
    std::string error; // "FILE: reason", empty on success
    bool ok() const { return error.empty(); }
};

PropertyListReadResult readPropertyListFile(const std::string& path);
// `name` stands for the file in error texts.
PropertyListReadResult parsePropertyList(std::string_view bytes, const std::string& name);

// The XML text: the usual declaration and DOCTYPE, tab indentation, reals that read back exactly.
std::string propertyListText(const Dictionary& dictionary);
// Atomic (AtomicFile.h); empty on success, else "FILE: reason".
[[nodiscard]] std::string writePropertyListFile(const std::string& path,
                                                const Dictionary& dictionary);
