/*
 * Checks TRunLogWin against real files. Each line reaches disk as soon as it is written, and a log
 * opened again is appended to with a single byte order mark at the start. A failure to open or
 * write is kept as its first error code instead of being thrown, and lines written after
 * HoldUntilOpened wait until Open. Scratch folders and a temporary TMP setting keep each test's
 * files apart.
 */
#include "RunLogWin.h"

#include <gtest/gtest.h>

#include "EnvironmentSettingWin.h"
#include "ScratchFolderWin.h"

namespace {

const std::string Bom = "\xEF\xBB\xBF";

// A log's bytes while its writer may still hold it open.
std::string ReadBesideWriter(const std::string& path)
{
    // Read and write sharing lets this open succeed while the writer still holds the file for
    // writing.
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    // The string is sized from the file size and then trimmed to the bytes actually read.
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
    CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// The lines of a log without their time stamps ("YYYY-MM-DD hh:mm:ss.mmm ").
std::vector<std::string> TextsOf(const std::string& log)
{
    std::vector<std::string> texts;
    // The byte order mark is skipped only when it starts the text.
    std::size_t start = log.rfind(Bom, 0) == 0 ? Bom.size() : 0;
    for (std::size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = log.substr(start, end - start);
        // 24 is the length of "YYYY-MM-DD hh:mm:ss.mmm ", which puts a '-' at index 4 and a '.' at
        // index 19.
        EXPECT_GE(line.size(), 24u) << line;
        EXPECT_EQ(line[4], '-');
        EXPECT_EQ(line[19], '.');
        texts.push_back(line.substr(24));
    }
    // Text left after the last CR LF is a line the writer did not end.
    EXPECT_EQ(start, log.size()) << "a line without its end";
    return texts;
}

TEST(RunLogWinTest, WritesUtf8LinesAsTheyComeAndAddsToAnExistingLog)
{
    TScratchFolder folder("runlog");
    const std::string path = folder.Path + "\\安装 记录.log";
    {
        TRunLogWin log;
        log.Open(path, true);
        ASSERT_TRUE(log.IsOpen());
        log.Write("安装: C:\\Program Files\\Kestrum");
        // Written at once: readable while the log is still open.
        EXPECT_EQ(TextsOf(ReadBesideWriter(path)),
                  std::vector<std::string>{"\xE5\xAE\x89\xE8\xA3\x85: C:\\Program Files\\Kestrum"});
        // The trailing CR LF turns into the space that ends the second expected text below.
        log.Write("错误 5: 拒绝访问。\r\n");
        EXPECT_FALSE(log.Failed());
        EXPECT_TRUE(log.Named());
    }
    {
        TRunLogWin log;
        log.Open(path, false);
        log.Write("second run");
        EXPECT_FALSE(log.Failed());
        // In both runs here, Named follows the second argument given to Open.
        EXPECT_FALSE(log.Named());
    }
    const std::string text = FileText(path);
    EXPECT_EQ(text.rfind(Bom, 0), 0u);
    // The second run appends without writing another mark.
    EXPECT_EQ(text.find(Bom, 1), std::string::npos) << "one mark, at the start";
    EXPECT_EQ(TextsOf(text),
              (std::vector<std::string>{
                  "\xE5\xAE\x89\xE8\xA3\x85: C:\\Program Files\\Kestrum",
                  "\xE9\x94\x99\xE8\xAF\xAF 5: \xE6\x8B\x92\xE7\xBB\x9D\xE8\xAE\xBF\xE9\x97\xAE\xE3\x80\x82 ",
                  "second run",
              }));
}

TEST(RunLogWinTest, AFileThatCannotBeOpenedIsRememberedNotRaised)
{
    TScratchFolder folder("runlog");
    TRunLogWin log;
    // Opening inside a folder that does not exist records the failure and throws nothing.
    log.Open(folder.Path + "\\no such folder\\run.log", true);
    EXPECT_FALSE(log.IsOpen());
    EXPECT_TRUE(log.Failed());
    EXPECT_EQ(log.FirstFailure(), DWORD{ERROR_PATH_NOT_FOUND});
    log.Write("lost");
    EXPECT_EQ(log.FirstFailure(), DWORD{ERROR_PATH_NOT_FOUND}) << "the first failure is kept";
    // Nothing is created in the scratch folder.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
}

TEST(RunLogWinTest, AFileHeldByAnotherIsAFailure)
{
    TScratchFolder folder("runlog");
    const std::string path = folder.File("held.log", "");
    // A share mode of 0 makes any other open of the file fail with a sharing violation while this
    // handle lives.
    const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    TRunLogWin log;
    log.Open(path, false);
    log.Write("x");
    CloseHandle(held);
    EXPECT_TRUE(log.Failed());
    EXPECT_EQ(log.FirstFailure(), DWORD{ERROR_SHARING_VIOLATION});
}

TEST(RunLogWinTest, NothingHappensBeforeOpen)
{
    TRunLogWin log;
    log.Write("x");
    EXPECT_FALSE(log.Failed());
}

TEST(RunLogWinTest, HeldLinesComeFirstWhenTheLogOpens)
{
    TScratchFolder folder("runlog");
    const std::string path = folder.Path + "\\held.log";
    TRunLogWin log;
    // Lines written while holding stay in memory, so nothing reaches the folder until Open.
    log.HoldUntilOpened();
    log.Write("before the name");
    log.Write("second before");
    EXPECT_TRUE(log.IsHolding());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
    // Open writes the held lines first and in order, after the mark and before later lines.
    log.Open(path, false);
    EXPECT_FALSE(log.IsHolding());
    log.Write("after");
    EXPECT_FALSE(log.Failed());
    const std::string text = ReadBesideWriter(path);
    EXPECT_EQ(text.rfind(Bom, 0), 0u);
    EXPECT_EQ(TextsOf(text), (std::vector<std::string>{"before the name", "second before", "after"}));
}

TEST(RunLogWinTest, AnOpenLogHoldsNothing)
{
    TScratchFolder folder("runlog");
    const std::string path = folder.Path + "\\open.log";
    TRunLogWin log;
    log.Open(path, true);
    // Once the log is open, holding has no effect and writes go straight to the file.
    log.HoldUntilOpened();
    EXPECT_FALSE(log.IsHolding());
    log.Write("at once");
    EXPECT_EQ(TextsOf(ReadBesideWriter(path)), std::vector<std::string>{"at once"});
}

TEST(RunLogWinTest, TheDefaultLogIsInTheTemporaryFolder)
{
    TScratchFolder folder("runlogtmp");
    // TMP is set to the scratch folder for this scope, so the default path is that folder plus
    // DefaultRunLogName's result.
    TEnvironmentSetting tmp("TMP", folder.Path);
    EXPECT_EQ(DefaultRunLogPath("Lexigage", "安装"), folder.Path + "\\Lexigage 安装.log");
}

} // namespace
