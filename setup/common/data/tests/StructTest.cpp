/*
 * Tests the fixed-size record encoding. EncodeRecord writes each record type into exactly
 * RecordSize bytes, with fields at fixed little-endian offsets, and DecodeRecord reads them back;
 * ExpectLayout checks chosen fields' bytes and the round trip together. The limit tests cover the
 * writer throwing ERecordFieldError, naming the field, for text too long, a zero byte or an
 * unknown choice. They also cover the decoder throwing ERecordDamageError, which also serves as an
 * EZlibDataError, for bytes no writer makes. The last tests cover the loader offset table with its
 * marker and the slice head's signature and size.
 */
#include "Struct.h"

#include "LittleEndian.h"
#include "ZlibStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

// A counted string as it lies in a record: length byte, then the text.
TBytes Counted(const std::string& text)
{
    // The cast keeps only the size's low byte, so callers pass texts under 256 bytes.
    TBytes bytes{static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

TBytes LE32(uint32_t value)
{
    // Least significant byte first; for example, 0x01020304 gives 04 03 02 01.
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

TBytes ToZeroTerminated(const std::string& text)
{
    TBytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

using TExpectedField = std::pair<size_t, TBytes>;

template <class TRecord>
void ExpectLayout(const TRecord& record, const std::vector<TExpectedField>& fields)
{
    TBytes bytes = EncodeRecord(record);
    // The encoding must be exactly RecordSize bytes before any offset is looked at.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(TRecord::RecordSize));
    for (const auto& [offset, expected] : fields) {
        SCOPED_TRACE(offset);
        // An offset range past the end stops this record's checks instead of reading outside the
        // bytes.
        ASSERT_LE(offset + expected.size(), bytes.size());
        EXPECT_EQ(TBytes(bytes.begin() + static_cast<ptrdiff_t>(offset),
                         bytes.begin() + static_cast<ptrdiff_t>(offset + expected.size())),
                  expected);
    }
    TRecord decoded;
    DecodeRecord(bytes.data(), decoded);
    EXPECT_EQ(decoded, record);
}

TEST(StructLayoutTest, InstallHeader)
{
    TInstallHeader h;
    h.Title = "Lexigage V1.02";
    h.TitleWithVersion = "1.02\xB0\xE6";
    h.NoticeLine = "notice";
    h.DefaultDir = "Kestrum\\Lexmeter";
    h.DefaultGroup = "group";
    h.UninstallIconTitle = "remove";
    h.DirCount = 1;
    h.FileCount = 7;
    h.IconCount = 3;
    h.IniCount = 4;
    h.RegCount = 5;
    h.DeleteCount = 6;
    h.RunCount = -1;
    h.LicenseTextSize = 1000;
    h.BeforeTextSize = 2000;
    h.AfterTextSize = 3000;
    h.MinWinMajor = 4;
    h.MinWinMinor = 10;
    h.MinNTMajor = 3;
    h.MinNTMinor = 51;
    h.BackgroundColor = 0x00FF0000;
    h.Options = ioUninstall | ioOwnAppDir | ioDirUnderProgramFiles | ioReuseUninstallKey;
    // The four option flags together make 0x0506, written below as 06 05 at offset 432.
    EXPECT_EQ(h.Options, 0x0506);
    // Six counted texts, 64 bytes apart from 0 to 320; the counts follow from 384, with a RunCount
    // of -1 stored as 0xFFFFFFFF. Four version bytes sit at 424, and the color is at 428, where
    // 0x00FF0000 becomes 00 00 FF 00.
    ExpectLayout(h, {{0, Counted("Lexigage V1.02")},
                     {64, Counted("1.02\xB0\xE6")},
                     {128, Counted("notice")},
                     {192, Counted("Kestrum\\Lexmeter")},
                     {256, Counted("group")},
                     {320, Counted("remove")},
                     {384, LE32(1)},
                     {388, LE32(7)},
                     {392, LE32(3)},
                     {396, LE32(4)},
                     {400, LE32(5)},
                     {404, LE32(6)},
                     {408, LE32(0xFFFFFFFF)},
                     {412, LE32(1000)},
                     {416, LE32(2000)},
                     {420, LE32(3000)},
                     {424, {4, 10, 3, 51}},
                     {428, {0x00, 0x00, 0xFF, 0x00}},
                     {432, {0x06, 0x05}}});
}

TEST(StructLayoutTest, DirFileAndLocation)
{
    // The name is a counted text at 0 and the flags byte is at 48; dfNoUninstall |
    // dfDeleteAfterInstall encodes as 3.
    ExpectLayout(TDirRecord{"{app}\\data", dfNoUninstall | dfDeleteAfterInstall},
                 {{0, Counted("{app}\\data")}, {48, {3}}});

    TFileRecord f;
    f.DestName = "{win}\\REMOVE32.EXE";
    f.FileTime = 0x01C2345678ABCDEFull;
    f.VersionMS = 0x00010002;
    f.VersionLS = 0x00030004;
    f.Size = 123456;
    f.StoredSize = 65432;
    f.Checksum = 0xCAFEBABE;
    f.CopyMode = cmKeepNewerSilently;
    f.Flags = ffNoUninstall | ffUninstallerProgram;
    f.VersionFlags = vfHasVersion | vfCompareTimes;
    // The 64-bit FileTime is written as eight little-endian bytes at 64. The copy mode, flags and
    // version flags are single bytes from 92.
    ExpectLayout(f, {{0, Counted("{win}\\REMOVE32.EXE")},
                     {64, {0xEF, 0xCD, 0xAB, 0x78, 0x56, 0x34, 0xC2, 0x01}},
                     {72, LE32(0x00010002)},
                     {76, LE32(0x00030004)},
                     {80, LE32(123456)},
                     {84, LE32(65432)},
                     {88, LE32(0xCAFEBABE)},
                     {92, {3, 0x82, 3}}});

    ExpectLayout(TFileLocation{2, 3, 30000}, {{0, LE32(2)}, {4, LE32(3)}, {8, LE32(30000)}});
}

TEST(StructLayoutTest, IconIniDeleteAndRun)
{
    ExpectLayout(TIconRecord{"{group}\\Readme", "{app}\\Readme.txt", "/p", "{app}", "{app}\\x.ico", 2},
                 {{0, Counted("{group}\\Readme")},
                  {48, Counted("{app}\\Readme.txt")},
                  {112, Counted("/p")},
                  {240, Counted("{app}")},
                  {288, Counted("{app}\\x.ico")},
                  {352, LE32(2)}});
    ExpectLayout(TIniRecord{"{win}\\x.ini", "Section", "Key", "Value", ifRemoveSectionAtUninstall},
                 {{0, Counted("{win}\\x.ini")},
                  {64, Counted("Section")},
                  {112, Counted("Key")},
                  {160, Counted("Value")},
                  {288, {2}}});
    ExpectLayout(TDeleteRecord{"{app}\\phb.txt"}, {{0, Counted("{app}\\phb.txt")}, {63, {0}}});
    ExpectLayout(TRunRecord{"{app}\\lexmeter.exe", "Nokestrum", rnNoWait},
                 {{0, Counted("{app}\\lexmeter.exe")}, {64, Counted("Nokestrum")}, {192, {1}}});
}

TEST(StructLayoutTest, RegistryValueByType)
{
    TRegRecord text{0x80000002, "Software\\Kestrum", "Path", "{app}", 0, rtExpandString, rfRemoveKeyAtUninstall};
    // Registry records use zero-terminated fields: the subkey at 4 (128 bytes), the value name at
    // 132 (48 bytes) and the data at 180 (256 bytes), with the type and flags bytes at 436.
    ExpectLayout(text, {{0, LE32(0x80000002)},
                        {4, ToZeroTerminated("Software\\Kestrum")},
                        {132, ToZeroTerminated("Path")},
                        {180, ToZeroTerminated("{app}")},
                        {436, {2, 8}}});
    TRegRecord dword{0x80000001, "Software\\K", "", "", 0x12345678, rtDword, rfKeepExistingValue};
    // A DWORD value is stored as four little-endian bytes at the start of the data field.
    ExpectLayout(dword, {{132, {0}}, {180, LE32(0x12345678)}, {436, {3, 1}}});
    TRegRecord binary{0x80000001, "Software\\K", "Bin", std::string("\x01\x00\xFF", 3), 0, rtBinary, 0};
    // Binary data is a 4-byte length (3), then the bytes, then zero padding.
    ExpectLayout(binary, {{180, {3, 0, 0, 0, 0x01, 0x00, 0xFF, 0}}, {436, {4, 0}}});
    TRegRecord keyOnly{0x80000000, "CLSID\\x", "", "", 0, rtNone, rfRemoveKeyAtUninstall | rfBlankDefaultAtUninstall};
    // With no value type, the whole data field stays zero.
    ExpectLayout(keyOnly, {{180, TBytes(256, 0)}, {436, {0, 12}}});
}

TEST(StructLimitsTest, TextsUpToTheirCapacityFitAndLongerOnesNameTheField)
{
    struct TCase {
        const char* Field;
        size_t Capacity;
        std::function<void(const std::string&)> Encode;
    };
    // Each case sets one field of an otherwise empty record and encodes it.
    auto with = [](auto record, auto field, TRegValueType type = rtNone) {
        return [record, field, type](const std::string& text) mutable {
            record.*field = text;
            if constexpr (std::is_same_v<decltype(record), TRegRecord>)
                record.ValueType = type;
            EncodeRecord(record);
        };
    };
    // Counted texts hold one less than their slot (63 in 64), because of the length byte.
    // Zero-terminated registry fields fill their whole slot (128, 48).
    const TCase cases[] = {
        {"Title", 63, with(TInstallHeader{}, &TInstallHeader::Title)},
        {"UninstallIconTitle", 63, with(TInstallHeader{}, &TInstallHeader::UninstallIconTitle)},
        {"DirName", 47, with(TDirRecord{}, &TDirRecord::DirName)},
        {"DestName", 63, with(TFileRecord{}, &TFileRecord::DestName)},
        {"Parameters", 127, with(TIconRecord{}, &TIconRecord::Parameters)},
        {"WorkingDir", 47, with(TIconRecord{}, &TIconRecord::WorkingDir)},
        {"Value", 127, with(TIniRecord{}, &TIniRecord::Value)},
        {"SubKey", 128, with(TRegRecord{}, &TRegRecord::SubKey)},
        {"ValueName", 48, with(TRegRecord{}, &TRegRecord::ValueName)},
        {"ValueData", 256, with(TRegRecord{}, &TRegRecord::ValueData, rtString)},
        {"ValueData", MaxRegBinarySize, with(TRegRecord{}, &TRegRecord::ValueData, rtBinary)},
        {"DeletePath", 63, with(TDeleteRecord{}, &TDeleteRecord::DeletePath)},
        {"RunParameters", 127, with(TRunRecord{}, &TRunRecord::RunParameters)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field);
        // Exactly the capacity encodes; one byte more must throw, naming the field.
        EXPECT_NO_THROW(c.Encode(std::string(c.Capacity, 'x')));
        try {
            c.Encode(std::string(c.Capacity + 1, 'x'));
            ADD_FAILURE() << "no error";
        } catch (const ERecordFieldError& e) {
            EXPECT_EQ(e.Field, c.Field);
        }
    }
}

// A 128-byte subkey and 256-byte string data fill their slots with no terminating zero and still
// read back equal. An embedded zero byte, which would cut the text short on reading, makes the
// writer throw.
TEST(StructLimitsTest, ZeroTerminatedFieldsTakeTheirWholeRoomAndRefuseZeroBytes)
{
    TRegRecord full;
    full.SubKey = std::string(128, 'k');
    full.ValueData = std::string(256, 'v');
    full.ValueType = rtString;
    TBytes bytes = EncodeRecord(full);
    TRegRecord decoded;
    DecodeRecord(bytes.data(), decoded);
    EXPECT_EQ(decoded, full);
    TRegRecord withZero;
    withZero.SubKey = std::string("a\0b", 3);
    EXPECT_THROW(EncodeRecord(withZero), ERecordFieldError);
}

// Bytes of a record of type TRecord, altered after encoding.
struct TDamagedRecord {
    const char* Name;
    std::function<void()> Decode;
    const char* Field;
};

// Encoding, altering and decoding all happen inside the returned callable, so the throw comes from
// the test's own try block.
template <class TRecord>
std::function<void()> DecodeAltered(const TRecord& record, std::function<void(TBytes&)> alter)
{
    return [record, alter] {
        TBytes bytes = EncodeRecord(record);
        alter(bytes);
        TRecord decoded;
        DecodeRecord(bytes.data(), decoded);
    };
}

TEST(StructLimitsTest, RecordsNoWriterCouldMakeAreDamagedData)
{
    TFileRecord file;
    file.DestName = "{app}\\a.exe";
    TRegRecord binary;
    binary.ValueData = std::string(MaxRegBinarySize, 'b');
    binary.ValueType = rtBinary;
    // Each case alters bytes that EncodeRecord never produces and expects ERecordDamageError,
    // naming the field the decoder rejected.
    const TDamagedRecord cases[] = {
        {"counted string longer than its capacity", DecodeAltered(TDirRecord{"x", 0}, [](TBytes& b) { b[0] = 48; }),
         "DirName"},
        {"zero byte inside a counted string", DecodeAltered(file, [](TBytes& b) { b[3] = 0; }), "DestName"},
        {"zero byte inside a header text", DecodeAltered(TInstallHeader{}, [](TBytes& b) { b[64] = 2; }),
         "TitleWithVersion"},
        {"unknown copy mode", DecodeAltered(file, [](TBytes& b) { b[92] = cmKeepNewerSilently + 1; }), "CopyMode"},
        {"unknown registry value type", DecodeAltered(TRegRecord{}, [](TBytes& b) { b[436] = rtBinary + 1; }),
         "ValueType"},
        // It would reach past the record's end.
        {"binary value longer than its room", DecodeAltered(binary, [](TBytes& b) { b[180] = MaxRegBinarySize + 1; }),
         "ValueData"},
    };
    for (const TDamagedRecord& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Decode();
            ADD_FAILURE() << "no error";
        } catch (const ERecordDamageError& e) {
            EXPECT_EQ(e.Field, c.Field);
            // Reported as damaged data wherever that is caught, in the same words.
            const EZlibDataError& asDataError = e;
            EXPECT_STREQ(asDataError.what(), "zlib: Compressed data is corrupted");
        }
    }
}

TEST(StructLimitsTest, TheLastValueOfEachChoiceAndAnyZeroTerminatedTextStillRead)
{
    TFileRecord file;
    file.CopyMode = cmKeepNewerSilently;
    TBytes fileBytes = EncodeRecord(file);
    TFileRecord decodedFile;
    EXPECT_NO_THROW(DecodeRecord(fileBytes.data(), decodedFile));
    EXPECT_EQ(decodedFile, file);

    TRegRecord reg;
    reg.ValueType = rtBinary;
    TBytes regBytes = EncodeRecord(reg);
    // Bytes after a zero-terminated text's end are no part of it.
    regBytes[4 + 1] = 'z';
    TRegRecord decodedReg;
    EXPECT_NO_THROW(DecodeRecord(regBytes.data(), decodedReg));
    EXPECT_EQ(decodedReg, reg);
}

TEST(StructLimitsTest, ValuesNoReaderWouldTakeAreRefusedByTheWriterNamingTheField)
{
    TFileRecord file;
    file.CopyMode = static_cast<TCopyMode>(cmKeepNewerSilently + 1);
    TRegRecord reg;
    reg.ValueType = static_cast<TRegValueType>(rtBinary + 1);
    TIniRecord ini;
    ini.Value = std::string("a\0b", 3);
    // The writer's messages give the field and the value in decimal: the copy mode one past
    // cmKeepNewerSilently (3) is 4, and the value type one past rtBinary (4) is 5.
    const std::tuple<const char*, std::function<void()>, const char*> cases[] = {
        {"unknown copy mode", [&] { EncodeRecord(file); }, "CopyMode: unknown value 4"},
        {"unknown registry value type", [&] { EncodeRecord(reg); }, "ValueType: unknown value 5"},
        {"zero byte inside a counted string", [&] { EncodeRecord(ini); }, "Value: text contains a zero byte"},
    };
    for (const auto& [name, encode, message] : cases) {
        SCOPED_TRACE(name);
        try {
            encode();
            ADD_FAILURE() << "no error";
        } catch (const ERecordFieldError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(LoaderTableTest, UnfilledImageAndFilledTable)
{
    auto image = UnfilledLoaderTableImage();
    // The unfilled image begins with the setup data signature, and the table follows it at
    // SetupSignatureSize.
    EXPECT_EQ(TBytes(image.begin(), image.begin() + 8), TBytes(SetupDataSignature.begin(), SetupDataSignature.end()));
    TLoaderOffsetTable unfilled;
    ASSERT_TRUE(DecodeRecord(image.data() + SetupSignatureSize, unfilled));
    EXPECT_EQ(unfilled.EngineOffset, TLoaderOffsetTable::NotFilledIn);
    EXPECT_EQ(unfilled.TotalSize, 0);

    TLoaderOffsetTable table{500000, 40000, 30000, 90000, 0xABCDEF01, 70000, 71000};
    // The filled table starts with a 12-byte marker, followed by the seven 4-byte fields from
    // offset 12; 40000 is the second field at 16, the unsigned checksum is at 28 and the last
    // field at 36.
    TBytes bytes = EncodeRecord(table);
    EXPECT_EQ(TBytes(bytes.begin(), bytes.begin() + 12), TBytes(LoaderTableMarker.begin(), LoaderTableMarker.end()));
    EXPECT_EQ(GetI32(bytes.data(), 16), 40000);
    EXPECT_EQ(GetU32(bytes.data(), 28), 0xABCDEF01u);
    EXPECT_EQ(GetI32(bytes.data(), 36), 71000);
    TLoaderOffsetTable decoded;
    ASSERT_TRUE(DecodeRecord(bytes.data(), decoded));
    EXPECT_EQ(decoded, table);
    // A single bit changed in the marker makes DecodeRecord return false rather than throw.
    bytes[11] ^= 1;
    EXPECT_FALSE(DecodeRecord(bytes.data(), decoded));
}

TEST(SliceHeadTest, SignatureAndSize)
{
    uint8_t head[SliceHeadSize];
    // An 8-byte signature is followed by the size.
    EncodeSliceHead(1457664, head);
    EXPECT_EQ(TBytes(head, head + 8), (TBytes{'i', 'd', 's', 'k', 'a', '3', '2', 0x1A}));
    uint32_t size = 0;
    ASSERT_TRUE(DecodeSliceHead(head, size));
    EXPECT_EQ(size, 1457664u);
    // Clearing the signature's last byte makes decoding fail.
    head[7] = 0;
    EXPECT_FALSE(DecodeSliceHead(head, size));
}

} // namespace
