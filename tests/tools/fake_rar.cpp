// A stand-in for rar.exe, for tests only.
//
// It appends the command line it was given, exactly as GetCommandLineA gives it, as one line to
// rar.log beside itself, and carries out one command:
//     x -y "<archive>" "<folder>\"
// for a RAR 4 archive whose files are stored uncompressed: it checks every header's and file's
// CRC, creates the folder with any missing folder above it and overwrites files that are there.
// Other commands are only logged. With DRIVEICONS_FAKE_RAR_LINGER_MS set in its environment it
// waits that many milliseconds before it starts work, so that a test can tell whether its caller
// waited for it to end.
//
// Exit codes: 0 done, 2 unreadable or unsupported archive, 3 CRC error, 7 bad command line,
// 9 a folder or file could not be created.
#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/unique_handle.h"
#include "test_file_ops.h"

namespace {

constexpr int kDone = 0;
constexpr int kBadArchive = 2;
constexpr int kCrcError = 3;
constexpr int kBadCommandLine = 7;
constexpr int kCannotCreate = 9;

// Blanks separate arguments and double quotes group them. A backslash is always just a
// backslash: the lines put a folder's trailing backslash right before the closing quote.
std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) {
                arguments.push_back(current);
            }
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) {
        arguments.push_back(current);
    }
    return arguments;
}

void AppendToLog(const std::string& line) {
    UniqueKernelHandle log(CreateFileA((ProgramFolder() + "rar.log").c_str(), FILE_APPEND_DATA,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
    if (!log) {
        return;
    }
    std::string entry = line + "\n";
    DWORD written = 0;
    WriteFile(log.get(), entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
}

void Linger() {
    char value[32] = {};
    if (GetEnvironmentVariableA("DRIVEICONS_FAKE_RAR_LINGER_MS", value, sizeof(value)) > 0) {
        Sleep(static_cast<DWORD>(std::strtoul(value, nullptr, 10)));
    }
}

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
        table[i] = crc;
    }
    return table;
}

std::uint32_t Crc32(std::string_view bytes) {
    static constexpr auto kTable = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFF;
    for (char c : bytes) {
        crc = kTable[(crc ^ static_cast<std::uint8_t>(c)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFF;
}

std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// A name from the archive must stay inside the destination folder.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

int ExtractStored(const std::string& archivePath, const std::string& folder) {
    std::optional<std::string> read = ReadWholeFile(archivePath);
    const std::string_view kMarker("Rar!\x1A\x07\x00", 7);
    if (!read || read->compare(0, kMarker.size(), kMarker) != 0) {
        std::fprintf(stderr, "rar: %s is not a RAR 4 archive\n", archivePath.c_str());
        return kBadArchive;
    }
    const std::string_view archive(*read);
    bool folderMade = false;
    for (std::size_t at = kMarker.size();;) {
        if (archive.size() - at < 7) {
            std::fprintf(stderr, "rar: the archive ends without its end block\n");
            return kBadArchive;
        }
        const std::uint32_t headCrc = Little(archive, at, 2);
        const std::uint8_t type = static_cast<std::uint8_t>(archive[at + 2]);
        const std::uint32_t flags = Little(archive, at + 3, 2);
        const std::uint32_t headSize = Little(archive, at + 5, 2);
        if (headSize < 7 || headSize > archive.size() - at) {
            return kBadArchive;
        }
        const std::string_view head = archive.substr(at, headSize);
        if ((Crc32(head.substr(2)) & 0xFFFF) != headCrc) {
            std::fprintf(stderr, "rar: header CRC error at offset %zu\n", at);
            return kCrcError;
        }
        if (type == 0x7B) {
            return kDone;
        }
        std::size_t dataSize = 0;
        if (type == 0x73) {
            // Volumes, solid archives and encrypted headers are not for a stand-in.
            if (flags & (0x0001 | 0x0008 | 0x0080)) {
                return kBadArchive;
            }
        } else if (type == 0x74) {
            if (headSize < 32) {
                return kBadArchive;
            }
            dataSize = Little(head, 7, 4);
            const std::uint32_t unpackedSize = Little(head, 11, 4);
            const std::uint32_t fileCrc = Little(head, 16, 4);
            const std::uint8_t method = static_cast<std::uint8_t>(head[25]);
            const std::uint32_t nameSize = Little(head, 26, 2);
            // Split, encrypted, solid, large or directory entries; anything but stored data.
            if ((flags & (0x0001 | 0x0002 | 0x0004 | 0x0010 | 0x0100)) || (flags & 0x00E0) == 0x00E0 ||
                method != 0x30 || dataSize != unpackedSize || 32 + nameSize > headSize ||
                dataSize > archive.size() - at - headSize) {
                std::fprintf(stderr, "rar: unsupported file entry at offset %zu\n", at);
                return kBadArchive;
            }
            std::string_view name = head.substr(32, nameSize);
            name = name.substr(0, name.find('\0'));  // a Unicode name follows the ANSI one after a NUL
            if (!IsPlainFileName(name)) {
                return kBadArchive;
            }
            const std::string_view data = archive.substr(at + headSize, dataSize);
            if (Crc32(data) != fileCrc) {
                std::fprintf(stderr, "rar: CRC error in %.*s\n", static_cast<int>(name.size()), name.data());
                return kCrcError;
            }
            if (!folderMade && !MakeFolders(folder)) {
                return kCannotCreate;
            }
            folderMade = true;
            if (!WriteWholeFile(folder + std::string(name), data)) {
                return kCannotCreate;
            }
        } else if (flags & 0x8000) {
            if (headSize < 11) {
                return kBadArchive;
            }
            dataSize = Little(head, 7, 4);
            if (dataSize > archive.size() - at - headSize) {
                return kBadArchive;
            }
        }
        at += headSize + dataSize;
    }
}

}  // namespace

int main() {
    const std::string line = GetCommandLineA();
    AppendToLog(line);
    Linger();

    std::vector<std::string> arguments = SplitCommandLine(line);
    if (arguments.size() < 2) {
        return kBadCommandLine;
    }
    if (arguments[1] != "x") {
        return kDone;
    }
    if (arguments.size() != 5 || arguments[2] != "-y" || arguments[4].empty() || arguments[4].back() != '\\') {
        std::fprintf(stderr, "rar: the stand-in knows only x -y \"<archive>\" \"<folder>\\\"\n");
        return kBadCommandLine;
    }
    return ExtractStored(arguments[3], arguments[4]);
}
