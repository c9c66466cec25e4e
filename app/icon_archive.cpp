/*
 * Gives the icon archive by reading the program's own resource.
 */
#include "app/icon_archive.h"

#include "app/resource.h"
#include "runtime/resource_bytes.h"

std::span<const std::uint8_t> IconArchive() noexcept {
    return ResourceBytes(IDR_ICON_ARCHIVE);
}
