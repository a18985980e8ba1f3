/*
 * Runs TLeaderboardStore against real files in a fresh temporary folder for each test. It checks
 * that a save rewrites the whole list, and that a failed save leaves the old file and keeps the
 * new entry in memory. An unreadable file is never overwritten, and its entries are merged once it
 * can be read. TFileLock creates the failures by holding the file without sharing. Files() proves
 * no stray temporary file stays behind.
 */
#include "LeaderboardStoreWin.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// A fresh directory under the temporary directory for each test.
class LeaderboardStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        // The process id and test name keep parallel runs and different tests out of each other's
        // folders.
        Dir = std::string(base) + "lexphb" + std::to_string(GetCurrentProcessId()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        CreateDirectoryA(Dir.c_str(), nullptr);
        Path = Dir + "\\phb.txt";
    }

    void TearDown() override
    {
        // RemoveDirectoryA only removes an empty folder, so every file goes first.
        for (const std::string& name : Files())
            DeleteFileA((Dir + "\\" + name).c_str());
        RemoveDirectoryA(Dir.c_str());
    }

    // Binary mode writes CR LF and LF exactly as given.
    void Write(const std::string& bytes) { std::ofstream(Path, std::ios::binary) << bytes; }

    std::string Read() const
    {
        std::ifstream in(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Lists the folder's names without "." and "..", to compare against OnlyTheList.
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((Dir + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.insert(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

    std::string Dir;
    std::string Path;
};

// Holds the file open without sharing, as another program might.
class TFileLock {
public:
    explicit TFileLock(const std::string& path)
        : Handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {}
    ~TFileLock() { Release(); }
    bool Held() const { return Handle_ != INVALID_HANDLE_VALUE; }
    // Release can be called twice: the handle is marked invalid, so the destructor does not close
    // it again.
    void Release()
    {
        if (Held())
            CloseHandle(Handle_);
        Handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE Handle_;
};

const std::set<std::string> OnlyTheList{"phb.txt"};

} // namespace

TEST_F(LeaderboardStoreTest, AMissingFileIsAnEmptyListCreatedByTheFirstEntry)
{
    TLeaderboardStore store(Path);
    store.LoadLeaderboard();
    EXPECT_EQ(store.Entries(), TLeaderboardEntries{});
    EXPECT_TRUE(Files().empty());

    store.InsertEntry("\xD5\xC5\xC8\xFD", 4000);
    EXPECT_EQ(Read(), "\xD5\xC5\xC8\xFD\r\n4000\r\n");
    EXPECT_EQ(Files(), OnlyTheList);
}

TEST_F(LeaderboardStoreTest, AnEntryRewritesTheWholeFileInOrder)
{
    Write("Ann\r\n9000\r\nBob\r\n3000\r\n");
    TLeaderboardStore store(Path);
    store.LoadLeaderboard();
    store.InsertEntry("Cy", 5000);
    EXPECT_EQ(Read(), "Ann\r\n9000\r\nCy\r\n5000\r\nBob\r\n3000\r\n");
    EXPECT_EQ(Files(), OnlyTheList);
}

// The file uses LF only, so any rewrite would turn it into CR LF. The tenth score is 900 - 9 =
// 891, and an equal score does not place.
TEST_F(LeaderboardStoreTest, AScoreThatPlacesNowhereLeavesTheFileAlone)
{
    std::string full;
    for (int k = 0; k < LeaderboardSize; ++k)
        full += "n" + std::to_string(k) + "\n" + std::to_string(900 - k) + "\n";
    Write(full);
    TLeaderboardStore store(Path);
    store.LoadLeaderboard();
    store.InsertEntry("late", 891);
    EXPECT_EQ(Read(), full);
}

// While the file is locked the save throws an error naming the path. The old bytes stay, and Bob
// stays in memory, so the next save writes both new entries.
TEST_F(LeaderboardStoreTest, AFailedWriteKeepsTheOldFileAndTheNewEntryInMemory)
{
    Write("Ann\r\n9000\r\n");
    TLeaderboardStore store(Path);
    store.LoadLeaderboard();
    TFileLock lock(Path);
    ASSERT_TRUE(lock.Held());

    try {
        store.InsertEntry("Bob", 9500);
        FAIL() << "writing over a file in use succeeded";
    } catch (const ETextFileError& e) {
        EXPECT_NE(std::string(e.what()).find(Path), std::string::npos) << e.what();
    }
    lock.Release();
    EXPECT_EQ(Read(), "Ann\r\n9000\r\n");
    EXPECT_EQ(Files(), OnlyTheList);
    EXPECT_EQ(store.Entries()[0], (TLeaderboardEntry{"Bob", 9500}));
    EXPECT_EQ(store.Entries()[1], (TLeaderboardEntry{"Ann", 9000}));

    // The next entry saves both.
    store.InsertEntry("Cy", 100);
    EXPECT_EQ(Read(), "Bob\r\n9500\r\nAnn\r\n9000\r\nCy\r\n100\r\n");
}

TEST_F(LeaderboardStoreTest, AMissingDirectoryIsReportedWithTheFileName)
{
    TLeaderboardStore store(Dir + "\\gone\\phb.txt");
    store.LoadLeaderboard();
    EXPECT_THROW(store.InsertEntry("Ann", 100), ETextFileError);
    EXPECT_EQ(store.Entries()[0].Name, "Ann");
}

// While the file cannot be read, loading gives an empty list, and a save throws rather than write
// over the file with Cy alone. Once the file can be read, the next save merges its entries with Cy
// and Dee in score order.
TEST_F(LeaderboardStoreTest, AnUnreadableFileIsNeverWrittenOverAndJoinedOnceReadable)
{
    Write("Ann\r\n9000\r\nBob\r\n3000\r\n");
    TFileLock lock(Path);
    ASSERT_TRUE(lock.Held());

    TLeaderboardStore store(Path);
    EXPECT_THROW(store.LoadLeaderboard(), ETextFileError);
    EXPECT_EQ(store.Entries(), TLeaderboardEntries{});
    EXPECT_THROW(store.InsertEntry("Cy", 5000), ETextFileError);
    EXPECT_EQ(store.Entries()[0], (TLeaderboardEntry{"Cy", 5000}));

    lock.Release();
    EXPECT_EQ(Read(), "Ann\r\n9000\r\nBob\r\n3000\r\n");
    store.InsertEntry("Dee", 4000);
    EXPECT_EQ(Read(), "Ann\r\n9000\r\nCy\r\n5000\r\nDee\r\n4000\r\nBob\r\n3000\r\n");
    EXPECT_EQ(Files(), OnlyTheList);
}

TEST_F(LeaderboardStoreTest, ReadingStopsAtTheLimit)
{
    Write("0123456789");
    // ReadTextFile returns at most the limit in bytes, and nullopt when the file is missing.
    EXPECT_EQ(ReadTextFile(Path, 4), "0123");
    EXPECT_EQ(ReadTextFile(Path, 100), "0123456789");
    EXPECT_EQ(ReadTextFile(Dir + "\\none.txt", 100), std::nullopt);
}

// The first call creates Path and the second replaces it. Either way the new file is gone
// afterwards.
TEST_F(LeaderboardStoreTest, DeleteAndRenameReplacesOrCreates)
{
    const std::string newFile = Dir + "\\new.tmp";
    std::ofstream(newFile, std::ios::binary) << "fresh";
    ReplaceByDeleteAndRename(newFile, Path);
    EXPECT_EQ(Read(), "fresh");

    std::ofstream(newFile, std::ios::binary) << "again";
    ReplaceByDeleteAndRename(newFile, Path);
    EXPECT_EQ(Read(), "again");
    EXPECT_EQ(Files(), OnlyTheList);
}
