#include "runtime/threads.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "runtime/unique_handle.h"
#include "test_files.h"

namespace {

using namespace std::chrono_literals;

// A routine gets no argument: it talks to the test through these.
UniqueKernelHandle go;
UniqueKernelHandle ran;
std::atomic<DWORD> ranOnThread{0};

void WaitThenReport() {
    WaitForSingleObject(go.get(), 30000);
    ranOnThread = GetCurrentThreadId();
    SetEvent(ran.get());
}

TEST(StartThreadTest, RunsTheRoutineOnAThreadOfItsOwnWithoutWaitingForIt) {
    go.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ran.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(go && ran);

    // The routine blocks until it is let go: a call that waited for it would never return.
    DWORD caller = 0;
    bool started = false;
    MillisecondsWithin(10s, "StartThread", [&] {
        caller = GetCurrentThreadId();
        started = StartThread(WaitThenReport);
    });
    ASSERT_TRUE(started);
    EXPECT_EQ(WaitForSingleObject(ran.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

    SetEvent(go.get());
    ASSERT_EQ(WaitForSingleObject(ran.get(), 10000), WAIT_OBJECT_0);
    EXPECT_NE(ranOnThread.load(), 0u);
    EXPECT_NE(ranOnThread.load(), caller);
    EXPECT_NE(ranOnThread.load(), GetCurrentThreadId());
}

TEST(StartThreadTest, FalseWithoutARoutine) {
    EXPECT_FALSE(StartThread(nullptr));
}

TEST(SleepMsTest, PausesForTheTimeGivenAndNotAtAllForLess) {
    EXPECT_GE(MillisecondsWithin(10s, "SleepMs(300)", [] { SleepMs(300); }), 280);
    // As a DWORD, -1 would be INFINITE.
    EXPECT_LT(MillisecondsWithin(10s, "SleepMs(-1)", [] { SleepMs(-1); }), 200);
    EXPECT_LT(MillisecondsWithin(10s, "SleepMs(0)", [] { SleepMs(0); }), 200);
}

}  // namespace
