// What every test run under cmake/wine-run relies on: the Chinese ANSI code
// page, and a display of the size the scenarios' screenshots assume.
#include <windows.h>

#include <gtest/gtest.h>

TEST(WineEnvironment, AnsiCodePageIsChinese)
{
    EXPECT_EQ(GetACP(), 936u);
}

TEST(WineEnvironment, ScreenIs1024By768)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}
