/*
 * Scans byte strings in a double-byte ANSI code page one character at a time. Each lead byte takes
 * its partner with it, so a trailing 0x5C or ASCII letter is never taken as a backslash or made
 * small.
 */
#include "runtime/ansi_text.h"

namespace {

bool IsLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

// For the bytes 5C 81 5C the result is 0: the last 5C is the partner of 81.
std::size_t FindLastBackslash(std::string_view text) noexcept {
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLeadByte(text[i])) {
            ++i;  // the second byte of the character is never a backslash of its own
        } else if (text[i] == '\\') {
            last = i;
        }
    }
    return last;
}

std::string LowerAscii(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsLeadByte(c)) {
            if (i + 1 >= text.size()) {
                break;
            }
            lower += c;
            lower += text[++i];
        } else {
            lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
        }
    }
    return lower;
}
