#include "runtime/run_program.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/unique_handle.h"
#include "test_files.h"

namespace {

using namespace std::chrono_literals;

class RunProgramTest : public testing::Test {
  protected:
    // The probe's command line; its folder has a blank, so the program path must be quoted.
    // With `go`, the probe also waits for that named event before it reports and ends.
    std::string ProbeLine(int delayMs, const std::string& go = "") const {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string&&.
        std::string line = "\"";
        line += ProgramFolder() + "child_probe.exe\" \"" + Report() + "\" " + std::to_string(delayMs);
        if (!go.empty()) {
            line += " " + go;
        }
        return line;
    }
    std::string Report() const { return scratch / "report of the child.txt"; }

    std::vector<std::string> ReportLines() const {
        std::vector<std::string> lines;
        std::optional<std::string> report = ReadWholeFile(Report());
        for (std::size_t start = 0; report && start < report->size();) {
            std::size_t end = report->find('\n', start);
            lines.push_back(report->substr(start, end - start));
            start = end == std::string::npos ? report->size() : end + 1;
        }
        return lines;
    }

    ScratchFolder scratch;
};

TEST_F(RunProgramTest, WaitsUntilTheProgramHasEnded) {
    const std::string line = ProbeLine(1200);
    bool started = false;
    std::int64_t ms = MillisecondsWithin(60s, "RunProgram", [&] { started = RunProgram(line, true, kShowHidden); });
    EXPECT_TRUE(started);
    EXPECT_GE(ms, 1100);
    // The child writes its report just before it ends: it is there the moment the call returns.
    std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], line);
    EXPECT_EQ(lines[1], std::to_string(STARTF_USESHOWWINDOW) + " " + std::to_string(SW_HIDE));
}

TEST_F(RunProgramTest, TheChildInheritsTheCurrentDirectory) {
    ScopedCurrentDirectory inScratch(scratch.Path());
    bool started = false;
    MillisecondsWithin(60s, "RunProgram", [&] { started = RunProgram(ProbeLine(0), true, kShowHidden); });
    ASSERT_TRUE(started);
    std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 3u);
    // GetCurrentDirectory gives the folder without its trailing backslash.
    EXPECT_EQ(lines[2] + "\\", scratch.Path());
}

TEST_F(RunProgramTest, WithoutWaitingReturnsWhileTheProgramRuns) {
    // The child cannot end before the test lets it: a call that waited for it would not return.
    const std::string goName = "DriveIconsTests.ChildGo." + std::to_string(GetCurrentProcessId());
    const UniqueKernelHandle go(CreateEventA(nullptr, TRUE, FALSE, goName.c_str()));
    ASSERT_TRUE(go);
    bool started = false;
    MillisecondsWithin(30s, "RunProgram", [&] { started = RunProgram(ProbeLine(0, goName), false, 1); });
    EXPECT_TRUE(started);
    EXPECT_FALSE(IsFile(Report()));
    // Let go, the child still runs to its end on its own.
    SetEvent(go.get());
    for (int i = 0; i < 300 && !IsFile(Report()); ++i) {
        Sleep(100);
    }
    EXPECT_TRUE(IsFile(Report()));
}

TEST_F(RunProgramTest, ReturnsFalseAtOnceWhenNothingCanStart) {
    // The RAR tool's line when no rar.exe was found begins with an empty pair of quotes.
    const std::vector<std::string> lines = {
        "\"\" x -y \"c:\\1.rar\" \"c:\\Windows\\diskicon\\\"",
        "\"" + scratch.Path() + "no such program.exe\" x",
        "",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        bool started = true;
        std::int64_t ms = MillisecondsWithin(60s, "RunProgram", [&] { started = RunProgram(line, true, kShowHidden); });
        EXPECT_FALSE(started);
        EXPECT_LT(ms, 2000);
    }
}

}  // namespace
