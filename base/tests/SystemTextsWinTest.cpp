// Registry, INI and process start with code page 936 names and texts, for
// real under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "FileApiWin.h"
#include "IniFileWin.h"
#include "ProcessStartWin.h"
#include "RegistryApiWin.h"
#include "SystemNameWin.h"
#include "TextApiWin.h"

namespace {

// Every registry case here uses this key. The same path is spelled as a wide literal where the
// value is read through RegGetValueW.
const char* const TestKey = "Software\\Lexigage tests\\词汇";

TEST(RegistryApiWin, ChineseKeysAndValuesGoThereAndBack)
{
    HKEY key = nullptr;
    // The key is handed back through `key`.
    ASSERT_EQ(RegCreateKey936(HKEY_CURRENT_USER, TestKey, KEY_ALL_ACCESS, key), ERROR_SUCCESS);
    EXPECT_EQ(RegSetString936(key, "名称", "1.02版"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetString936(key, "路径", "%ProgramFiles%\\誠", REG_EXPAND_SZ), ERROR_SUCCESS);
    // A value written in wide text: six bytes, for two characters and the terminator. Code page
    // 936 cannot hold its text, so reading it as a 936 string yields ERROR_NO_UNICODE_TRANSLATION
    // below.
    EXPECT_EQ(RegSetValueExW(key, L"foreign", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"\x0141\x00F3"), 6),
              ERROR_SUCCESS);
    const DWORD number = 7;
    // A DWORD, which a string read refuses with ERROR_INVALID_DATA while still reporting its type.
    EXPECT_EQ(RegSetValueExW(key, L"number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
    RegCloseKey(key);

    // Read back by its wide name, as the system holds it.
    wchar_t wide[16] = {};
    // A byte count, not a count of characters: 32 bytes for sixteen wide characters, updated by
    // the call.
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
    // A missing value gives ERROR_FILE_NOT_FOUND and leaves the type as REG_NONE.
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
        // Only successful reads have a value to compare.
        if (c.Value) {
            EXPECT_EQ(value, c.Value);
        }
    }
    for (const char* name : {"名称", "路径", "foreign", "number"})
        EXPECT_EQ(RegDeleteValue936(key, name), ERROR_SUCCESS) << name;
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteKey936(HKEY_CURRENT_USER, TestKey), ERROR_SUCCESS);
    // Opening the deleted key fails, which shows that it is gone.
    EXPECT_EQ(RegOpenKey936(HKEY_CURRENT_USER, TestKey, KEY_READ, key), ERROR_FILE_NOT_FOUND);
    // The shared parent is removed through the wide function; its result is not checked.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Lexigage tests");
}

// Values of every type, read and walked as the ANSI functions would give
// them on a code page 936 system, and written back from that form; text
// data and names are the system's wide text. Long names and data make the
// buffers grow.
TEST(RegistryApiWin, ValuesOfEveryTypeComeBackAsTheyWereWritten)
{
    using TBytes = std::vector<uint8_t>;
    // Copies the bytes including any embedded nulls, since each literal's length is given:
    // "1.02版\0" is 7 bytes, four ASCII, two for 版 and the null.
    const auto bytes = [](std::string_view text) { return TBytes(text.begin(), text.end()); };
    const std::string longName(300, 'n');
    const std::string longText = std::string(400, 'x') + "版";
    struct TCase {
        std::string Name;
        DWORD Type = REG_NONE;
        TBytes Data;
        // What a wide reader finds, for the text types.
        const wchar_t* Wide = nullptr;
    };
    // The empty name is the key's default value. The REG_MULTI_SZ data ends in two nulls, so
    // "甲\0乙\0\0" is 7 bytes.
    const TCase cases[] = {
        {"", REG_SZ, bytes(std::string_view("默认\0", 5)), L"默认"},
        {"名称", REG_SZ, bytes(std::string_view("1.02版\0", 7)), L"1.02版"},
        {"路径", REG_EXPAND_SZ, bytes(std::string_view("%TEMP%\\誠\0", 10)), L"%TEMP%\\誠"},
        {"列表", REG_MULTI_SZ, bytes(std::string_view("甲\0乙\0\0", 7)), nullptr},
        {"数据", REG_BINARY, {0xB0, 0xE6, 0x00, 0xFF}, nullptr},
        {"数目", REG_DWORD, {7, 0, 0, 0}, nullptr},
        {longName, REG_SZ, bytes(std::string_view(longText.c_str(), longText.size() + 1)), nullptr},
    };
    const std::string parent = "Software\\Lexigage tests\\值";
    HKEY key = nullptr;
    // Creates the parent and a subkey in one call; the subkey is what the key walk below must
    // find.
    ASSERT_EQ(RegCreateKey936(HKEY_CURRENT_USER, parent + "\\子键", KEY_ALL_ACCESS, key), ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKey936(HKEY_CURRENT_USER, parent, KEY_ALL_ACCESS, key), ERROR_SUCCESS);
    for (const TCase& c : cases)
        EXPECT_EQ(RegSetValue936(key, c.Name, c.Type, c.Data.data(), static_cast<DWORD>(c.Data.size())), ERROR_SUCCESS)
            << c.Name;

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        DWORD type = REG_NONE;
        TBytes data;
        ASSERT_EQ(RegQueryValue936(key, c.Name, type, data), ERROR_SUCCESS);
        EXPECT_EQ(type, c.Type);
        // The type and bytes must match what was written exactly, terminators included.
        EXPECT_EQ(data, c.Data);
        if (c.Wide) {
            wchar_t wide[16] = {};
            DWORD size = sizeof wide;
            // The wide reader sees the same text, looked up by the name converted with
            // WideFrom936.
            ASSERT_EQ(RegQueryValueExW(key, WideFrom936(c.Name).c_str(), nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(wide), &size),
                      ERROR_SUCCESS);
            EXPECT_STREQ(wide, c.Wide);
        }
    }

    std::vector<TCase> walked;
    // Walks by index until ERROR_NO_MORE_ITEMS; any other result stops the test.
    for (DWORD index = 0;; ++index) {
        TCase found;
        const LONG result = RegEnumValue936(key, index, found.Name, found.Type, found.Data);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(result, ERROR_SUCCESS);
        walked.push_back(found);
    }
    // Exactly the written values come back, so the walk neither skipped nor repeated one. They are
    // matched by name, since the order is the system's.
    ASSERT_EQ(walked.size(), std::size(cases));
    for (const TCase& c : cases) {
        const auto found = std::find_if(walked.begin(), walked.end(), [&](const TCase& w) { return w.Name == c.Name; });
        ASSERT_NE(found, walked.end()) << c.Name;
        EXPECT_EQ(found->Type, c.Type) << c.Name;
        EXPECT_EQ(found->Data, c.Data) << c.Name;
    }

    std::string subkey;
    EXPECT_EQ(RegEnumKey936(key, 0, subkey), ERROR_SUCCESS);
    EXPECT_EQ(subkey, "子键");
    // Index 1 is past the only subkey.
    EXPECT_EQ(RegEnumKey936(key, 1, subkey), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
    // The subkey goes first, then its parent.
    EXPECT_EQ(RegDeleteKey936(HKEY_CURRENT_USER, parent + "\\子键"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey936(HKEY_CURRENT_USER, parent), ERROR_SUCCESS);
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Lexigage tests");
}

std::string TempFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return SystemNameTo936(temp);
}

// Returns the file's raw bytes, opened by its wide name.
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
    // Any file already there is removed first; the result is ignored.
    DeleteFile936(file);
    ASSERT_TRUE(WriteIniString936(file, "图标", "名称", "正在卸载 Lexigage"));
    EXPECT_EQ(IniString936(file, "图标", "名称", "无"), "正在卸载 Lexigage");
    EXPECT_EQ(IniString936(file, "图标", "无此项", "无"), "无");
    // The file holds code page 936 bytes, with the section and the key each on its own CRLF-ended
    // line.
    EXPECT_EQ(FileBytes(file), "[图标]\r\n名称=正在卸载 Lexigage\r\n");
    EXPECT_TRUE(DeleteFile936(file));
}

TEST(IniFileWin, LongEntriesComeWhole)
{
    const std::string file = TempFolder() + "long.ini";
    // 1000 ASCII characters plus two Chinese ones must come back whole.
    const std::string value(1000, 'x');
    ASSERT_TRUE(WriteIniString936(file, "s", "k", value + "认识"));
    EXPECT_EQ(IniString936(file, "s", "k", ""), value + "认识");
    EXPECT_TRUE(DeleteFile936(file));
}

TEST(ProcessStartWin, StartsInAFolderWithAChineseName)
{
    const std::string folder = TempFolder() + "进程测试";
    // The result is ignored, so a folder that is already there does no harm.
    CreateDirectory936(folder);
    PROCESS_INFORMATION started{};
    // On failure, the system error code is shown.
    ASSERT_TRUE(StartProcess936("cmd.exe /c exit 7", folder, 0, SW_HIDE, started)) << GetLastError();
    ASSERT_EQ(WaitForSingleObject(started.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    // cmd exits with 7, which shows that the command ran.
    EXPECT_EQ(code, 7u);
    CloseHandle(started.hProcess);
    // Both handles that StartProcess936 filled in are closed.
    CloseHandle(started.hThread);

    // A working folder that does not exist makes the start fail.
    EXPECT_FALSE(StartProcess936("cmd.exe /c exit 7", folder + "\\无此文件夹", 0, SW_HIDE, started));
    EXPECT_TRUE(RemoveDirectory936(folder));
}

} // namespace
