#include "runtime/files.h"

#include <windows.h>

#include "runtime/unique_handle.h"

bool FileExists(const std::string& path) {
    WIN32_FIND_DATAA entry;
    UniqueFindHandle search(FindFirstFileA(path.c_str(), &entry));
    return static_cast<bool>(search);
}
