#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Scanning of texts in a double-byte ANSI code page such as 936: a byte of 0x80 or above
// leads a two-byte character, and its second byte may be 0x5C (the backslash) or an ASCII
// letter without being one.

// Zero-based position of the last backslash that is a character of its own, or npos.
[[nodiscard]] std::size_t FindLastBackslash(std::string_view text) noexcept;

// A copy with the ASCII capitals A to Z made small; double-byte characters stay as they are.
// A lead byte as the very last byte ends the copy: its partner would be the terminator.
[[nodiscard]] std::string LowerAscii(std::string_view text);
