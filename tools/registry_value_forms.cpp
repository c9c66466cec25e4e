/*
 * Converts program values to and from the raw bytes of REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ and
 * REG_DWORD values.
 */
#include "tools/registry_value_forms.h"

#include <algorithm>

Bytes TextToBytes(std::string_view text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

std::string BytesToText(const Bytes& bytes) {
    auto end = std::find(bytes.begin(), bytes.end(), 0);
    return std::string(bytes.begin(), end);
}

Bytes MultiTextToBytes(std::string_view text) {
    Bytes bytes;
    // The extra room is for the two closing NULs.
    bytes.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The pair is matched whole and i skips the LF, so "a\r\nb" gives a, NUL, b.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            bytes.push_back(0);
            ++i;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(text[i]));
        }
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

std::string BytesToMultiText(const Bytes& bytes) {
    std::string text;
    text.reserve(bytes.size() + 4);
    for (std::uint8_t byte : bytes) {
        if (byte == 0) {
            text += "\r\n";
        } else {
            text += static_cast<char>(byte);
        }
    }
    return text;
}

Bytes DwordToBytes(std::int32_t value) {
    // Shifting the unsigned bits keeps a negative value's bytes: -2 gives FE FF FF FF.
    auto bits = static_cast<std::uint32_t>(value);
    return Bytes{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

std::int32_t BytesToDword(const Bytes& bytes) {
    std::uint32_t bits = 0;
    // Bytes past the fourth are ignored, and a single byte 10 (hex) gives 16.
    for (std::size_t i = 0; i < bytes.size() && i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}
