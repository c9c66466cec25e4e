#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// True when the system finds an entry of that name, file or folder; a relative name is looked
// up in the current directory. The name goes to FindFirstFileA as it is, wildcards included.
[[nodiscard]] bool FileExists(const std::string& path);

// Creates the file, or empties the one that is there, and writes `bytes` into it. True only
// when every byte was written; after a failure the file may be missing, empty or cut short.
[[nodiscard]] bool WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

// Deletes one file. False when it is missing, read-only, a folder or held open by another.
[[nodiscard]] bool RemoveFile(const std::string& path);

// Deletes the folder with everything in it, the contents first and the folder last; the path
// may end in a backslash. What cannot be deleted (a read-only file, a file held open without
// delete sharing) stays, and the rest goes. A junction or symbolic link, inside the folder or
// the folder itself, is removed as a link: what it points to is never touched. True when the
// folder itself was removed; false for a missing folder, a file, or the empty path.
[[nodiscard]] bool DeleteDirectory(const std::string& path);

// Makes a new, empty file of a unique name in the user's temporary folder. The file is created
// so that it can never be an existing one: a name that is taken is passed over. Gives its path
// as AnsiPathForCommandLine makes it, or "" when no file can be made or no such path exists (the
// file is then deleted again).
[[nodiscard]] std::string CreateUniqueTempFile();

// The ANSI form of a path that a command line of bytes hands on unchanged: `longPath` when the
// ANSI code page spells every character of it, else `shortPath` (its 8.3 form, the same as
// `longPath` where the volume makes no short names) when that one is spelt, else nothing.
[[nodiscard]] std::optional<std::string> AnsiPathForCommandLine(std::wstring_view longPath,
                                                                std::wstring_view shortPath);
