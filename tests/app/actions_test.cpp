// Apply and Restore, run by their handlers in this process on the test prefix's registry and
// Windows folder, with a stand-in rar.exe and a stand-in Explorer. Every write to the window is
// recorded, and so are the pauses, which are not slept.
#include "app/actions.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <set>

#include "action_test_support.h"
#include "app/background_tasks.h"
#include "app/drive_icons.h"
#include "app/main_window.h"
#include "app/program.h"
#include "runtime/threads.h"
#include "runtime/unique_handle.h"
#include "window/window_loader.h"

namespace {

// One thing the window was told, or a pause.
struct Shown {
    enum Kind { Text, Position, Pause } kind;
    std::wstring text;
    int number = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    switch (shown.kind) {
        case Shown::Text: {
            std::string utf8(static_cast<std::size_t>(
                                 WideCharToMultiByte(CP_UTF8, 0, shown.text.c_str(), -1, nullptr, 0, nullptr, nullptr)),
                             '\0');
            WideCharToMultiByte(CP_UTF8, 0, shown.text.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                                nullptr);
            *out << "text \"" << utf8.c_str() << "\"";
            break;
        }
        case Shown::Position:
            *out << "bar " << shown.number;
            break;
        case Shown::Pause:
            *out << "pause " << shown.number;
            break;
    }
}

std::vector<Shown> recorded;
std::function<void(int)> onPause;  // what a test does at a pause, in the handler's thread

void RecordWrite(std::int32_t window, std::int32_t control, std::int32_t property, const PropertyValue& value) {
    EXPECT_EQ(window, kMainWindow);
    EXPECT_EQ(property, 8);
    if (control == kProgressLabel) {
        recorded.push_back({Shown::Text, std::get<std::wstring>(value)});
    } else if (control == kProgressBar) {
        recorded.push_back({Shown::Position, {}, std::get<std::int32_t>(value)});
    } else {
        ADD_FAILURE() << "a write to control " << control;
    }
}

void RecordPause(int milliseconds) {
    recorded.push_back({Shown::Pause, {}, milliseconds});
    if (onPause) {
        onPause(milliseconds);
    }
}

Shown Text(const std::wstring& text) {
    return {Shown::Text, text};
}
Shown Bar(int position) {
    return {Shown::Position, {}, position};
}
Shown Pause(int milliseconds) {
    return {Shown::Pause, {}, milliseconds};
}

// The 26 items as an action shows them, the failed ones marked.
std::vector<Shown> Items(bool apply, const std::set<int>& failed = {}) {
    std::vector<Shown> items;
    for (int item = 1; item <= 26; ++item) {
        const bool done = !failed.contains(item);
        items.push_back(Text(apply ? ApplyItemText(item, done) : RestoreItemText(item, done)));
        items.push_back(Bar(ItemProgress(item)));
        items.push_back(Pause(100));
    }
    return items;
}

// A whole run's sequence; after the items, a run in which some failed ends by telling how many.
std::vector<Shown> ApplySequence(const std::set<int>& failed = {}) {
    std::vector<Shown> shown{Text(L"图标变身准备中···"), Pause(1000), Bar(6), Pause(2000),
                             Text(L"图标变身开始···"),   Bar(13)};
    for (const Shown& item : Items(true, failed)) {
        shown.push_back(item);
    }
    if (!failed.empty()) {
        shown.push_back(Text(L"图标变身结束，" + std::to_wstring(failed.size()) + L" 项修改失败!"));
    }
    return shown;
}

std::vector<Shown> RestoreSequence(const std::set<int>& failed = {}) {
    std::vector<Shown> shown{Bar(13)};
    for (const Shown& item : Items(false, failed)) {
        shown.push_back(item);
    }
    if (!failed.empty()) {
        shown.push_back(Text(L"图标恢复结束，" + std::to_wstring(failed.size()) + L" 项恢复失败!"));
    }
    return shown;
}

std::string ExpectedValueBytes(char letter) {
    return std::string("c:\\\\Windows\\\\diskicon\\\\") + letter + ".ico,0" + std::string(1, '\0');
}

// The temporary archive named in a command line of the stand-in rar.exe: its third quoted part.
std::string ArchiveOf(const std::string& commandLine) {
    std::size_t at = 0;
    for (int quote = 0; quote < 3; ++quote) {
        at = commandLine.find('"', at) + 1;
    }
    return commandLine.substr(at, commandLine.find('"', at) - at);
}

// The files in `folder` (ending in a backslash).
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    WIN32_FIND_DATAA entry;
    UniqueFindHandle search(FindFirstFileA((folder + "*").c_str(), &entry));
    for (bool more = static_cast<bool>(search); more; more = FindNextFileA(search.get(), &entry)) {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            files.push_back(entry.cFileName);
        }
    }
    return files;
}

class ActionTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(MakeFolders(temporary));
        Prepare(true);
    }
    void Prepare(bool withRar) {
        system.reset();
        system = std::make_unique<ActionSystem>(scratch, withRar);
        CreateToolObjects();
        recorded.clear();
        onPause = nullptr;
        SetPropertyWriteHookForTesting(RecordWrite);
        SetSleepHookForTesting(RecordPause);
    }
    void TearDown() override {
        SetPropertyWriteHookForTesting(nullptr);
        SetSleepHookForTesting(nullptr);
        SetBackgroundTaskHookForTesting(nullptr);
        onPause = nullptr;
        DestroyToolObjects();
        system.reset();
    }

    // Every temporary archive that the actions wrote is deleted in the end.
    void ExpectNoArchiveLeft() {
        EXPECT_TRUE(WaitUntil([&] { return FilesIn(temporary).empty(); }))
            << "an archive stays in the temporary folder: " << testing::PrintToString(FilesIn(temporary));
    }

    void ExpectEveryValueWritten() {
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            std::optional<StoredValue> value = DefaultIconValue(std::string(1, letter));
            ASSERT_TRUE(value) << letter;
            EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ)) << letter;
            EXPECT_EQ(value->bytes, ExpectedValueBytes(letter)) << letter;
        }
    }

    // What a whole Apply leaves: its sequence shown, every value, every icon, Explorer ended.
    void ExpectAppliedInFull() {
        EXPECT_EQ(recorded, ApplySequence());
        ExpectEveryValueWritten();
        EXPECT_TRUE(IconFolderHoldsTheArchivedIcons());
        EXPECT_EQ(system->ExplorerExitCodeWithin(10000), std::optional<DWORD>(0));
    }

    // An Apply before the action under test, with a new stand-in Explorer and a clean record
    // after it.
    void ApplyFirst() {
        OnApplyClicked();
        ASSERT_EQ(system->ExplorerExitCodeWithin(10000), std::optional<DWORD>(0));
        system->StartExplorer();
        recorded.clear();
    }

    ScratchFolder scratch;
    // The user's temporary folder for the test: what the actions leave there is seen.
    std::string temporary = scratch / "temporary\\";
    ScopedTemporaryFolder inTemporary{WideFromAnsi(temporary)};
    std::unique_ptr<ActionSystem> system;
};

TEST_F(ActionTest, ApplyUnpacksTheIconsWritesTheValuesAndEndsExplorer) {
    OnApplyClicked();
    ExpectAppliedInFull();

    // The archive was a new file in the user's temporary folder, and the background task
    // deleted it.
    const std::vector<std::string> lines = system->RarCommandLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string archive = ArchiveOf(lines[0]);
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    EXPECT_EQ(archive.rfind(temporary, 0), 0u) << archive;
    EXPECT_NE(lines[0].find("\" x -y \"" + archive + "\" \"c:\\Windows\\diskicon\\\""), std::string::npos) << lines[0];
    EXPECT_TRUE(WaitUntil([&] { return !IsFile(archive); })) << "the temporary archive is still there";
    ExpectNoArchiveLeft();
}

TEST_F(ActionTest, ApplyLeavesWhatItDoesNotWriteAlone) {
    // A user's own c:\1.rar, another value beside a default value, another key of DriveIcons.
    ASSERT_TRUE(WriteWholeFile("c:\\1.rar", "the user's own"));
    UniqueKey defaultIcon;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(kDriveIconsKey) + "\\c\\DefaultIcon").c_str(), 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, defaultIcon.put(), nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(defaultIcon.get(), "other", 0, REG_SZ, reinterpret_cast<const BYTE*>("kept"), 5);
    RegSetValueExA(defaultIcon.get(), "", 0, REG_SZ, reinterpret_cast<const BYTE*>("old"), 4);
    UniqueKey sibling;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(kDriveIconsKey) + "\\1").c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, sibling.put(), nullptr),
              ERROR_SUCCESS);

    OnApplyClicked();
    ExpectEveryValueWritten();  // the old default value replaced
    EXPECT_EQ(ReadWholeFile("c:\\1.rar"), std::optional<std::string>("the user's own"));
    char kept[16] = {};
    DWORD size = sizeof(kept);
    EXPECT_EQ(RegQueryValueExA(defaultIcon.get(), "other", nullptr, nullptr, reinterpret_cast<BYTE*>(kept), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(kept, "kept");
    UniqueKey stillThere;
    EXPECT_EQ(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(kDriveIconsKey) + "\\1").c_str(), 0, KEY_READ, stillThere.put()),
        ERROR_SUCCESS);
    DeleteFileA("c:\\1.rar");
}

TEST_F(ActionTest, ApplyTwiceDoesEverythingAgainWithANewArchive) {
    ApplyFirst();
    OnApplyClicked();
    ExpectAppliedInFull();
    const std::vector<std::string> lines = system->RarCommandLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(ArchiveOf(lines[0]), ArchiveOf(lines[1]));
    ExpectNoArchiveLeft();
}

// A deletion task left over from an earlier Apply may run at any moment of the next one. Here it
// runs at the worst: after the next Apply has written its archive and before rar.exe reads it.
// It must find nothing of that Apply's to delete.
TEST_F(ActionTest, ALateArchiveDeletionLeavesTheNextApplysArchiveAlone) {
    // The earlier Apply, clicked while the icons could not be unpacked, handed its archive over.
    ASSERT_TRUE(WriteWholeFile("c:\\Windows\\diskicon", "in the way"));
    OnApplyClicked();
    ASSERT_EQ(recorded.back(), Text(L"图标解压失败，未作修改!"));
    ASSERT_TRUE(DeleteFileA("c:\\Windows\\diskicon"));

    recorded.clear();
    onPause = [](int milliseconds) {
        if (milliseconds == 1000) {
            DeleteArchiveFile();
        }
    };
    OnApplyClicked();
    ExpectAppliedInFull();
    ExpectNoArchiveLeft();
}

TEST_F(ActionTest, RestoreDeletesTheValuesAndTheFolderAndKeepsTheKeys) {
    ApplyFirst();
    UniqueKey defaultIcon;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, (std::string(kDriveIconsKey) + "\\q\\DefaultIcon").c_str(), 0,
                            KEY_ALL_ACCESS, defaultIcon.put()),
              ERROR_SUCCESS);
    RegSetValueExA(defaultIcon.get(), "other", 0, REG_SZ, reinterpret_cast<const BYTE*>("kept"), 5);

    OnRestoreClicked();
    EXPECT_EQ(recorded, RestoreSequence());
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        EXPECT_FALSE(DefaultIconValue(std::string(1, letter))) << letter;
        EXPECT_TRUE(DefaultIconKeyExists(std::string(1, letter))) << letter;
    }
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(defaultIcon.get(), "other", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_TRUE(WaitUntil([] { return !IconFolderExists(); })) << "the icon folder is still there";
    EXPECT_EQ(system->ExplorerExitCodeWithin(10000), std::optional<DWORD>(0));
}

// Without an earlier Apply, and right after another Restore, every deletion finds nothing to
// delete: that counts as done, and Explorer is ended all the same.
TEST_F(ActionTest, RestoreWithNothingToDeleteRunsAllTheSame) {
    for (int run = 0; run < 2; ++run) {
        recorded.clear();
        OnRestoreClicked();
        EXPECT_EQ(recorded, RestoreSequence()) << "run " << run;
        EXPECT_EQ(system->ExplorerExitCodeWithin(10000), std::optional<DWORD>(0)) << "run " << run;
        system->StartExplorer();
    }
    EXPECT_FALSE(DefaultIconKeyExists("a")) << "Restore made a key";
}

// A registry tool whose writes and deletions fail for some letters, as they would without the
// right to change those keys.
class RefusingTool : public RegistryKeyTool {
  public:
    explicit RefusingTool(std::set<std::string> refused) : refused_(std::move(refused)) {}
    bool WriteText(const std::string& keyPath, const std::string& valueName, const std::string& text) override {
        return Refuses(keyPath) ? false : RegistryKeyTool::WriteText(keyPath, valueName, text);
    }
    bool DeleteValue(const std::string& keyPath, const std::string& valueName) override {
        return Refuses(keyPath) ? false : RegistryKeyTool::DeleteValue(keyPath, valueName);
    }

  private:
    bool Refuses(const std::string& keyPath) const {
        return refused_.contains(
            keyPath.substr(std::string("HKEY_LOCAL_MACHINE\\").size() + std::string(kDriveIconsKey).size() + 1, 1));
    }
    std::set<std::string> refused_;
};

// An item that failed says so; since the next item's text replaces that at once, a run with
// failures ends by telling how many, and that text stays. Explorer is ended all the same.
TEST_F(ActionTest, AnItemSaysDoneOnlyWhenItsStepWorked) {
    ApplyFirst();
    RegistryKeyTool* real = registryKeyTool;
    RefusingTool refusing({"g", "x"});
    registryKeyTool = &refusing;

    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kDriveIconsKey) + "\\x\\DefaultIcon").c_str());
    OnApplyClicked();
    EXPECT_EQ(recorded, ApplySequence({7, 24}));
    EXPECT_FALSE(DefaultIconValue("x")) << "a refused write was made";
    EXPECT_EQ(system->ExplorerExitCodeWithin(10000), std::optional<DWORD>(0));

    recorded.clear();
    system->StartExplorer();
    OnRestoreClicked();
    // g's value stays and x's was never there: only g failed.
    EXPECT_EQ(recorded, RestoreSequence({7}));
    EXPECT_TRUE(DefaultIconValue("g"));
    EXPECT_EQ(system->ExplorerExitCodeWithin(10000), std::optional<DWORD>(0));
    registryKeyTool = real;
}

TEST_F(ActionTest, WithoutRarApplyChangesNothingAndSaysWhy) {
    Prepare(false);
    OnApplyClicked();
    EXPECT_EQ(recorded, (std::vector<Shown>{Text(L"图标变身准备中···"), Pause(1000), Bar(6), Pause(2000),
                                            Text(L"未找到 WinRAR 的 rar.exe，图标未能解压，未作修改!")}));
    EXPECT_FALSE(DefaultIconKeyExists("a"));
    EXPECT_FALSE(IconFolderExists());
    EXPECT_FALSE(system->ExplorerExitCodeWithin(1500)) << "Explorer was ended";
    ExpectNoArchiveLeft();
}

TEST_F(ActionTest, WhenTheIconsCannotBeUnpackedApplyChangesNothingAndSaysWhy) {
    // A file where the icon folder belongs: rar.exe cannot make the folder.
    ASSERT_TRUE(WriteWholeFile("c:\\Windows\\diskicon", "in the way"));
    OnApplyClicked();
    EXPECT_EQ(recorded, (std::vector<Shown>{Text(L"图标变身准备中···"), Pause(1000), Bar(6), Pause(2000),
                                            Text(L"图标解压失败，未作修改!")}));
    EXPECT_FALSE(DefaultIconKeyExists("a"));
    EXPECT_FALSE(system->ExplorerExitCodeWithin(1500)) << "Explorer was ended";
    const std::vector<std::string> lines = system->RarCommandLines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectNoArchiveLeft();
    DeleteFileA("c:\\Windows\\diskicon");
}

// Holds the icon folder deletion until the test lets it go.
HANDLE deletionMayRun = nullptr;

void HoldIconFolderDeletion(BackgroundTask task) {
    if (task == BackgroundTask::IconFolderDeletion) {
        WaitForSingleObject(deletionMayRun, 30000);
    }
}

// An Apply right after a Restore unpacks only once the Restore's folder deletion has ended: a
// late deletion would take the new icons away.
TEST_F(ActionTest, ApplyWaitsForAFolderDeletionStillRunning) {
    // Enough files that deleting them outlasts the unpacking.
    ASSERT_TRUE(MakeFolders("c:\\Windows\\diskicon\\"));
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(WriteWholeFile("c:\\Windows\\diskicon\\old" + std::to_string(i) + ".tmp", "x"));
    }
    // The deletion is held until Apply is about to wait for it, so that it surely runs then.
    const UniqueKernelHandle mayRun(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    deletionMayRun = mayRun.get();
    SetBackgroundTaskHookForTesting(HoldIconFolderDeletion);
    OnRestoreClicked();
    ASSERT_EQ(system->ExplorerExitCodeWithin(10000), std::optional<DWORD>(0));
    system->StartExplorer();
    recorded.clear();
    bool checked = false;
    onPause = [&](int milliseconds) {
        if (milliseconds == 1000) {  // right before the wait
            EXPECT_TRUE(IsFile("c:\\Windows\\diskicon\\old0.tmp")) << "the deletion ran before Apply";
            SetEvent(mayRun.get());
        } else if (milliseconds == 2000) {  // right after the unpacking
            checked = true;
            EXPECT_FALSE(IsFile("c:\\Windows\\diskicon\\old2999.tmp")) << "unpacked while the deletion ran";
            EXPECT_TRUE(IconFolderHoldsTheArchivedIcons());
        }
    };
    OnApplyClicked();
    EXPECT_TRUE(checked);
    EXPECT_EQ(recorded, ApplySequence());
    EXPECT_TRUE(IconFolderHoldsTheArchivedIcons()) << "the icons were deleted after the unpacking";
}

}  // namespace
