// Registry, INI and process start with code page 936 names and texts, for
// real under Wine.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FileApiWin.h"
#include "IniFileWin.h"
#include "ProcessStartWin.h"
#include "RegistryApiWin.h"
#include "SystemNameWin.h"
#include "TextApiWin.h"

namespace {

const char* const TestKey = "Software\\Lexigage tests\\词汇";

TEST(RegistryApiWin, ChineseKeysAndValuesGoThereAndBack)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey936(HKEY_CURRENT_USER, TestKey, KEY_ALL_ACCESS, key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetString936(key, "名称", "1.02版"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetString936(key, "路径", "%ProgramFiles%\\誠", REG_EXPAND_SZ), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, L"foreign", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"\x0141\x00F3"), 6),
              ERROR_SUCCESS);
    const DWORD number = 7;
    EXPECT_EQ(RegSetValueExW(key, L"number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    RegCloseKey(key);

    // Read back by its wide name, as the system holds it.
    wchar_t wide[16] = {};
    DWORD size = sizeof wide;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Lexigage tests\\词汇", L"名称", RRF_RT_REG_SZ, nullptr, wide,
                           &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(wide, L"1.02版");

    ASSERT_EQ(RegOpenKey936(HKEY_CURRENT_USER, TestKey, KEY_READ | KEY_WRITE, key), ERROR_SUCCESS);
    struct TCase {
        const char* Name;
        LONG Result;
        const char* Value;
        DWORD Type;
    };
    const TCase cases[] = {
        {"名称", ERROR_SUCCESS, "1.02版", REG_SZ},
        {"路径", ERROR_SUCCESS, "%ProgramFiles%\\誠", REG_EXPAND_SZ},
        {"foreign", ERROR_NO_UNICODE_TRANSLATION, nullptr, REG_SZ},
        {"number", ERROR_INVALID_DATA, nullptr, REG_DWORD},
        {"无此值", ERROR_FILE_NOT_FOUND, nullptr, REG_NONE},
    };
    for (const TCase& c : cases) {
        std::string value;
        DWORD type = REG_NONE;
        EXPECT_EQ(RegQueryString936(key, c.Name, value, &type), c.Result) << c.Name;
        EXPECT_EQ(type, c.Type) << c.Name;
        if (c.Value) {
            EXPECT_EQ(value, c.Value);
        }
    }
    for (const char* name : {"名称", "路径", "foreign", "number"})
        EXPECT_EQ(RegDeleteValue936(key, name), ERROR_SUCCESS) << name;
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteKey936(HKEY_CURRENT_USER, TestKey), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKey936(HKEY_CURRENT_USER, TestKey, KEY_READ, key), ERROR_FILE_NOT_FOUND);
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Lexigage tests");
}

std::string TempFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return SystemNameTo936(temp);
}

std::string FileBytes(const std::string& path)
{
    std::ifstream file(WideFrom936(path).c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The tests run under code page 936: the file holds the very bytes the ANSI
// function wrote before. (An entry that another code page cannot hold is
// refused by what FitsCodePage says; see TextApiWinTest.)
TEST(IniFileWin, EntriesAreFilesOfTheSystemCodePage)
{
    const std::string file = TempFolder() + "词汇.ini";
    DeleteFile936(file);
    ASSERT_TRUE(WriteIniString936(file, "图标", "名称", "正在卸载 Lexigage"));
    EXPECT_EQ(IniString936(file, "图标", "名称", "无"), "正在卸载 Lexigage");
    EXPECT_EQ(IniString936(file, "图标", "无此项", "无"), "无");
    EXPECT_EQ(FileBytes(file), "[图标]\r\n名称=正在卸载 Lexigage\r\n");
    EXPECT_TRUE(DeleteFile936(file));
}

TEST(IniFileWin, LongEntriesComeWhole)
{
    const std::string file = TempFolder() + "long.ini";
    const std::string value(1000, 'x');
    ASSERT_TRUE(WriteIniString936(file, "s", "k", value + "认识"));
    EXPECT_EQ(IniString936(file, "s", "k", ""), value + "认识");
    EXPECT_TRUE(DeleteFile936(file));
}

TEST(ProcessStartWin, StartsInAFolderWithAChineseName)
{
    const std::string folder = TempFolder() + "进程测试";
    CreateDirectory936(folder);
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(StartProcess936("cmd.exe /c exit 7", folder, 0, SW_HIDE, started)) << GetLastError();
    ASSERT_EQ(WaitForSingleObject(started.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    EXPECT_EQ(code, 7u);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);

    EXPECT_FALSE(StartProcess936("cmd.exe /c exit 7", folder + "\\无此文件夹", 0, SW_HIDE, started));
    EXPECT_TRUE(RemoveDirectory936(folder));
}

} // namespace
