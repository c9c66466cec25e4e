#pragma once

#include <string>

// Whether a process runs whose executable file name (such as "explorer.exe", no folder) equals
// `name`, ignoring the case of the ASCII letters A to Z; double-byte characters are compared
// as they are. The entry with process id 0 is never matched. False when the system gives no
// process snapshot.
[[nodiscard]] bool ProcessExists(const std::string& name);

// The same, but matching every entry, process id 0 included. With `caseSensitive` the names are
// compared byte for byte and `name` is left alone; without it `name` is replaced by its
// lower-cased copy once a snapshot was taken, whether or not a process matches.
[[nodiscard]] bool ProcessExistsEx(std::string& name, bool caseSensitive = false);
