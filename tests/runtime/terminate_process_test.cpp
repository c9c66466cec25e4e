#include "runtime/terminate_process.h"

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/unique_handle.h"
#include "test_files.h"

namespace {

TEST(ChooseProcessToEndTest, TheFirstOfTheNameInTheCallersOwnSession) {
    constexpr DWORD kOwn = 1;
    constexpr DWORD kOther = 2;
    struct Case {
        const char* what;
        std::vector<ProcessEntry> snapshot;
        std::string name;
        std::optional<DWORD> chosen;
    };
    const std::vector<Case> cases = {
        {"mixed case in the snapshot", {{4, "System", kOwn}, {64, "Explorer.EXE", kOwn}}, "explorer.exe", 64},
        {"mixed case in the name", {{64, "explorer.exe", kOwn}}, "EXPLORER.EXE", 64},
        {"two of the name: the first in snapshot order",
         {{90, "EXPLORER.EXE", kOwn}, {64, "explorer.exe", kOwn}},
         "explorer.exe",
         90},
        {"another session's first", {{64, "explorer.exe", kOther}, {90, "explorer.exe", kOwn}}, "explorer.exe", 90},
        {"a session that cannot be read", {{64, "explorer.exe", {}}, {90, "explorer.exe", kOwn}}, "explorer.exe", 90},
        {"only other sessions'", {{64, "explorer.exe", kOther}, {90, "explorer.exe", {}}}, "explorer.exe", {}},
        {"only near misses",
         {{64, "explorer.exe ", kOwn}, {65, "xplorer.exe", kOwn}, {66, "C:\\windows\\explorer.exe", kOwn}},
         "explorer.exe",
         {}},
        {"an empty snapshot", {}, "explorer.exe", {}},
        // C1 41 is one character in code page 936, its second byte the letter "A".
        {"a double-byte character as it is", {{70, "\xC1\x41PROBE.EXE", kOwn}}, "\xC1\x41probe.exe", 70},
        {"a double-byte character's second byte lowered", {{70, "\xC1\x41PROBE.EXE", kOwn}}, "\xC1\x61probe.exe", {}},
        // A program being started may be listed without a name for a moment.
        {"the empty name", {{0, "", kOwn}, {70, "", kOwn}}, "", {}},
        {"a lone lead byte", {{70, "", kOwn}}, "\xC1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseProcessToEnd(c.snapshot, c.name, kOwn), c.chosen);
    }
}

// Each test ends processes of a name of its own: every test program in the prefix sees them.
class TerminateProcessByNameTest : public testing::Test {
  protected:
    // "TermProbe_<this process's id>.EXE", in the case given.
    static std::string Name(const std::string& stem, const std::string& extension) {
        return stem + "_" + std::to_string(GetCurrentProcessId()) + extension;
    }

    // A copy of child_probe, started to wait a minute before it writes its report and ends.
    ChildProcess& Start(const std::string& fileName) {
        const std::string program = scratch / fileName;
        EXPECT_TRUE(IsFile(program) || CopyFileA((ProgramFolder() + "child_probe.exe").c_str(), program.c_str(), TRUE));
        const std::string report = scratch / ("report " + std::to_string(children.size()) + ".txt");
        children.push_back(std::make_unique<ChildProcess>("\"" + program + "\" \"" + report + "\" 60000"));
        EXPECT_TRUE(children.back()->Started()) << fileName;
        return *children.back();
    }

    // Exit code 3, which an ending by name never gives, for the children that are still running.
    void TearDown() override {
        for (const auto& child : children) {
            child->End(3);
        }
    }

    // The process ids of the snapshot, in its order.
    static std::vector<DWORD> SnapshotOrder() {
        std::vector<DWORD> ids;
        UniqueKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
            ids.push_back(entry.th32ProcessID);
        }
        return ids;
    }

    ScratchFolder scratch;
    std::vector<std::unique_ptr<ChildProcess>> children;
};

TEST_F(TerminateProcessByNameTest, EndsTheProcessWithExitCodeZeroWhateverTheCase) {
    ChildProcess& child = Start(Name("TermProbe", ".EXE"));
    ASSERT_TRUE(child.Started());

    EXPECT_TRUE(TerminateProcessByName(Name("termprobe", ".exe")));
    ASSERT_TRUE(child.ExitCodeWithin(10000));
    EXPECT_EQ(child.ExitCodeWithin(0), 0u);
    EXPECT_FALSE(IsFile(scratch / "report 0.txt")) << "the child ran to its end instead";

    EXPECT_FALSE(TerminateProcessByName(Name("termprobe", ".exe")));
    EXPECT_FALSE(TerminateProcessByName(""));
}

TEST_F(TerminateProcessByNameTest, EndsOnlyTheFirstOfTwoInSnapshotOrder) {
    const std::string name = Name("TermProbe", ".EXE");
    ChildProcess& one = Start(name);
    ChildProcess& other = Start(name);
    ASSERT_TRUE(one.Started() && other.Started());
    // Process ids are reused, so start order says nothing: the snapshot's own order counts.
    std::vector<DWORD> order = SnapshotOrder();
    auto oneAt = std::find(order.begin(), order.end(), one.Id());
    auto otherAt = std::find(order.begin(), order.end(), other.Id());
    ASSERT_TRUE(oneAt != order.end() && otherAt != order.end());
    ChildProcess& first = oneAt < otherAt ? one : other;
    ChildProcess& second = oneAt < otherAt ? other : one;

    EXPECT_TRUE(TerminateProcessByName(Name("TERMPROBE", ".exe")));
    ASSERT_TRUE(first.ExitCodeWithin(10000));
    EXPECT_EQ(first.ExitCodeWithin(0), 0u);
    EXPECT_FALSE(second.ExitCodeWithin(1000));

    EXPECT_TRUE(TerminateProcessByName(name));
    ASSERT_TRUE(second.ExitCodeWithin(10000));
    EXPECT_EQ(second.ExitCodeWithin(0), 0u);
}

}  // namespace
