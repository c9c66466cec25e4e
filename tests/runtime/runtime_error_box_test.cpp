// The run-time error box, seen from outside: a child program raises the error, and the test
// finds its box on the (virtual) screen, reads it, clicks its button with the mouse and checks
// how the child ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/unique_handle.h"
#include "test_files.h"
#include "test_screen.h"

namespace {

constexpr DWORD kBoundMs = 20000;
constexpr int kTextId = 0xFFFF;  // the static control that holds a message box's text

const std::wstring kChoiceIndexText =
    L"运行时出错!"
    L"\r\n\r\n错误代码：9\r\n\r\n错误信息：\u201C多项选择\u201D命令的索引值参数小于零或超出了所提供参数表范围";

std::wstring BesideThisProgram(const std::wstring& fileName) {
    std::array<wchar_t, MAX_PATH> path{};
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring folder(path.data(), length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + fileName;
}

// The child's visible dialog captioned "错误", or nullptr once the child has ended or the time
// is up.
HWND WaitForBox(const ChildProcess& child) {
    return WaitForDialog(child.Handle(), child.Id(), L"错误", kBoundMs);
}

HWND IconOf(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            return child;
        }
    }
    return nullptr;
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class RuntimeErrorChildTest : public testing::Test {
  protected:
    void SetUp() override {
        std::array<wchar_t, MAX_PATH> folder{};
        GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->name()) + "." + std::to_string(GetCurrentProcessId()) + ".marker";
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        marker = folder.data() + std::wstring(name.begin(), name.end());
        DeleteFileW(marker.c_str());
    }
    void TearDown() override {
        if (child) {
            child->End(1, 0);
        }
        DeleteFileW(marker.c_str());
    }

    // Starts the child with the marker that its exit routine writes, then `arguments`.
    void Start(const std::wstring& arguments) {
        child.emplace(L"\"" + BesideThisProgram(L"runtime_error_child.exe") + L"\" \"" + marker + L"\" " + arguments);
    }

    DWORD ExitCodeWithin(DWORD ms) {
        std::optional<DWORD> code = child->ExitCodeWithin(ms);
        if (!code) {
            ADD_FAILURE() << "the child did not end in time";
        }
        return code.value_or(0);
    }

    std::wstring marker;
    std::optional<ChildProcess> child;
};

struct BoxCase {
    const char* name;
    std::wstring arguments;
    std::wstring text;
    bool writesUnderARoot = false;
};

void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.name;
}

// Whether the key that the child writes under a root code exists below any of the five roots.
bool ChildKeyUnderAnyRoot(DWORD childId) {
    const std::string subKey = "Software\\DriveIconsTests\\RuntimeErrorChild." + std::to_string(childId);
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_CONFIG, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) {
        UniqueKey key;
        if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, key.put()) == ERROR_SUCCESS) {
            RegDeleteKeyA(root, subKey.c_str());
            return true;
        }
    }
    return false;
}

// The control case: with a root code in range the child writes its key and ends normally, and
// the marker and the key do show.
TEST_F(RuntimeErrorChildTest, AValidRootCodeWritesAndTheExitRoutineRuns) {
    Start(L"root 3");
    ASSERT_TRUE(child->Started());
    EXPECT_EQ(ExitCodeWithin(kBoundMs), 0u);
    EXPECT_TRUE(FileExists(marker));
    EXPECT_TRUE(ChildKeyUnderAnyRoot(child->Id()));
}

class RuntimeErrorBoxTest : public RuntimeErrorChildTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(RuntimeErrorBoxTest, ShowsTheBoxThenEndsWithoutTheExitRoutines) {
    Start(GetParam().arguments);
    ASSERT_TRUE(child->Started());

    HWND box = WaitForBox(*child);
    ASSERT_NE(box, nullptr) << "no box captioned 错误 appeared; the child's exit code: 0x" << std::hex
                            << child->ExitCodeWithin(0).value_or(STILL_ACTIVE);
    EXPECT_EQ(WindowTextOf(GetDlgItem(box, kTextId)), GetParam().text);

    // Brought to the top where no other test's window lies, so that the screen and the mouse
    // reach this box.
    SetWindowPos(box, HWND_TOPMOST, 8, 8, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    HWND icon = IconOf(box);
    ASSERT_NE(icon, nullptr) << "the box shows no icon";
    int red = 0;
    for (DWORD waited = 0; waited < 5000 && (red = RedPixelsOnScreen(icon)) < 50; waited += 100) {
        Sleep(100);  // until the box has been painted
    }
    EXPECT_GE(red, 50) << "the icon is not the stop icon";

    HWND ok = GetDlgItem(box, IDOK);
    ASSERT_NE(ok, nullptr);
    // On a busy display a click can be lost while the box settles; a person would click again.
    int clicks = 0;
    for (DWORD waited = 0; waited < kBoundMs && WaitForSingleObject(child->Handle(), 0) == WAIT_TIMEOUT;
         waited += 2000) {
        ClickWithTheMouse(ok);
        ++clicks;
        WaitForSingleObject(child->Handle(), 2000);
    }
    RecordProperty("clicks", clicks);
    EXPECT_EQ(ExitCodeWithin(0), 0xFFFFFFFFu);
    EXPECT_FALSE(FileExists(marker)) << "an exit routine ran";
    if (GetParam().writesUnderARoot) {
        EXPECT_FALSE(ChildKeyUnderAnyRoot(child->Id())) << "a key was written for a root code out of range";
    }
}

INSTANTIATE_TEST_SUITE_P(Errors,
                         RuntimeErrorBoxTest,
                         testing::Values(BoxCase{"RootCodeZero", L"root 0", kChoiceIndexText, true},
                                         BoxCase{"RootCodeSix", L"root 6", kChoiceIndexText, true},
                                         BoxCase{"MessageWithoutCode", L"message 载入启动窗口失败",
                                                 L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败"},
                                         // A WM_QUIT pending on the thread would close a message box before it shows.
                                         BoxCase{"QuitMessagePending", L"quit-pending", kChoiceIndexText}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
