/*
 * Encodes byte by byte, so a character of two UTF-8 bytes gives two escapes: U+00E9 becomes
 * %C3%A9.
 */
#include "engine/core/PercentEncoding.h"

#include <cctype>

#include <fmt/core.h>

namespace engine {

std::string percentEncoded(std::string_view text) {
    std::string encoded;
    for (const unsigned char byte : text) {
        // From 0x80 up, the answer of `isalnum` depends on the locale.
        if ((byte < 0x80 && std::isalnum(byte)) || byte == '-' || byte == '.' || byte == '_' || byte == '~')
            encoded += static_cast<char>(byte);
        else
            encoded += fmt::format("%{:02X}", byte);
    }
    return encoded;
}

} // namespace engine
