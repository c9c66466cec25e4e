/*
 * Byte-string file and folder helpers on the Windows A functions: path shaping, whole-file writing
 * and reading, existence checks, and making and removing folder trees. MakeFolders and RemoveTree
 * first pass their path through WithTrailingBackslash, so every level, the last included, is found
 * by the backslash that ends it. RemoveTree calls itself for each subfolder and deletes files on
 * the way.
 */
#include "test_file_ops.h"

#include <windows.h>

#include <vector>

#include "runtime/unique_handle.h"

// An empty path stays empty; "C:\x" becomes "C:\x\" and "C:\x\" is left as it is.
std::string WithTrailingBackslash(std::string path) {
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    return path;
}

std::string ProgramFolder() {
    std::vector<char> path(32768);
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::string program(path.data(), length);
    // Keeping everything up to the last backslash leaves the trailing one on; with no backslash at
    // all, npos + 1 wraps to 0 and the result is empty.
    return program.substr(0, program.find_last_of('\\') + 1);
}

std::string WinePathOf(const std::string& unixPath) {
    // "/work/x" becomes "Z:/work/x" and then "Z:\work\x" once each slash is turned.
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
    UniqueKernelHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // CREATE_ALWAYS empties an existing file first; true only when every byte was written, so
    // empty bytes give true and an empty file.
    return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    // Shared for reading and writing, so a file that another process still holds open can be read.
    UniqueKernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    // An empty file skips ReadFile and gives an empty string, not nullopt; a short read gives
    // nullopt.
    if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
                           read != bytes.size())) {
        return std::nullopt;
    }
    return bytes;
}

bool IsFile(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolders(const std::string& path) {
    std::string folder = WithTrailingBackslash(path);
    // Each backslash after the drive ends one level; the levels are made top down.
    for (std::size_t end = folder.find('\\', 3); end != std::string::npos; end = folder.find('\\', end + 1)) {
        std::string level = folder.substr(0, end);
        if (!IsFolder(level) && !CreateDirectoryA(level.c_str(), nullptr)) {
            return false;
        }
    }
    return true;
}

void RemoveTree(const std::string& path) {
    std::string folder = WithTrailingBackslash(path);
    WIN32_FIND_DATAA entry;
    UniqueFindHandle search(FindFirstFileA((folder + "*").c_str(), &entry));
    // A folder that is missing gives no search handle, so nothing is deleted and no error is
    // reported.
    for (bool more = static_cast<bool>(search); more; more = FindNextFileA(search.get(), &entry)) {
        std::string name = entry.cFileName;
        if (name == "." || name == "..") {
            continue;
        }
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveTree(folder + name);
        } else {
            // The attributes are cleared first so that read-only files can be deleted too.
            SetFileAttributesA((folder + name).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA((folder + name).c_str());
        }
    }
    // The search on the folder is closed before the folder itself is removed.
    search.reset();
    RemoveDirectoryA(folder.c_str());
}
