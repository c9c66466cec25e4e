#pragma once

#include <cstdint>
#include <span>

// The RAR archive of the 26 drive icons a.ico ... z.ico that the program carries, exactly as
// assets/drive-icons.rar holds it. The bytes live in the program's image for its whole run.
[[nodiscard]] std::span<const std::uint8_t> IconArchive() noexcept;
