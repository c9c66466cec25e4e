/*
 * Checks that the embedded icon archive matches the asset file byte for byte. The test reads it
 * once through IconArchive in this process, and once by loading the built program as a data file
 * and reading its IDR_ICON_ARCHIVE resource. It also checks that ResourceBytes returns an empty
 * span for an id that has no resource.
 */
#include "app/icon_archive.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/resource.h"
#include "runtime/resource_bytes.h"
#include "test_files.h"

namespace {

// Copies the bytes with their length, so zero bytes inside the archive are kept.
std::string AsText(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string ArchiveOnDisk() {
    std::optional<std::string> archive = ReadWholeFile(WinePathOf(DRIVEICONS_SOURCE_DIR "/assets/drive-icons.rar"));
    EXPECT_TRUE(archive);
    // On a failed read it records the failure and returns "", so callers fail on comparison rather
    // than on an empty optional.
    return archive.value_or("");
}

TEST(IconArchiveTest, HandsOutTheAssetByteForByte) {
    const std::string expected = ArchiveOnDisk();
    ASSERT_GT(expected.size(), 7u);
    // The file must begin with the seven-byte signature of a RAR archive.
    ASSERT_EQ(expected.compare(0, 7, std::string("Rar!\x1A\x07\x00", 7)), 0);

    std::span<const std::uint8_t> archive = IconArchive();
    EXPECT_EQ(archive.size(), expected.size());
    EXPECT_TRUE(AsText(archive) == expected);
    // The same bytes on every call: they live in the program's image.
    EXPECT_EQ(IconArchive().data(), archive.data());
}

TEST(IconArchiveTest, TheProgramCarriesTheAsset) {
    const std::string program = WinePathOf(DRIVEICONS_PROGRAM);
    // Loading as a data file maps the image so its resources can be read without running its code.
    HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << program;
    std::span<const std::uint8_t> archive = ResourceBytes(IDR_ICON_ARCHIVE, module);
    EXPECT_TRUE(AsText(archive) == ArchiveOnDisk()) << archive.size() << " bytes";
    FreeLibrary(module);
}

TEST(ResourceBytesTest, IsEmptyForAResourceThatIsNotThere) {
    EXPECT_TRUE(ResourceBytes(999).empty());
}

}  // namespace
