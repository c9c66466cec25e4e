#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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
