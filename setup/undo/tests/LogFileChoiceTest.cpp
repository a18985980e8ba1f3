/*
 * Tests which log file an uninstaller takes. Each helper encodes the same two-record log and then
 * damages it one way: one byte short, one byte too many, or a changed first byte. IsWholeUndoLog
 * must reject all three, and an empty buffer too. The table test then checks LogFileToTake's order
 * of preference: the log when it is present, else a whole replacement, else an old log set aside,
 * else nothing.
 */
#include "LogFileChoice.h"

#include <gtest/gtest.h>

#include "UndoLog.h"

namespace {

std::vector<uint8_t> WholeLog()
{
    TUndoChanges log;
    log.AppName = "Lexigage";
    log.Add(ukRemoveFile, {"C:\\App\\lexmeter.exe", ""}, 0);
    log.Add(ukRemoveDir, {"C:\\App"}, 0);
    return EncodeUndoLog(log);
}

std::vector<uint8_t> CutShort()
{
    std::vector<uint8_t> bytes = WholeLog();
    bytes.pop_back();
    return bytes;
}

std::vector<uint8_t> RunOn()
{
    std::vector<uint8_t> bytes = WholeLog();
    bytes.push_back(0);
    return bytes;
}

std::vector<uint8_t> NoLog()
{
    std::vector<uint8_t> bytes = WholeLog();
    // Replacing the first byte makes the bytes no log at all, even though their length is right.
    bytes[0] = 'x';
    return bytes;
}

} // namespace

TEST(LogFileChoice, WholenessIsTheLogFormatsOwn)
{
    EXPECT_TRUE(IsWholeUndoLog(WholeLog()));
    // A log with no records still encodes as a whole log.
    EXPECT_TRUE(IsWholeUndoLog(EncodeUndoLog(TUndoChanges())));
    EXPECT_FALSE(IsWholeUndoLog(CutShort()));
    EXPECT_FALSE(IsWholeUndoLog(RunOn()));
    EXPECT_FALSE(IsWholeUndoLog(NoLog()));
    EXPECT_FALSE(IsWholeUndoLog({}));
}

TEST(LogFileChoice, TheLogElseAWholeReplacementElseTheOldLogAside)
{
    using S = TLogFileSource;
    // Each Found holds, in order: whether the log is there, the bytes of a replacement if there is
    // one, and whether an old log lies aside.
    const std::optional<std::vector<uint8_t>> none;
    const struct {
        const char* Name;
        TLogFilesFound Found;
        TLogFileSource Take;
    } cases[] = {
        {"the log alone", {true, none, false}, S::Log},
        {"the log, a cut write and an old one aside", {true, CutShort(), true}, S::Log},
        {"the log and a whole replacement", {true, WholeLog(), false}, S::Log},
        {"cut before the move in", {false, WholeLog(), true}, S::Replacement},
        {"a first save cut at its move in", {false, WholeLog(), false}, S::Replacement},
        {"a replacement cut short", {false, CutShort(), true}, S::Aside},
        {"a replacement running on", {false, RunOn(), true}, S::Aside},
        {"a replacement that is no log", {false, NoLog(), true}, S::Aside},
        {"only the old log aside", {false, none, true}, S::Aside},
        {"a replacement cut short alone", {false, CutShort(), false}, S::None},
        {"nothing", {false, none, false}, S::None},
    };
    // A replacement that is cut short counts for nothing. With an old log aside the answer is
    // Aside; without one it is None.
    for (const auto& c : cases)
        EXPECT_EQ(LogFileToTake(c.Found), c.Take) << c.Name;
}
