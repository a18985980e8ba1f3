/*
 * Checks the binary undo log format against bytes built by hand. EncodeUndoLog must produce
 * exactly the bytes that Header, RecordBytes, Text and operator+ assemble, and ReadUndoLog,
 * reading through an in-memory file, must turn them back into a TUndoChanges. Read calls the
 * reader with a fixed path and the damaged-log text. Damaged files and files cut short must raise
 * two different exceptions. A failed read must leave the target log as it was.
 */
#include "UndoLog.h"

#include <gtest/gtest.h>

#include "MemoryFile.h"

namespace {

using TBytes = std::vector<uint8_t>;

const char* const DamagedText = UndoTextsUninstaller.DamagedLog;
// The message expected when DamagedText is applied to the path that every damage test passes to
// ReadUndoLog.
const std::string DamagedMessage = "\"C:\\App\\UNINST1.000\" 文件破损了. 不能反安装";

// Builds the 78-byte header: eight signature bytes ending in 0x1A, the record count little-endian
// at offsets 8 and 9, and the name length at offset 10. The name follows, zero-padded up to offset
// 74, so at most 74 - 11 = 63 name bytes fit. The admin byte sits at offset 74, followed by three
// zero bytes.
TBytes Header(uint16_t count, const std::string& name, uint8_t admin)
{
    TBytes bytes = {'u', '1', '0', '9', '-', '3', '2', 0x1A, uint8_t(count), uint8_t(count >> 8), uint8_t(name.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.resize(74, 0);
    bytes.push_back(admin);
    bytes.resize(78, 0);
    return bytes;
}

// Builds one record as the reader expects it: eight link bytes, the 32-bit extra value
// little-endian, the kind byte, the data length as two little-endian bytes, then the data. The
// fixed head before the data is therefore 15 bytes.
TBytes RecordBytes(uint8_t kind, uint32_t extra, const TBytes& data)
{
    TBytes bytes(8, 0); // the two links
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(extra >> (8 * i)));
    bytes.push_back(kind);
    bytes.push_back(uint8_t(data.size()));
    bytes.push_back(uint8_t(data.size() >> 8));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

TBytes operator+(TBytes a, const TBytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Strings in record data end in a NUL, so Text("") is the single byte 0; this is how an empty
// second string is written.
TBytes Text(const std::string& s)
{
    TBytes bytes(s.begin(), s.end());
    bytes.push_back(0);
    return bytes;
}

// Exceptions from ReadUndoLog pass straight through, so tests that use this helper expect the
// bytes to be accepted.
TUndoChanges Read(const TBytes& bytes)
{
    TMemoryDataFile file(bytes);
    TUndoChanges log;
    ReadUndoLog(file, "C:\\App\\UNINST1.000", DamagedText, log);
    return log;
}

TEST(UndoLogTest, EmptyLogIsItsHeaderAlone)
{
    TUndoChanges log;
    // With no records the encoding is the header alone: count 0, name length 0 and admin byte 0.
    EXPECT_EQ(EncodeUndoLog(log), Header(0, "", 0));
    TUndoChanges read = Read(Header(0, "", 0));
    EXPECT_TRUE(read.Empty());
    EXPECT_EQ(read.AppName, "");
    EXPECT_FALSE(read.AdminInstall);
}

TEST(UndoLogTest, RecordsAreWrittenByteForByteAndReadBackInOrder)
{
    TUndoChanges log;
    log.AppName = "Lexigage \xB4\xCA\xBB\xE3";
    log.AdminInstall = true;
    log.Add(ukRemoveDir, {"C:\\Program Files\\Kestrum"}, 0);
    log.Add(ukRemoveFile, {"C:\\WINDOWS\\SYSTEM\\Lexmeter.dll", ""}, ufShared | ufRegServer);
    log.Add(ukRegRemoveValue, {"Software\\Zelkor", "Path"}, 0x80000002);
    // The encoder writes zero links and keeps records in the order they were added. The extra
    // value 12 is what the test expects for ufShared | ufRegServer, and the empty second string of
    // the file record still takes its NUL byte.
    const TBytes expected = Header(3, log.AppName, 1) +
                            RecordBytes(ukRemoveDir, 0, Text("C:\\Program Files\\Kestrum")) +
                            RecordBytes(ukRemoveFile, 12, Text("C:\\WINDOWS\\SYSTEM\\Lexmeter.dll") + Text("")) +
                            RecordBytes(ukRegRemoveValue, 0x80000002, Text("Software\\Zelkor") + Text("Path"));
    EXPECT_EQ(EncodeUndoLog(log), expected);
    TUndoChanges read = Read(expected);
    EXPECT_EQ(read.AppName, log.AppName);
    EXPECT_TRUE(read.AdminInstall);
    ASSERT_EQ(read.Count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.Records()[i].Kind, log.Records()[i].Kind);
        EXPECT_EQ(read.Records()[i].Extra, log.Records()[i].Extra);
        EXPECT_EQ(read.Records()[i].Data, log.Records()[i].Data);
    }
}

TEST(UndoLogTest, LongApplicationNameIsStoredAsItsFirst63Bytes)
{
    TUndoChanges log;
    // Sixty-five bytes go in, but the name field from offset 11 to 73 keeps only the first 63.
    log.AppName = std::string(63, 'a') + "bc";
    EXPECT_EQ(Read(EncodeUndoLog(log)).AppName, std::string(63, 'a'));
}

TEST(UndoLogTest, LinkFieldsAreIgnoredWhenRead)
{
    TBytes record = RecordBytes(ukRemoveDir, 0, Text("C:\\A"));
    // Overwriting the links with nonzero bytes shows that the reader doesn't follow them; the
    // record is still found through the count.
    for (int i = 0; i < 8; ++i)
        record[i] = 0xEE;
    EXPECT_EQ(Read(Header(1, "x", 0) + record).Count(), 1u);
}

TEST(UndoLogTest, KindAboveTheKnownOnesIsKeptForTheRunToSkip)
{
    // Kind 200 carries data with no NUL at all and is still accepted, so the string checks apply
    // only to known kinds.
    TUndoChanges read = Read(Header(1, "x", 0) + RecordBytes(200, 7, {1, 2, 3}));
    ASSERT_EQ(read.Count(), 1u);
    EXPECT_EQ(read.Records()[0].Kind, 200);
}

struct TDamage {
    const char* Name;
    TBytes File;
};

TEST(UndoLogTest, DamagedFilesAreRefusedWithTheDamagedFileText)
{
    const TBytes dir = RecordBytes(ukRemoveDir, 0, Text("C:\\A"));
    TBytes wrongSignature = Header(0, "", 0);
    // Byte 6 is the last signature character before 0x1A, and changing it breaks the signature.
    wrongSignature[6] = '3';
    TBytes longName = Header(0, "", 0);
    // Offset 10 holds the name length; 64 is one more than the name field holds.
    longName[10] = 64;
    TBytes overlong = RecordBytes(ukRemoveDir, 0, TBytes(MaxUndoDataLength + 1, 'a'));
    // The data ends in a NUL, so it would be a valid string; only its length, one past
    // MaxUndoDataLength, is wrong.
    overlong.back() = 0;
    const TDamage damages[] = {
        {"signature", wrongSignature},
        {"name length above 63", longName},
        {"data length above the buffer", Header(1, "x", 0) + overlong},
        {"string without its NUL", Header(1, "x", 0) + RecordBytes(ukRemoveDir, 0, {'C', ':'})},
        {"fewer strings than the kind has", Header(1, "x", 0) + RecordBytes(ukRemoveFile, 0, Text("C:\\a"))},
        {"bytes behind the last string", Header(1, "x", 0) + RecordBytes(ukRemoveDir, 0, Text("C:\\A") + TBytes{'z'})},
        {"records behind the count (a count that wrapped)", Header(1, "x", 0) + dir + dir},
        {"empty data of a known kind", Header(1, "x", 0) + RecordBytes(ukRegRemoveKeyTree, 0x80000002, {})},
    };
    for (const TDamage& d : damages) {
        SCOPED_TRACE(d.Name);
        TMemoryDataFile file(d.File);
        TUndoChanges log;
        log.AppName = "kept";
        // The target starts with a name and one record, so a rejected read can be seen to leave it
        // untouched.
        log.Add(ukRemoveDir, {"C:\\Kept"}, 0);
        try {
            ReadUndoLog(file, "C:\\App\\UNINST1.000", DamagedText, log);
            ADD_FAILURE() << "accepted";
        } catch (const EUndoLogDamaged& error) {
            EXPECT_EQ(error.what(), DamagedMessage);
        }
        EXPECT_EQ(log.AppName, "kept") << "nothing changes";
        EXPECT_EQ(log.Count(), 1u);
    }
}

TEST(UndoLogTest, FileCutShortIsAnEndOfFileError)
{
    const TBytes whole = Header(2, "x", 0) + RecordBytes(ukRemoveDir, 0, Text("C:\\A")) +
                         RecordBytes(ukRemoveFile, 0, Text("C:\\A\\b") + Text(""));
    // The cut points are chosen as follows: 10 ends just before the name-length byte, 77 is one
    // byte short of the 78-byte header, 80 falls inside the first record's head, and the last cut
    // drops the final NUL of the second record.
    for (std::size_t cut : {std::size_t{10}, std::size_t{77}, std::size_t{80}, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        TBytes shortened(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        TMemoryDataFile file(shortened);
        TUndoChanges log;
        try {
            ReadUndoLog(file, "f", DamagedText, log);
            ADD_FAILURE() << "accepted";
        } catch (const EInOutError& error) {
            EXPECT_STREQ(error.what(), ReadBeyondEndText);
        }
        EXPECT_TRUE(log.Empty());
    }
}

TEST(UndoLogTest, MoreRecordsThanTheCountHoldsAreRefusedByTheWriter)
{
    TUndoChanges log;
    for (std::size_t i = 0; i < MaxUndoRecordCount; ++i)
        log.Add(ukRemoveDir, {"d"}, 0);
    // Each record of "d" costs its head plus two data bytes, 'd' and its NUL. Adding one record
    // beyond MaxUndoRecordCount makes the writer throw instead of producing a file.
    EXPECT_EQ(EncodeUndoLog(log).size(), UndoLogHeaderSize + MaxUndoRecordCount * (UndoRecordHeadSize + 2));
    log.Add(ukRemoveDir, {"d"}, 0);
    EXPECT_THROW(EncodeUndoLog(log), EUndoRecordError);
}

} // namespace
