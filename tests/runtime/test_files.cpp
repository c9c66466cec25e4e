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
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
    for (char& c : name) {
        if (c == '/') {
            c = '_';  // parameterised tests have slashes in their names
        }
    }
    path_ =
        WithTrailingBackslash(temp) + "DriveIconsTests\\" + name + "." + std::to_string(GetCurrentProcessId()) + "\\";
    RemoveTree(path_);
    EXPECT_TRUE(MakeFolders(path_)) << path_;
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(path_);
}

std::int64_t MillisecondsWithin(std::chrono::milliseconds limit, const char* what, std::function<void()> call) {
    auto returned = std::make_shared<std::promise<void>>();
    std::future<void> done = returned->get_future();
    auto start = std::chrono::steady_clock::now();
    std::thread([returned, call = std::move(call)] {
        call();
        returned->set_value();
    }).detach();
    if (done.wait_for(limit) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not return within " << limit.count() << " ms";
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name)) {
    DWORD size = GetEnvironmentVariableA(name_.c_str(), nullptr, 0);
    if (size != 0) {
        std::vector<char> old(size);
        DWORD length = GetEnvironmentVariableA(name_.c_str(), old.data(), size);
        old_ = std::string(old.data(), length);
    }
    SetEnvironmentVariableA(name_.c_str(), value.c_str());
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    SetEnvironmentVariableA(name_.c_str(), old_ ? old_->c_str() : nullptr);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& folder) {
    std::vector<char> old(32768);
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(old.size()), old.data());
    old_.assign(old.data(), length);
    EXPECT_TRUE(SetCurrentDirectoryA(folder.c_str())) << folder;
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    SetCurrentDirectoryA(old_.c_str());
}
