#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/byte_buffer.h"

// How program values become the bytes of registry values and back.

// The text's bytes and one NUL (REG_SZ, REG_EXPAND_SZ).
[[nodiscard]] Bytes TextToBytes(std::string_view text);
// The bytes before the first NUL, or all of them when there is none.
[[nodiscard]] std::string BytesToText(const Bytes& bytes);

// Every CR LF pair becomes one NUL, then two NULs close the list (REG_MULTI_SZ). A CR or LF
// on its own is kept.
[[nodiscard]] Bytes MultiTextToBytes(std::string_view text);
// Every NUL becomes CR LF, the closing ones too: a list read back ends in CR LF CR LF.
[[nodiscard]] std::string BytesToMultiText(const Bytes& bytes);

// Four bytes, least significant first (REG_DWORD).
[[nodiscard]] Bytes DwordToBytes(std::int32_t value);
// The first four bytes, least significant first; missing high bytes are zero.
[[nodiscard]] std::int32_t BytesToDword(const Bytes& bytes);
