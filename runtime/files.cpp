#include "runtime/files.h"

#include <windows.h>

#include <algorithm>

#include "runtime/unique_handle.h"

bool FileExists(const std::string& path) {
    WIN32_FIND_DATAA entry;
    UniqueFindHandle search(FindFirstFileA(path.c_str(), &entry));
    return static_cast<bool>(search);
}

bool WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    UniqueKernelHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return false;
    }
    // WriteFile counts in 32 bits and may write less than it was given: write on until done.
    constexpr std::size_t kMostAtOnce = 1u << 30;
    while (!bytes.empty()) {
        DWORD written = 0;
        DWORD chunk = static_cast<DWORD>(std::min(bytes.size(), kMostAtOnce));
        if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes = bytes.subspan(written);
    }
    return true;
}

bool RemoveFile(const std::string& path) {
    return DeleteFileA(path.c_str()) != FALSE;
}

namespace {

std::wstring WideFromAnsi(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string AnsiFromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    int length =
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(std::max(length, 0)), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), ansi.data(), length, nullptr, nullptr);
    return ansi;
}

bool IsLink(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Deletes a file, or a folder with everything below it; true when `path` itself is gone. A link
// is removed as what it is, never entered: an elevated delete that went through a junction
// would empty whatever folder it names.
bool DeleteTree(const std::wstring& path, DWORD attributes) {
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return DeleteFileW(path.c_str()) != FALSE;
    }
    if (!IsLink(attributes)) {
        std::wstring folder = path.back() == L'\\' ? path : path + L'\\';
        WIN32_FIND_DATAW entry;
        UniqueFindHandle search(FindFirstFileW((folder + L'*').c_str(), &entry));
        for (bool more = static_cast<bool>(search); more; more = FindNextFileW(search.get(), &entry)) {
            std::wstring_view name = entry.cFileName;
            if (name != L"." && name != L"..") {
                DeleteTree(folder + entry.cFileName, entry.dwFileAttributes);
            }
        }
    }
    return RemoveDirectoryW(path.c_str()) != FALSE;
}

}  // namespace

bool DeleteDirectory(const std::string& path) {
    // Wide from here on: the ANSI names that FindFirstFileA reports for characters outside the
    // code page have "?" in them and name nothing, so such entries would stay for good. The wide
    // form also settles whether a last 5C byte is a backslash or a double-byte character's half.
    std::wstring folder = WideFromAnsi(path);
    if (folder.empty()) {
        return false;  // with a backslash added it would name the root of the current drive
    }
    // "x\" and "x" alike, but "c:\" stays as it is: "c:" names the current folder of drive C.
    if (folder.size() > 1 && folder.back() == L'\\' && folder[folder.size() - 2] != L':') {
        folder.pop_back();
    }
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    return DeleteTree(folder, attributes);
}

std::optional<std::string> AnsiPathForCommandLine(std::wstring_view longPath, std::wstring_view shortPath) {
    // A character the code page lacks becomes "?" or a look-alike (best fit: "À" as "A"); either
    // way the bytes no longer name the file. Only a form that converts back unchanged is kept.
    for (std::wstring_view path : {longPath, shortPath}) {
        std::string ansi = AnsiFromWide(path);
        if (!path.empty() && WideFromAnsi(ansi) == path) {
            return ansi;
        }
    }
    return std::nullopt;
}

std::string CreateUniqueTempFile() {
    // The wide temporary path: GetTempPathA spells a folder the code page cannot with "?".
    wchar_t folder[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) {
        return {};
    }
    // With 0 for the number, GetTempFileName creates the file itself with CREATE_NEW and moves on
    // to the next number while a name is taken, so no file that is there is ever opened.
    wchar_t file[MAX_PATH] = {};
    if (GetTempFileNameW(folder, L"drv", 0, file) == 0) {
        return {};
    }
    wchar_t shortPath[MAX_PATH] = {};
    DWORD shortLength = GetShortPathNameW(file, shortPath, MAX_PATH);
    if (shortLength >= MAX_PATH) {
        shortLength = 0;  // the count a bigger buffer would need: no short form in hand
    }
    std::optional<std::string> path = AnsiPathForCommandLine(file, {shortPath, shortLength});
    if (!path) {
        DeleteFileW(file);
        return {};
    }
    return *path;
}
