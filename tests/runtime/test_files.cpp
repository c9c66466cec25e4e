/*
 * Fixtures shared by the tests. ScratchFolder gives each test an emptied folder under the
 * temporary folder, named by suite, test and process id, and removes it again. MillisecondsWithin
 * times a call on a detached thread and ends the whole test program if the call overruns.
 * ChildProcess starts a program and owns its process handle. The scoped classes set an environment
 * variable, TMP or the current directory and put back the earlier state when they go.
 */
#include "test_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "runtime/unique_handle.h"

ScratchFolder::ScratchFolder() {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof(temp), temp);
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test, such as in a global, there is no test info and the fixed name is
    // used.
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
    for (char& c : name) {
        if (c == '/') {
            c = '_';  // parameterised tests have slashes in their names
        }
    }
    path_ =
        WithTrailingBackslash(temp) + "DriveIconsTests\\" + name + "." + std::to_string(GetCurrentProcessId()) + "\\";
    // Removed first, so that leftovers of an earlier run with the same process id cannot show.
    RemoveTree(path_);
    EXPECT_TRUE(MakeFolders(path_)) << path_;
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

std::int64_t MillisecondsWithin(std::chrono::milliseconds limit, const char* what, std::function<void()> call) {
    // The promise is shared with the detached thread, so it lives as long as the thread needs it.
    auto returned = std::make_shared<std::promise<void>>();
    std::future<void> done = returned->get_future();
    auto start = std::chrono::steady_clock::now();
    std::thread([returned, call = std::move(call)] {
        call();
        returned->set_value();
    }).detach();
    // A hung call on a detached thread cannot be stopped, so the whole program ends with code 3;
    // stdout is flushed first so that the failure is seen.
    if (done.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not return within " << limit.count() << " ms";
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

// CreateProcessW may write into the command line: each constructor takes a copy of its own.
ChildProcess::ChildProcess(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    // Null environment and directory: the child inherits the test program's environment and
    // current directory. If the start fails, nothing is taken and End returns true at once.
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        Take(started);
    }
}

ChildProcess::ChildProcess(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        Take(started);
    }
}

// Only the process is waited on: its first thread's handle goes at once.
void ChildProcess::Take(const PROCESS_INFORMATION& started) {
    CloseHandle(started.hThread);
    process_.reset(started.hProcess);
    id_ = started.dwProcessId;
}

ChildProcess::~ChildProcess() {
    // A child still running when the object goes is ended with exit code 1, using End's default
    // wait.
    End(1);
}

std::optional<DWORD> ChildProcess::ExitCodeWithin(DWORD limitMs) const {
    // Nullopt both when there is no process and when it has not ended within limitMs; a limit of 0
    // only polls.
    if (!process_ || WaitForSingleObject(process_.get(), limitMs) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

bool ChildProcess::End(DWORD exitCode, DWORD limitMs) {
    if (!process_) {
        return true;
    }
    // Only a running process is terminated, so a child that ended on its own keeps its own exit
    // code.
    if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.get(), exitCode);
    }
    // Reports whether the process ended within limitMs; the handle is released either way.
    const bool ended = WaitForSingleObject(process_.get(), limitMs) == WAIT_OBJECT_0;
    // An open handle keeps the ended process's object alive; what looks for the process by name
    // after this must not be able to find it.
    process_.reset();
    return ended;
}

std::wstring WideFromAnsi(const std::string& ansi) {
    // The first call only measures, the second converts; empty input gives a length of 0 and an
    // empty string.
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(), length);
    return wide;
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name)) {
    DWORD size = GetEnvironmentVariableA(name_.c_str(), nullptr, 0);
    // A size of 0 means the variable is not set; old_ then stays empty and the destructor removes
    // the variable.
    if (size != 0) {
        std::vector<char> old(size);
        DWORD length = GetEnvironmentVariableA(name_.c_str(), old.data(), size);
        old_ = std::string(old.data(), length);
    }
    SetEnvironmentVariableA(name_.c_str(), value.c_str());
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    // A null value deletes the variable, so one that was unset before is unset again.
    SetEnvironmentVariableA(name_.c_str(), old_ ? old_->c_str() : nullptr);
}

ScopedTemporaryFolder::ScopedTemporaryFolder(const std::wstring& folder) {
    std::vector<wchar_t> old(32768);
    DWORD length = GetEnvironmentVariableW(L"TMP", old.data(), static_cast<DWORD>(old.size()));
    // An unset TMP leaves old_ empty, so the destructor deletes TMP rather than setting it.
    if (length != 0) {
        old_ = std::wstring(old.data(), length);
    }
    SetEnvironmentVariableW(L"TMP", folder.c_str());
}

ScopedTemporaryFolder::~ScopedTemporaryFolder() {
    SetEnvironmentVariableW(L"TMP", old_ ? old_->c_str() : nullptr);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& folder) {
    std::vector<char> old(32768);
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(old.size()), old.data());
    old_.assign(old.data(), length);
    // A failed change is recorded as a test failure, and the destructor still sets the saved
    // directory back.
    EXPECT_TRUE(SetCurrentDirectoryA(folder.c_str())) << folder;
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    SetCurrentDirectoryA(old_.c_str());
}
