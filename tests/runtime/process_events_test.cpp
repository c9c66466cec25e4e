#include "runtime/process_events.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "test_window.h"

namespace {

constexpr UINT kFirst = WM_APP + 1;
constexpr UINT kSecond = WM_APP + 2;
constexpr UINT kPostsSecond = WM_APP + 3;

// A message-only window of the test that writes down every message of its own that it gets.
class ProcessEventsTest : public testing::Test {
  protected:
    void SetUp() override {
        // Nothing left over from an earlier test on this thread.
        DiscardPendingMessages();
        window = CreateTestWindow(L"ProcessEventsTest", Proc);
        ASSERT_NE(window, nullptr);
        handled.clear();
    }
    void TearDown() override {
        DestroyWindow(window);
        DiscardPendingMessages();
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message >= WM_APP) {
            handled.push_back(message);
            if (message == kPostsSecond) {
                PostMessageW(window, kSecond, 0, 0);
            }
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // The next message of the thread's queue, taken off it; WM_NULL when there is none.
    static MSG Take() {
        MSG msg{};
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            msg.message = WM_NULL;
        }
        return msg;
    }

    static inline std::vector<UINT> handled;
    HWND window = nullptr;
};

TEST_F(ProcessEventsTest, HandlesEveryPendingMessageInOrder) {
    PostMessageW(window, kFirst, 0, 0);
    PostMessageW(window, kSecond, 0, 0);
    PostMessageW(window, kFirst, 0, 0);
    ProcessEvents();
    EXPECT_EQ(handled, (std::vector<UINT>{kFirst, kSecond, kFirst}));
    EXPECT_EQ(Take().message, static_cast<UINT>(WM_NULL));

    // With nothing pending it returns without waiting for anything.
    ProcessEvents();
    EXPECT_EQ(handled.size(), 3u);
}

TEST_F(ProcessEventsTest, HandlesWhatAHandlerPostsInTheSameCall) {
    PostMessageW(window, kPostsSecond, 0, 0);
    ProcessEvents();
    EXPECT_EQ(handled, (std::vector<UINT>{kPostsSecond, kSecond}));
}

TEST_F(ProcessEventsTest, StopsAtAQuitMessageAndLeavesItPending) {
    // A WM_QUIT posted as a message stands in the queue in order: what follows it waits too.
    PostMessageW(window, kFirst, 0, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 7, 0);
    PostMessageW(window, kSecond, 0, 0);
    ProcessEvents();
    EXPECT_EQ(handled, (std::vector<UINT>{kFirst}));
    MSG quit = Take();
    EXPECT_EQ(quit.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(quit.wParam, 7u);
    EXPECT_EQ(Take().message, kSecond);
}

TEST_F(ProcessEventsTest, LeavesTheQuitRequestOfPostQuitMessageForTheLoop) {
    // PostQuitMessage's WM_QUIT comes once the posted messages are gone, also those posted later.
    PostMessageW(window, kFirst, 0, 0);
    PostQuitMessage(3);
    PostMessageW(window, kSecond, 0, 0);
    ProcessEvents();
    EXPECT_EQ(handled, (std::vector<UINT>{kFirst, kSecond}));
    MSG msg;
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
