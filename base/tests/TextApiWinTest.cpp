#include "TextApiWin.h"
#include "SystemNameWin.h"

#include <gtest/gtest.h>

#include "Error.h"
#include "FileApiWin.h"

namespace {

TEST(TextApiWin, WideOnTheNtSystemTheTestsRunOn)
{
    EXPECT_TRUE(UseWideApi());
}

TEST(TextApiWin, ConvertsWithCodePage936AndTellsWhatItCannotHold)
{
    struct TCase {
        const wchar_t* Wide;
        const char* Bytes;
        bool Exact;
    };
    const TCase cases[] = {
        {L"", "", true},
        {L"认识", "\xC8\xCF\xCA\xB6", true},
        // Ends in the byte of a backslash.
        {L"誠", "\xD5\\", true},
        {L"phb.txt", "phb.txt", true},
        // Outside code page 936: the system's look-alike or '?', never exact.
        {L"\x0141\x00F3\x0064\x017A", nullptr, false},
        {L"ł", nullptr, false},
    };
    for (const TCase& c : cases) {
        bool exact = !c.Exact;
        const std::string bytes = To936(c.Wide, &exact);
        EXPECT_EQ(exact, c.Exact) << bytes;
        if (c.Bytes) {
            EXPECT_EQ(bytes, c.Bytes);
            EXPECT_EQ(WideFrom936(c.Bytes), c.Wide);
        }
    }
}

TEST(TextApiWin, TellsWhichCodePageHoldsWhichText)
{
    struct TCase {
        UINT CodePage;
        const wchar_t* Text;
        bool Fits;
    };
    const TCase cases[] = {
        {1252, L"Lexigage V1.02", true},
        {1252, L"\x00F3", true},
        {1252, L"认识", false},
        {1252, L"\x0141", false},
        {950, L"提示您", true},
        {950, L"认识", false},
        {936, L"认识", true},
        {65001, L"\x0141认识", true},
        {936, L"", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FitsCodePage(c.CodePage, c.Text), c.Fits) << c.CodePage << " " << To936(c.Text);
}

TEST(TextApiWin, SystemNamesThatFitAreKeptAsTheyAre)
{
    EXPECT_EQ(SystemNameTo936(L"C:\\认识\\phb.txt"), "C:\\认识\\phb.txt");
}

class TForeignFolder : public testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        Folder = std::wstring(temp) + L"\x0141\x00F3\x0064\x017A texts";
        ASSERT_TRUE(CreateDirectoryW(Folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    }
    void TearDown() override { RemoveDirectoryW(Folder.c_str()); }

    std::wstring Folder;
};

// The short name, where the system keeps one that code page 936 holds,
// names the same folder; else the name is refused with the text that asks
// for another one.
TEST_F(TForeignFolder, NameOutside936BecomesTheShortNameOrIsRefused)
{
    wchar_t shortName[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(Folder.c_str(), shortName, MAX_PATH);
    bool shortFits = false;
    if (length > 0 && length < MAX_PATH)
        To936(shortName, &shortFits);
    if (shortFits) {
        const std::string kept = SystemNameTo936(Folder);
        EXPECT_EQ(WideFrom936(kept), shortName);
        EXPECT_NE(FileAttributes936(kept) & FILE_ATTRIBUTE_DIRECTORY, 0u) << kept;
    } else {
        try {
            SystemNameTo936(Folder);
            ADD_FAILURE() << "a name code page 936 cannot hold was kept";
        } catch (const EError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("名称 \"", 0), 0u) << error.what();
        }
    }
}

// Made whole from the current folder without passing through the system's
// code page (run under 65001 as well, where code page 936's bytes are no
// UTF-8); nothing for a current folder that code page 936 cannot hold.
TEST_F(TForeignFolder, FullPathNamesOfChineseNames)
{
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    wchar_t previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    ASSERT_TRUE(SetCurrentDirectoryW(temp));
    const std::string tempFolder = To936(temp);
    struct TCase {
        const char* Path;
        std::string Full;
    };
    const TCase cases[] = {
        {"词汇", tempFolder + "词汇"},
        {"词汇\\..\\版本.txt", tempFolder + "版本.txt"},
        {"C:\\誠\\.\\认识", "C:\\誠\\认识"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FullPathName936(c.Path), c.Full) << c.Path;
    ASSERT_TRUE(SetCurrentDirectoryW(Folder.c_str()));
    EXPECT_EQ(FullPathName936("词汇"), "");
    SetCurrentDirectoryW(previous);
}

TEST(TextApiWin, ModuleFileNameIsTheRunningProgram)
{
    const std::string path = ModuleFileName936(nullptr);
    EXPECT_EQ(path.substr(path.size() - 4), ".exe");
    EXPECT_EQ(FileAttributes936(path) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(FileAttributes936(path), INVALID_FILE_ATTRIBUTES);
}

} // namespace
