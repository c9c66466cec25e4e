#include "tools/process_tools.h"

#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/unique_handle.h"
#include "test_files.h"

namespace {

// Each test runs probes under names of its own: tests run side by side in one Wine prefix, and
// all of them see every process in it.
class ProcessToolsTest : public testing::Test {
  protected:
    // "<stem><this process's id><extension>"
    static std::string Unique(const std::string& stem, const std::string& extension) {
        return stem + std::to_string(GetCurrentProcessId()) + extension;
    }

    // Copies the probe into the scratch folder under `fileName`, once.
    bool Place(const std::string& fileName) {
        std::string program = scratch / fileName;
        return IsFile(program) || CopyFileA((ProgramFolder() + "process_probe.exe").c_str(), program.c_str(), TRUE);
    }

    // Starts the probe under `fileName`.
    ChildProcess& Start(const std::string& fileName) {
        EXPECT_TRUE(Place(fileName)) << fileName;
        probes.push_back(std::make_unique<ChildProcess>("\"" + scratch / fileName + "\""));
        EXPECT_TRUE(probes.back()->Started()) << fileName;
        return *probes.back();
    }

    // The probes left running are ended, and waited for, when the test goes.
    void TearDown() override {
        for (const auto& probe : probes) {
            probe->End(0);
        }
    }

    ScratchFolder scratch;
    std::vector<std::unique_ptr<ChildProcess>> probes;
};

TEST_F(ProcessToolsTest, IgnoresTheCaseOfAsciiLettersUnlessAskedNotTo) {
    const std::string reported = Unique("CaseProbe", ".EXE");
    const std::string lower = Unique("caseprobe", ".exe");
    const std::string upper = Unique("CASEPROBE", ".EXE");
    Start(reported);

    EXPECT_TRUE(ProcessExists(reported));
    EXPECT_TRUE(ProcessExists(lower));
    EXPECT_TRUE(ProcessExists(upper));

    std::string name = upper;
    EXPECT_TRUE(ProcessExistsEx(name));
    EXPECT_EQ(name, lower);

    name = lower;
    EXPECT_FALSE(ProcessExistsEx(name, true));
    EXPECT_EQ(name, lower);
    name = upper;
    EXPECT_FALSE(ProcessExistsEx(name, true));
    EXPECT_EQ(name, upper);
    name = reported;
    EXPECT_TRUE(ProcessExistsEx(name, true));
    EXPECT_EQ(name, reported);
}

TEST_F(ProcessToolsTest, LowersTheCallersNameEvenWhenNothingMatches) {
    std::string name = Unique("NoSuchProbe", ".EXE");
    EXPECT_FALSE(ProcessExistsEx(name));
    EXPECT_EQ(name, Unique("nosuchprobe", ".exe"));
}

TEST_F(ProcessToolsTest, MatchesTheWholeExecutableNameOnly) {
    const std::string reported = Unique("CaseProbe", ".EXE");
    Start(reported);
    const std::vector<std::string> nearMisses = {
        scratch / reported,               // with its folder
        Unique("CaseProbe", ""),          // without its extension
        reported + " ",                   // with a trailing blank
        " " + reported,                   // with a leading blank
        Unique("CaseProbe", ".EX"),       // a part of it
        Unique("CaseProbe", ".EXE.exe"),  // more than it
        Unique("CaseProbe", ".*"),        // no wildcards
    };
    for (const std::string& nearMiss : nearMisses) {
        SCOPED_TRACE("\"" + nearMiss + "\"");
        EXPECT_FALSE(ProcessExists(nearMiss));
        std::string name = nearMiss;
        EXPECT_FALSE(ProcessExistsEx(name));
        name = nearMiss;
        EXPECT_FALSE(ProcessExistsEx(name, true));
    }
}

TEST_F(ProcessToolsTest, TheEmptyNameMatchesOnlyAnEmptyName) {
    Start(Unique("CaseProbe", ".EXE"));
    // Wine lists a program that is being started from Linux with an empty name for a moment,
    // and other test programs start all the time: the empty name must fail to match at least
    // once, which it would never do if it matched every name.
    bool existsMissed = false;
    bool extendedMissed = false;
    bool exactMissed = false;
    for (int attempt = 0; attempt < 50 && !(existsMissed && extendedMissed && exactMissed); ++attempt) {
        existsMissed = existsMissed || !ProcessExists("");
        std::string name;
        extendedMissed = extendedMissed || !ProcessExistsEx(name);
        name.clear();
        exactMissed = exactMissed || !ProcessExistsEx(name, true);
        Sleep(50);
    }
    EXPECT_TRUE(existsMissed);
    EXPECT_TRUE(extendedMissed);
    EXPECT_TRUE(exactMissed);
}

TEST_F(ProcessToolsTest, KeepsTheSecondByteOfADoubleByteCharacter) {
    // C1 41 is one character in code page 936, and its second byte is the letter "A". (Under a
    // single-byte code page it is two characters; the names below hold byte for byte either way.)
    const std::string reported = Unique("\xC1\x41Probe", ".exe");
    if (!Place(reported)) {
        GTEST_SKIP() << "Wine cannot make a file of a non-ASCII name here (no Linux locale for its code page)";
    }
    Start(reported);
    std::string exact = reported;
    ASSERT_TRUE(ProcessExistsEx(exact, true)) << "the snapshot does not report the name's ANSI bytes";

    EXPECT_TRUE(ProcessExists(Unique("\xC1\x41PROBE", ".EXE")));
    // Lowering that "A" as well would make another character and a false match.
    EXPECT_FALSE(ProcessExists(Unique("\xC1\x61probe", ".exe")));

    std::string name = Unique("\xC1\x41PROBE", ".EXE");
    EXPECT_TRUE(ProcessExistsEx(name));
    EXPECT_EQ(name, Unique("\xC1\x41probe", ".exe"));
}

TEST_F(ProcessToolsTest, FindsAnyOfSeveralProcessesOfOneNameUntilTheLastHasEnded) {
    const std::string name = Unique("TwinProbe", ".exe");
    ChildProcess& first = Start(name);
    ChildProcess& second = Start(name);
    ChildProcess& third = Start(name);
    EXPECT_TRUE(ProcessExists(name));

    ASSERT_TRUE(first.End(0));
    ASSERT_TRUE(third.End(0));
    EXPECT_TRUE(ProcessExists(name));
    std::string copy = name;
    EXPECT_TRUE(ProcessExistsEx(copy, true));

    ASSERT_TRUE(second.End(0));
    EXPECT_FALSE(ProcessExists(name));
    copy = name;
    EXPECT_FALSE(ProcessExistsEx(copy));
}

TEST(ProcessIdZeroTest, OnlyTheExtendedSearchMatchesIt) {
    std::string idleName;
    bool listed = false;
    std::vector<std::string> otherNames;
    {
        UniqueKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        ASSERT_TRUE(snapshot);
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
            if (entry.th32ProcessID == 0) {
                listed = true;
                idleName = entry.szExeFile;
            } else {
                otherNames.push_back(entry.szExeFile);
            }
        }
    }
    if (!listed) {
        GTEST_SKIP() << "this system's process snapshot lists no process id 0";
    }
    for (const std::string& other : otherNames) {
        ASSERT_NE(_stricmp(other.c_str(), idleName.c_str()), 0) << "another process shares the name " << idleName;
    }
    EXPECT_FALSE(ProcessExists(idleName));
    std::string name = idleName;
    EXPECT_TRUE(ProcessExistsEx(name, true));
}

}  // namespace
