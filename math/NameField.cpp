#include "NameField.h"

#include <cstring>

namespace gravitas {

void setNameField(char (&field)[kNameFieldSize], std::string_view text) {
    std::size_t length = text.size();
    if (length > kNameFieldSize - 1) {
        length = kNameFieldSize - 1;
        // Step back over UTF-8 continuation bytes so no character is split.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memmove(field, text.data(), length);
    field[length] = '\0';
}

} // namespace gravitas
