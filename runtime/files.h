#pragma once

#include <string>

// True when the system finds an entry of that name, file or folder; a relative name is looked
// up in the current directory. The name goes to FindFirstFileA as it is, wildcards included.
[[nodiscard]] bool FileExists(const std::string& path);
