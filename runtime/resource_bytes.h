#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

// The bytes of the RCDATA resource `id` of `module` (the running program's own file when
// nullptr; a module loaded as a data file works too), or an empty span when there is none.
// They live in the module's image: valid while the module stays loaded, and read-only.
[[nodiscard]] std::span<const std::uint8_t> ResourceBytes(int id, HMODULE module = nullptr) noexcept;
