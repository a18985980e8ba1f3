/*
 * Checks that windows made through the 936 helpers are Unicode windows. Text given as code page
 * 936 bytes is stored as wide characters, reads back the same through the wide API, and comes back
 * unchanged through the 936 readers. The fixture destroys the one window each test makes.
 */
#include "WindowTextWin.h"
#include "WindowApiWin.h"

#include <gtest/gtest.h>

#include "TextApiWin.h"

namespace {

class TWideWindows : public testing::Test {
protected:
    void TearDown() override
    {
        if (Window)
            DestroyWindow(Window);
    }

    HWND Window = nullptr;
};

TEST_F(TWideWindows, CaptionsAreUnicodeAndReadBackIn936)
{
    Window = CreateWindow936(0, "STATIC", "认识", 0, 0, 0, 100, 20, nullptr, nullptr, nullptr);
    ASSERT_NE(Window, nullptr);
    EXPECT_TRUE(IsWindowUnicode(Window));
    wchar_t wide[16] = {};
    // Read with the wide call, so the check does not rest on the helpers' own conversion.
    GetWindowTextW(Window, wide, 16);
    EXPECT_STREQ(wide, L"认识");
    EXPECT_EQ(WindowText936(Window), "认识");

    ASSERT_TRUE(SetWindowText936(Window, "继续下一页"));
    GetWindowTextW(Window, wide, 16);
    EXPECT_STREQ(wide, L"继续下一页");
    EXPECT_EQ(WindowText936(Window), "继续下一页");
}

TEST_F(TWideWindows, ListItemsGoInAndComeBackWhole)
{
    Window = CreateWindow936(0, "LISTBOX", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr);
    ASSERT_NE(Window, nullptr);
    const char* const items[] = {"不认识", "Kestrum", "誠"};
    for (const char* item : items)
        ASSERT_GE(SendTextMessage936(Window, LB_ADDSTRING, 0, item), 0);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(ReceiveTextMessage936(Window, LB_GETTEXTLEN, LB_GETTEXT, static_cast<WPARAM>(index)), items[index]);
        wchar_t wide[16] = {};
        SendMessageW(Window, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(wide));
        EXPECT_EQ(wide, WideFrom936(items[index]));
    }
    // Index 7 is past the three items, and the reader gives an empty string there rather than
    // failing.
    EXPECT_EQ(ReceiveTextMessage936(Window, LB_GETTEXTLEN, LB_GETTEXT, 7), "");
}

} // namespace
