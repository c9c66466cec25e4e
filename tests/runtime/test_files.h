#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/unique_handle.h"
#include "test_file_ops.h"

// Scratch folders, bounded calls and scoped process state for tests that use the real system.

// A folder of the running test's own under the temporary folder, made empty before the test and
// removed with everything in it afterwards. Its path ends in a backslash.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + relative; }

  private:
    std::string path_;
};

// Runs `call` on a thread of its own, waits for it at most `limit` and gives the milliseconds
// it took. A call that does not return in time fails the test and ends the test program at
// once: the call may still be using the test's locals, and a hung child must not hold the run.
std::int64_t MillisecondsWithin(std::chrono::milliseconds limit, const char* what, std::function<void()> call);

// A child process that the test starts and owns. One that still runs when its owner goes is
// ended with exit code 1 and waited for, so that no test leaves a program behind in the prefix.
class ChildProcess {
  public:
    // Starts `commandLine` (the program's path, quoted, then its arguments) through the A or the
    // W function. Started() is false when the system refuses.
    explicit ChildProcess(std::string commandLine);
    explicit ChildProcess(std::wstring commandLine);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False when the system refused to start it, and after End().
    [[nodiscard]] bool Started() const { return static_cast<bool>(process_); }
    [[nodiscard]] HANDLE Handle() const { return process_.get(); }
    [[nodiscard]] DWORD Id() const { return id_; }

    // The exit code once the process has ended within `limitMs`; nothing while it runs on, when
    // it never started, or after End().
    [[nodiscard]] std::optional<DWORD> ExitCodeWithin(DWORD limitMs) const;
    // Terminates the process with `exitCode` if it still runs, waits at most `limitMs` for the
    // system to let it go and then lets the handle go too. True once it has ended, and for one
    // that never started or was ended before.
    bool End(DWORD exitCode, DWORD limitMs = 10000);

  private:
    void Take(const PROCESS_INFORMATION& started);

    UniqueKernelHandle process_;
    DWORD id_ = 0;
};

// Text in the ANSI code page as UTF-16, for the W functions.
[[nodiscard]] std::wstring WideFromAnsi(const std::string& ansi);

// Sets an environment variable of this process for one scope; the old state comes back after.
class ScopedEnvironmentVariable {
  public:
    ScopedEnvironmentVariable(std::string name, const std::string& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// Makes `folder` (ending in a backslash) this process's temporary folder for one scope. Wide,
// unlike ScopedEnvironmentVariable: the folder's name may be one the ANSI code page cannot spell.
class ScopedTemporaryFolder {
  public:
    explicit ScopedTemporaryFolder(const std::wstring& folder);
    ~ScopedTemporaryFolder();
    ScopedTemporaryFolder(const ScopedTemporaryFolder&) = delete;
    ScopedTemporaryFolder& operator=(const ScopedTemporaryFolder&) = delete;

  private:
    std::optional<std::wstring> old_;
};

// Makes `folder` the current directory for one scope.
class ScopedCurrentDirectory {
  public:
    explicit ScopedCurrentDirectory(const std::string& folder);
    ~ScopedCurrentDirectory();
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

  private:
    std::string old_;
};
