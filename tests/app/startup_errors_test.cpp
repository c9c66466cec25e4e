// Start-up's fatal errors, seen from outside: the program (or the probe) is started with its
// window definitions spoilt, or with a tool's memory refused, and the test reads the error box,
// clicks it away and checks how the process ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "program_window.h"
#include "runtime/resource_bytes.h"
#include "runtime/resource_ids.h"
#include "test_files.h"
#include "tools/rar_tool.h"
#include "tools/registry_key_tool.h"

namespace {

constexpr DWORD kBoundMs = 20000;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The window definitions that the built program carries.
std::string ProgramDefinitions() {
    HMODULE program = LoadLibraryExA(WinePathOf(DRIVEICONS_PROGRAM).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    std::span<const std::uint8_t> bytes = ResourceBytes(RUNTIME_WINDOW_DEFINITIONS, program);
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    FreeLibrary(program);
    return text;
}

BOOL CALLBACK TakeLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR found) {
    *reinterpret_cast<WORD*>(found) = language;
    return FALSE;
}

// A copy of `program` in `folder` whose window definitions are `definitions`. (Wine cannot take
// a resource out of a file, so a program without definitions is not among the cases.)
std::string CopyWithDefinitions(const std::string& program,
                                const ScratchFolder& folder,
                                const std::string& definitions) {
    const std::string copy = folder / program.substr(program.find_last_of('\\') + 1);
    EXPECT_TRUE(CopyFileA(program.c_str(), copy.c_str(), FALSE)) << copy;
    // Replaced under the language it is stored with: another language would add a second copy.
    WORD language = 0;
    HMODULE module = LoadLibraryExA(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EnumResourceLanguagesA(module, MAKEINTRESOURCEA(10) /* RT_RCDATA */, MAKEINTRESOURCEA(RUNTIME_WINDOW_DEFINITIONS),
                           TakeLanguage, reinterpret_cast<LONG_PTR>(&language));
    FreeLibrary(module);
    HANDLE update = BeginUpdateResourceA(copy.c_str(), FALSE);
    EXPECT_NE(update, nullptr);
    EXPECT_TRUE(UpdateResourceA(update, MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(RUNTIME_WINDOW_DEFINITIONS), language,
                                const_cast<char*>(definitions.data()), static_cast<DWORD>(definitions.size())));
    EXPECT_TRUE(EndUpdateResourceA(update, FALSE));
    return copy;
}

struct StartupError {
    const char* name;
    bool probe;  // the probe reports its exit routines; the program itself shows only the box
    std::function<std::string()> definitions;  // what replaces the stored definitions, if anything
    std::wstring arguments;
    std::wstring message;
};

void PrintTo(const StartupError& error, std::ostream* out) {
    *out << error.name;
}

class StartupErrorTest : public testing::TestWithParam<StartupError> {};

TEST_P(StartupErrorTest, ShowsTheErrorAndEndsWithoutTheExitRoutines) {
    const StartupError& error = GetParam();
    ScratchFolder scratch;
    const std::string log = scratch / "probe.log";
    std::string program = WinePathOf(error.probe ? DRIVEICONS_PROBE : DRIVEICONS_PROGRAM);
    if (error.definitions) {
        program = CopyWithDefinitions(program, scratch, error.definitions());
    }
    std::wstring arguments = error.arguments;
    if (error.probe) {
        arguments = L"\"" + std::wstring(log.begin(), log.end()) + L"\" " + arguments;
    }
    ChildProcess process(L"\"" + std::wstring(program.begin(), program.end()) + L"\" " + arguments);
    ASSERT_TRUE(process.Started());

    HWND box = WaitForDialog(process.Handle(), process.Id(), L"错误", kBoundMs);
    ASSERT_NE(box, nullptr) << "no error box came";
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, 0xFFFF)), L"运行时出错!\r\n\r\n错误信息：" + error.message);
    EXPECT_EQ(FindTopLevelWindow(process.Id(), L"123456"), nullptr) << "the window came all the same";

    SetWindowPos(box, HWND_TOPMOST, 8, 8, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    HWND ok = GetDlgItem(box, IDOK);
    ASSERT_NE(ok, nullptr);
    for (DWORD waited = 0; waited < kBoundMs && WaitForSingleObject(process.Handle(), 0) == WAIT_TIMEOUT;
         waited += 2000) {
        ClickWithTheMouse(ok);
        WaitForSingleObject(process.Handle(), 2000);
    }
    std::optional<DWORD> code = process.ExitCodeWithin(0);
    ASSERT_TRUE(code) << "the program did not end";
    EXPECT_EQ(*code, 0xFFFFFFFFu);
    if (error.probe) {
        EXPECT_TRUE(LinesOf(log).empty()) << "an exit routine ran, or the program went on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Startup,
    StartupErrorTest,
    testing::Values(
        StartupError{"ProgramWithUnreadableDefinitions", false, [] { return std::string("not a definition"); }, L"",
                     L"载入窗口模板数据段出错!"},
        StartupError{"UnreadableDefinitions", true, [] { return std::string("window 1 \"W\"\nsize 1\n"); }, L"",
                     L"载入窗口模板数据段出错!"},
        StartupError{"BindingToAMissingHandler", true,
                     [] { return Replaced(ProgramDefinitions(), "OnSiteLinkClicked", "OnSiteLinkPressed"); }, L"",
                     L"载入窗口模板数据段出错!"},
        StartupError{"NoMainWindow", true,
                     [] { return Replaced(ProgramDefinitions(), "window 1375797249", "window 1375797248"); }, L"",
                     L"载入启动窗口失败"},
        StartupError{"NoMemoryForTheRegistryTool", true, nullptr, L"fail-allocation 1",
                     L"分配 " + std::to_wstring(sizeof(RegistryKeyTool)) + L" 字节内存失败!"},
        StartupError{"NoMemoryForTheRarTool", true, nullptr, L"fail-allocation 2",
                     L"分配 " + std::to_wstring(sizeof(RarTool)) + L" 字节内存失败!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
