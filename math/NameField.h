#pragma once

#include <cstddef>
#include <string_view>

namespace gravitas {

// Names of the world, bodies and views live in fixed fields of this many bytes, NUL included.
inline constexpr std::size_t kNameFieldSize = 255;

// Stores UTF-8 text in a name field, cut to at most 254 bytes on a character boundary.
void setNameField(char (&field)[kNameFieldSize], std::string_view text);

} // namespace gravitas
