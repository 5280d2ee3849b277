// Tests of the window table and the memory list box.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Window.h"

namespace {

LRESULT Send(HWND h, UINT msg, WPARAM w = 0, const char* text = nullptr) {
    return SendMessage(h, msg, w, reinterpret_cast<LPARAM>(text));
}

std::vector<std::string> Lines(const CMemoryListBox& box) {
    std::vector<std::string> out;
    for (const CString& s : box.Lines()) out.push_back(s.str());
    return out;
}

TEST(WindowTable, ListBoxAnswersListBoxMessages) {
    CMemoryListBox box;
    HWND h = box.GetSafeHwnd();
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(Send(h, LB_ADDSTRING, 0, "second"), 0);
    EXPECT_EQ(Send(h, LB_ADDSTRING, 0, "fourth"), 1);
    EXPECT_EQ(Send(h, LB_INSERTSTRING, 0, "first"), 0);
    EXPECT_EQ(Send(h, LB_INSERTSTRING, 2, "third"), 2);
    EXPECT_EQ(Send(h, LB_INSERTSTRING, static_cast<WPARAM>(-1), "fifth"), 4);  // -1: at the end
    EXPECT_EQ(Lines(box), (std::vector<std::string>{"first", "second", "third", "fourth", "fifth"}));
    EXPECT_EQ(Send(h, LB_GETCOUNT), 5);

    EXPECT_EQ(Send(h, LB_GETTEXTLEN, 2), 5);
    char buf[32] = {};
    EXPECT_EQ(SendMessage(h, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buf)), 5);
    EXPECT_STREQ(buf, "third");
    EXPECT_EQ(SendMessage(h, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(buf)), LB_ERR);
    EXPECT_EQ(Send(h, LB_GETTEXTLEN, 9), LB_ERR);

    EXPECT_EQ(Send(h, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(h, LB_SETCURSEL, 4), 4);
    EXPECT_EQ(Send(h, LB_GETCURSEL), 4);
    EXPECT_EQ(Send(h, LB_DELETESTRING, 4), 4);  // the selected one: no selection is left
    EXPECT_EQ(Send(h, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(h, LB_DELETESTRING, 7), LB_ERR);
    EXPECT_EQ(Send(h, LB_SETCURSEL, 7), LB_ERR);

    EXPECT_EQ(Send(h, LB_SETHORIZONTALEXTENT, 250), 0);
    EXPECT_EQ(Send(h, LB_GETHORIZONTALEXTENT), 250);
    EXPECT_GT(GetTextWidth(h, "wide text"), GetTextWidth(h, "w"));

    EXPECT_EQ(Send(h, LB_RESETCONTENT), 0);
    EXPECT_EQ(Send(h, LB_GETCOUNT), 0);
}

TEST(WindowTable, HandlesEndWithTheirWindow) {
    HWND h;
    {
        CMemoryListBox box;
        h = box.GetSafeHwnd();
        EXPECT_TRUE(IsLocalWindowHandle(h));
        EXPECT_EQ(WindowHandleFromNumber(WindowHandleToNumber(h)), h);
    }
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(Send(h, LB_ADDSTRING, 0, "lost"), 0);  // nobody answers
    EXPECT_EQ(Send(nullptr, LB_GETCOUNT), 0);
    CMemoryListBox other;
    EXPECT_NE(other.GetSafeHwnd(), h);
}

TEST(WindowTable, MessagesFromManyThreadsAllArrive) {
    CMemoryListBox box;
    HWND h = box.GetSafeHwnd();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([h, t] {
            for (int i = 0; i < 250; ++i) {
                CString line;
                line.Format("thread %d line %d", t, i);
                SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.GetString()));
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Send(h, LB_GETCOUNT), 2000);
}

TEST(WindowTable, HandlesOfOtherProcessesGoToTheForeignHook) {
    std::vector<UINT> seen;
    SetForeignWindowHandler([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
        seen.push_back(msg);
        return 77;
    });
    // A handle number whose process part is not ours.
    HWND foreign = WindowHandleFromNumber((1LL << 40) | 5);
    EXPECT_FALSE(IsLocalWindowHandle(foreign));
    EXPECT_EQ(Send(foreign, LB_ADDSTRING, 0, "x"), 77);
    EXPECT_EQ(GetTextWidth(foreign, "abc"), 77);
    CMemoryListBox box;
    Send(box.GetSafeHwnd(), LB_ADDSTRING, 0, "local");
    SetForeignWindowHandler(nullptr);
    EXPECT_EQ(seen, (std::vector<UINT>{LB_ADDSTRING, WM_TVLO_TEXTWIDTH}));
    EXPECT_EQ(Send(foreign, LB_GETCOUNT), 0);
}

}  // namespace
