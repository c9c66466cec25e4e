#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "app/resource.h"
#include "runtime/unique_handle.h"
#include "test_files.h"

// What Windows reads from the built program without running it: its manifest, its icon and its version texts.

namespace {

struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Empty() noexcept { return nullptr; }
    static bool IsHeld(Handle module) noexcept { return module != nullptr; }
    static void Close(Handle module) noexcept { FreeLibrary(module); }
};
using UniqueModule = UniqueHandle<ModuleTraits>;

struct ActivationContextTraits {
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsHeld(Handle context) noexcept { return context != INVALID_HANDLE_VALUE; }
    static void Close(Handle context) noexcept { ReleaseActCtx(context); }
};
using UniqueActivationContext = UniqueHandle<ActivationContextTraits>;

std::wstring ProgramPath() {
    return WideFromAnsi(WinePathOf(DRIVEICONS_PROGRAM));
}

// The encoded identities (name, then attributes) of the assemblies an activation context binds: the first is the
// manifest's own, the others its dependencies as the system resolved them.
std::vector<std::wstring> AssemblyIdentities(HANDLE context) {
    SIZE_T size = 0;
    QueryActCtxW(0, context, nullptr, ActivationContextDetailedInformation, nullptr, 0, &size);
    std::vector<std::uint8_t> buffer(size);
    if (size == 0 ||
        !QueryActCtxW(0, context, nullptr, ActivationContextDetailedInformation, buffer.data(), size, &size)) {
        return {};
    }
    DWORD count = reinterpret_cast<ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(buffer.data())->ulAssemblyCount;

    std::vector<std::wstring> identities;
    for (DWORD index = 1; index <= count; ++index) {
        QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext, nullptr, 0, &size);
        buffer.assign(size, 0);
        if (size == 0 || !QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext,
                                       buffer.data(), size, &size)) {
            return {};
        }
        const auto* assembly = reinterpret_cast<ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
        identities.emplace_back(
            assembly->lpAssemblyEncodedAssemblyIdentity != nullptr ? assembly->lpAssemblyEncodedAssemblyIdentity : L"");
    }
    return identities;
}

// The program's file with its resources readable and none of its code run.
class ProgramResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        program_.reset(LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
        ASSERT_TRUE(program_) << "LoadLibraryExW failed: " << GetLastError();
    }

    // The bytes of resource `id` of `type`, empty when the program has none.
    std::string Resource(int id, int type) const {
        HRSRC found = FindResourceW(program_.get(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
        HGLOBAL loaded = found != nullptr ? LoadResource(program_.get(), found) : nullptr;
        const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
        if (bytes == nullptr) {
            return {};
        }
        return std::string(static_cast<const char*>(bytes), SizeofResource(program_.get(), found));
    }

    UniqueModule program_;
};

TEST_F(ProgramResourcesTest, ManifestAsksForAdministratorAndKeepsCommonControls6) {
    const std::string manifest = Resource(1, 24 /* RT_MANIFEST */);
    ASSERT_FALSE(manifest.empty());
    for (const char* part : {
             R"(<requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>)",
             R"(<trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">)",
             R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
             R"(publicKeyToken="6595b64144ccf1df")",
         }) {
        EXPECT_NE(manifest.find(part), std::string::npos) << part;
    }

    // Text in the right places is not enough: the system's own manifest parser must read the same run level from it,
    // and bind the version 6 common controls it depends on.
    const std::wstring program = ProgramPath();
    ACTCTXW request = {};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = program.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    UniqueActivationContext context(CreateActCtxW(&request));
    ASSERT_TRUE(context) << "CreateActCtxW failed: " << GetLastError();

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel = {};
    SIZE_T written = 0;
    EXPECT_TRUE(QueryActCtxW(0, context.get(), nullptr, RunlevelInformationInActivationContext, &runLevel,
                             sizeof(runLevel), &written))
        << GetLastError();
    EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_REQUIRE_ADMIN);
    EXPECT_EQ(runLevel.UiAccess, 0u);

    const std::vector<std::wstring> assemblies = AssemblyIdentities(context.get());
    ASSERT_EQ(assemblies.size(), 2u);
    EXPECT_EQ(assemblies[1].rfind(L"Microsoft.Windows.Common-Controls,", 0), 0u) << assemblies[1];
    EXPECT_NE(assemblies[1].find(L"version=\"6."), std::wstring::npos) << assemblies[1];
}

TEST_F(ProgramResourcesTest, IconGroupOffersA32PixelImage) {
    // The group directory lists each image; the system picks the one it needs by size.
    std::string group = Resource(IDI_PROGRAM_ICON, 14 /* RT_GROUP_ICON */);
    ASSERT_GE(group.size(), 6u);
    int id = LookupIconIdFromDirectoryEx(reinterpret_cast<BYTE*>(group.data()), TRUE, 32, 32, LR_DEFAULTCOLOR);
    ASSERT_NE(id, 0) << GetLastError();

    // The chosen image must be a real 32 x 32 bitmap, not a larger one the system would scale down: a
    // BITMAPINFOHEADER whose height counts the colour and the mask rows.
    const std::string image = Resource(id, 3 /* RT_ICON */);
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    memcpy(&header, image.data(), sizeof(header));
    EXPECT_EQ(header.biWidth, 32);
    EXPECT_EQ(header.biHeight, 64);
    EXPECT_EQ(header.biBitCount, 32);

    UniqueIcon icon(static_cast<HICON>(
        LoadImageW(program_.get(), MAKEINTRESOURCEW(IDI_PROGRAM_ICON), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR)));
    ASSERT_TRUE(icon) << "LoadImageW failed: " << GetLastError();
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon.get(), &info));
    UniqueGdiObject color(info.hbmColor);
    UniqueGdiObject mask(info.hbmMask);
    BITMAP bitmap = {};
    ASSERT_TRUE(color && GetObjectW(color.get(), sizeof(bitmap), &bitmap));
    EXPECT_EQ(bitmap.bmWidth, 32);
    EXPECT_EQ(bitmap.bmHeight, 32);
}

// version.dll, which nothing else in the suite needs, is loaded at run time rather than added to the suite's link list.
class VersionInfo {
  public:
    explicit VersionInfo(const std::wstring& path) : dll_(LoadLibraryW(L"version.dll")) {
        auto sizeOf = Function<decltype(&GetFileVersionInfoSizeW)>("GetFileVersionInfoSizeW");
        auto read = Function<decltype(&GetFileVersionInfoW)>("GetFileVersionInfoW");
        query_ = Function<decltype(&VerQueryValueW)>("VerQueryValueW");
        if (sizeOf == nullptr || read == nullptr || query_ == nullptr) {
            return;
        }
        DWORD ignored = 0;
        DWORD size = sizeOf(path.c_str(), &ignored);
        data_.resize(size);
        if (size == 0 || !read(path.c_str(), 0, size, data_.data())) {
            data_.clear();
        }
    }

    [[nodiscard]] bool Read() const { return !data_.empty(); }

    // The value at `subBlock` and its length, or nullptr when there is none.
    [[nodiscard]] std::pair<const void*, UINT> Query(const std::wstring& subBlock) const {
        void* value = nullptr;
        UINT length = 0;
        if (!Read() || !query_(data_.data(), subBlock.c_str(), &value, &length)) {
            return {nullptr, 0};
        }
        return {value, length};
    }

  private:
    template <typename F>
    F Function(const char* name) const {
        return dll_ ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll_.get(), name))) : nullptr;
    }

    UniqueModule dll_;
    decltype(&VerQueryValueW) query_ = nullptr;
    std::vector<std::uint8_t> data_;
};

TEST(ProgramVersionTest, ExplorerReadsTheVersionAndTheTexts) {
    const VersionInfo version(ProgramPath());
    ASSERT_TRUE(version.Read()) << GetLastError();

    auto [fixed, fixedSize] = version.Query(L"\\");
    ASSERT_EQ(fixedSize, sizeof(VS_FIXEDFILEINFO));
    const auto* numbers = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    EXPECT_EQ(numbers->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(numbers->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(numbers->dwFileVersionLS, 0u);
    EXPECT_EQ(numbers->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(numbers->dwProductVersionLS, 0u);

    // Explorer finds the texts through the translation, so the texts are read through it here too.
    auto [translation, translationSize] = version.Query(L"\\VarFileInfo\\Translation");
    ASSERT_EQ(translationSize, 4u);
    const auto* languageAndCodePage = static_cast<const WORD*>(translation);
    EXPECT_EQ(languageAndCodePage[0], 0x0804);
    EXPECT_EQ(languageAndCodePage[1], 1200);
    wchar_t block[32];
    swprintf(block, 32, L"\\StringFileInfo\\%04X%04X\\", languageAndCodePage[0], languageAndCodePage[1]);

    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } texts[] = {
        {L"CompanyName", L"Norvale"},      {L"FileDescription", L"Quillmere 驱动器图标"},
        {L"FileVersion", L"1.0.0.0"},      {L"InternalName", L"DriveIcons"},
        {L"LegalCopyright", L"© Norvale"}, {L"OriginalFilename", L"DriveIcons.exe"},
        {L"ProductName", L"Quillmere"},    {L"ProductVersion", L"1.0.0.0"},
    };
    for (const auto& [name, text] : texts) {
        auto [value, length] = version.Query(block + std::wstring(name));
        ASSERT_NE(value, nullptr) << name;
        // The length counts characters, the terminating zero included when the resource has one.
        const std::wstring read(static_cast<const wchar_t*>(value), length);
        EXPECT_EQ(std::wstring(read.c_str()), text) << name;
    }
}

}  // namespace
