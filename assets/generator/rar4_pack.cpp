// Packs files, uncompressed, into a RAR 4 archive whose bytes depend only on the files' names and contents.
//
// Usage: rar4_pack OUTPUT INPUT...

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// PACK_SIZE and UNP_SIZE are 32-bit fields.
constexpr std::uintmax_t kMaxFileSize = 0xFFFFFFFF;
constexpr std::size_t kFileHeaderFixedSize = 32;
// HEAD_SIZE is 16 bits and counts the fixed part too, so a longer name would wrap it and corrupt the archive.
constexpr std::size_t kMaxNameSize = 0xFFFF - kFileHeaderFixedSize;
// 2024-01-01 00:00:00 as an MS-DOS date (high word) and time: the archive must not depend on file mtimes.
constexpr std::uint32_t kFixedDosTime = ((2024 - 1980) << 25) | (1 << 21) | (1 << 16);

constexpr std::uint8_t kHostWin32 = 2;
// 2.0 is the oldest unpacker version that reads stored files, so the widest range of readers accepts the archive.
constexpr std::uint8_t kUnpackVersion = 20;
constexpr std::uint8_t kMethodStore = 0x30;
constexpr std::uint32_t kAttributeArchive = 0x20;

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        std::uint32_t crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        table[i] = crc;
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes)
        crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(c)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFF;
}

void PutLe(std::string& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// |body| runs from HEAD_TYPE to the header's end; every block's HEAD_CRC covers exactly that range.
void AppendBlock(std::string& archive, std::string_view body) {
    PutLe(archive, Crc32(body) & 0xFFFF, 2);
    archive.append(body);
}

std::string ReadFile(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        throw std::runtime_error("cannot read " + path.string() + ": " + error.message());
    if (size > kMaxFileSize)
        throw std::runtime_error(path.string() + " is larger than 4 GiB - 1 bytes, too large for a RAR 4 file header");

    std::ifstream in(path, std::ios::binary);
    std::string data(size, '\0');
    if (!in.read(data.data(), static_cast<std::streamsize>(size)))
        throw std::runtime_error("cannot read " + path.string());
    return data;
}

void AppendFile(std::string& archive, const fs::path& path) {
    const std::string name = path.filename().string();
    if (name.empty())
        throw std::runtime_error(path.string() + " names no file");
    if (name.size() > kMaxNameSize)
        throw std::runtime_error("the name of " + path.string() + " is longer than " + std::to_string(kMaxNameSize) +
                                 " bytes");
    const std::string data = ReadFile(path);
    const auto size = static_cast<std::uint32_t>(data.size());

    std::string header;
    header.push_back(0x74);
    PutLe(header, 0x8000, 2);  // LONG_BLOCK: the data follows the header.
    PutLe(header, static_cast<std::uint32_t>(kFileHeaderFixedSize + name.size()), 2);
    PutLe(header, size, 4);  // Stored, so packed and unpacked sizes agree.
    PutLe(header, size, 4);
    header.push_back(static_cast<char>(kHostWin32));
    PutLe(header, Crc32(data), 4);
    PutLe(header, kFixedDosTime, 4);
    header.push_back(static_cast<char>(kUnpackVersion));
    header.push_back(static_cast<char>(kMethodStore));
    PutLe(header, static_cast<std::uint32_t>(name.size()), 2);
    PutLe(header, kAttributeArchive, 4);
    header.append(name);

    AppendBlock(archive, header);
    archive.append(data);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: rar4_pack OUTPUT INPUT...\n";
        return 2;
    }
    try {
        std::string archive("Rar!\x1A\x07\x00", 7);
        // Main header: flags 0 (one volume, not solid, no comment, no recovery record), 6 reserved bytes.
        AppendBlock(archive, std::string_view("\x73\x00\x00\x0D\x00\x00\x00\x00\x00\x00\x00", 11));
        for (int i = 2; i < argc; ++i)
            AppendFile(archive, argv[i]);
        AppendBlock(archive, std::string_view("\x7B\x00\x40\x07\x00", 5));

        // Everything is read before the output is opened, so a bad input leaves no half-written archive behind.
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        if (!out.write(archive.data(), static_cast<std::streamsize>(archive.size())) || !out.flush()) {
            std::error_code ignored;
            fs::remove(argv[1], ignored);
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
        }
    } catch (const std::exception& e) {
        std::cerr << "rar4_pack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
