// A folder the user typed, read as wide text, as the wizard keeps it: as it
// is, as the system's short name, or refused, on the real file system.

#include "WideFolderWin.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "TextApiWin.h"

namespace {

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH] = {};
    EXPECT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    return temp;
}

TEST(WideFolder, KeepsAFolderThatCodePage936HoldsAsItIs)
{
    const TNameCheck check = CheckWideFolder(L"C:\\Kestrum\\\u6d1b\u5179");
    EXPECT_EQ(check.Text, "C:\\Kestrum\\洛兹");
    EXPECT_EQ(check.Error, std::nullopt);
}

// "ñ" is no character of code page 936.
TEST(WideFolder, TakesTheShortNameOfAFolderThatIsThere)
{
    const std::wstring folder = TempFolder() + L"Espa\u00f1a-wizard";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    const TNameCheck check = CheckWideFolder(folder);
    wchar_t shortName[MAX_PATH] = {};
    const DWORD shortLength = GetShortPathNameW(folder.c_str(), shortName, MAX_PATH);
    RemoveDirectoryW(folder.c_str());
    ASSERT_NE(shortLength, 0u) << "no short name";
    EXPECT_EQ(check.Error, std::nullopt);
    EXPECT_EQ(check.Text, To936(shortName));
    EXPECT_EQ(check.Text.find('?'), std::string::npos) << check.Text;
}

TEST(WideFolder, RefusesAFolderWithoutAShortName)
{
    const TNameCheck check = CheckWideFolder(L"C:\\Espa\u00f1a-nowhere\\Lexmeter");
    EXPECT_EQ(check.Error, "路径名称中有安装程序不能使用的字符。\r\n\r\n请选择只含中文、英文字母和数字的路径。");
    EXPECT_EQ(check.Text, "C:\\Espa?a-nowhere\\Lexmeter");
}

} // namespace
