#pragma once
// The records of the setup data, the loader's offset table and the head of a
// slice of file data. Each record has a fixed size and is read and written
// field by field at fixed offsets; texts are bytes in the ANSI code page.
//
// Decoding raises EZlibDataError for a record no writer could have made (a
// counted string longer than its capacity, a binary value longer than its
// room), so that such data is reported as damaged like any other. Encoding
// raises ERecordFieldError for a value that does not fit its field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class ERecordFieldError : public std::runtime_error {
public:
  ERecordFieldError(const std::string& field, const std::string& problem);
  std::string Field;
  std::string Problem;
};

// --- signatures ---------------------------------------------------------------

inline constexpr size_t SetupSignatureSize = 8;
inline constexpr std::array<uint8_t, SetupSignatureSize> SetupDataSignature = {'i', '1', '0', '9', '-', '3', '2', 0x1A};
inline constexpr size_t SliceSignatureSize = 8;
inline constexpr std::array<uint8_t, SliceSignatureSize> SliceSignature = {'i', 'd', 's', 'k', 'a', '3', '2', 0x1A};
inline constexpr size_t FileDataMarkerSize = 4;
inline constexpr std::array<uint8_t, FileDataMarkerSize> FileDataMarker = {'z', 'l', 'b', 0x1A};

// --- header -------------------------------------------------------------------

enum TSetupOption : uint16_t {
  ioNoLoaderPrompt = 1 << 0,
  ioUninstall = 1 << 1,
  ioOwnAppDir = 1 << 2,
  ioNoDirPage = 1 << 3,
  ioNoGroupPage = 1 << 4,
  ioOfferNoIcons = 1 << 5,
  ioForceRestart = 1 << 6,
  ioPlainBackground = 1 << 7,
  ioDirUnderProgramFiles = 1 << 8,
  ioUninstallIconAlways = 1 << 9,
  ioReuseUninstallKey = 1 << 10,
};

struct TInstallHeader {
  static constexpr int32_t RecordSize = 434;
  std::string Title;              // capacity 63
  std::string TitleWithVersion;   // capacity 63
  std::string NoticeLine;         // capacity 63
  std::string DefaultDir;         // capacity 63
  std::string DefaultGroup;       // capacity 63
  std::string UninstallIconTitle; // capacity 63
  int32_t DirCount = 0;
  int32_t FileCount = 0;
  int32_t IconCount = 0;
  int32_t IniCount = 0;
  int32_t RegCount = 0;
  int32_t DeleteCount = 0;
  int32_t RunCount = 0;
  int32_t LicenseTextSize = 0;
  int32_t BeforeTextSize = 0;
  int32_t AfterTextSize = 0;
  uint8_t MinWinMajor = 0;
  uint8_t MinWinMinor = 0;
  uint8_t MinNTMajor = 0;
  uint8_t MinNTMinor = 0;
  uint32_t BackgroundColor = 0; // 0x00BBGGRR
  uint16_t Options = 0;         // TSetupOption bits
  auto Fields() const
  {
    return std::tie(Title, TitleWithVersion, NoticeLine, DefaultDir, DefaultGroup, UninstallIconTitle, DirCount,
                    FileCount, IconCount, IniCount, RegCount, DeleteCount, RunCount, LicenseTextSize, BeforeTextSize,
                    AfterTextSize, MinWinMajor, MinWinMinor, MinNTMajor, MinNTMinor, BackgroundColor, Options);
  }
};

// --- records ------------------------------------------------------------------

enum TDirFlag : uint8_t {
  dfNoUninstall = 1 << 0,
  dfDeleteAfterInstall = 1 << 1,
};

struct TDirRecord {
  static constexpr int32_t RecordSize = 49;
  std::string DirName; // capacity 47
  uint8_t Flags = 0;   // TDirFlag bits
  auto Fields() const { return std::tie(DirName, Flags); }
};

enum TCopyMode : uint8_t {
  cmNormal = 0,
  cmOnlyIfAbsent = 1,
  cmAlwaysReplace = 2,
  cmKeepNewerSilently = 3,
};

enum TFileFlag : uint8_t {
  ffConfirmOverwrite = 1 << 0,
  ffNoUninstall = 1 << 1,
  ffReplaceOnRestart = 1 << 2,
  ffDeleteAfterInstall = 1 << 3,
  ffRegisterServer = 1 << 4,
  ffSharedCount = 1 << 5,
  ffReadme = 1 << 6,
  ffUninstallerProgram = 1 << 7,
};

enum TVersionFlag : uint8_t {
  vfCompareTimes = 1 << 0,
  vfHasVersion = 1 << 1,
};

struct TFileRecord {
  static constexpr int32_t RecordSize = 95;
  std::string DestName;   // capacity 63
  uint64_t FileTime = 0;  // FILETIME in local time
  uint32_t VersionMS = 0;
  uint32_t VersionLS = 0;
  int32_t Size = 0;
  int32_t StoredSize = 0; // of the zlib stream, marker not included
  uint32_t Checksum = 0;
  TCopyMode CopyMode = cmNormal;
  uint8_t Flags = 0;        // TFileFlag bits
  uint8_t VersionFlags = 0; // TVersionFlag bits
  auto Fields() const
  {
    return std::tie(DestName, FileTime, VersionMS, VersionLS, Size, StoredSize, Checksum, CopyMode, Flags,
                    VersionFlags);
  }
};

struct TFileLocation {
  static constexpr int32_t RecordSize = 12;
  int32_t FirstSlice = 0;
  int32_t LastSlice = 0;
  int32_t StartOffset = 0; // of the file-data marker, from the start of FirstSlice
  auto Fields() const { return std::tie(FirstSlice, LastSlice, StartOffset); }
};

struct TIconRecord {
  static constexpr int32_t RecordSize = 356;
  std::string IconName;   // capacity 47
  std::string Target;     // capacity 63
  std::string Parameters; // capacity 127
  std::string WorkingDir; // capacity 47
  std::string IconFile;   // capacity 63
  int32_t IconIndex = 0;
  auto Fields() const { return std::tie(IconName, Target, Parameters, WorkingDir, IconFile, IconIndex); }
};

enum TIniFlag : uint8_t {
  ifRemoveKeyAtUninstall = 1 << 0,
  ifRemoveSectionAtUninstall = 1 << 1,
};

struct TIniRecord {
  static constexpr int32_t RecordSize = 289;
  std::string IniFile; // capacity 63
  std::string Section; // capacity 47
  std::string Key;     // capacity 47
  std::string Value;   // capacity 127
  uint8_t Flags = 0;   // TIniFlag bits
  auto Fields() const { return std::tie(IniFile, Section, Key, Value, Flags); }
};

enum TRegValueType : uint8_t {
  rtNone = 0,         // the key only
  rtString = 1,       // REG_SZ
  rtExpandString = 2, // REG_EXPAND_SZ
  rtDword = 3,        // REG_DWORD
  rtBinary = 4,       // REG_BINARY
};

enum TRegFlag : uint8_t {
  rfKeepExistingValue = 1 << 0,
  rfRemoveValueAtUninstall = 1 << 1,
  rfBlankDefaultAtUninstall = 1 << 2,
  rfRemoveKeyAtUninstall = 1 << 3,
};

inline constexpr size_t MaxRegBinarySize = 252;

struct TRegRecord {
  static constexpr int32_t RecordSize = 438;
  uint32_t RootKey = 0;           // predefined key handle value, e.g. 0x80000002
  std::string SubKey;             // up to 128 bytes
  std::string ValueName;          // up to 48 bytes; empty = the default value
  std::string ValueData;          // rtString/rtExpandString: up to 256 bytes; rtBinary: up to 252 bytes
  uint32_t ValueDword = 0;        // rtDword
  TRegValueType ValueType = rtNone;
  uint8_t Flags = 0;              // TRegFlag bits
  auto Fields() const { return std::tie(RootKey, SubKey, ValueName, ValueData, ValueDword, ValueType, Flags); }
};

struct TDeleteRecord {
  static constexpr int32_t RecordSize = 64;
  std::string DeletePath; // capacity 63
  auto Fields() const { return std::tie(DeletePath); }
};

enum TRunFlag : uint8_t {
  rnNoWait = 1 << 0,
};

struct TRunRecord {
  static constexpr int32_t RecordSize = 193;
  std::string RunFile;       // capacity 63
  std::string RunParameters; // capacity 127
  uint8_t Flags = 0;         // TRunFlag bits
  auto Fields() const { return std::tie(RunFile, RunParameters, Flags); }
};

// --- loader offset table ------------------------------------------------------

// The loader carries SetupDataSignature directly followed by this table in
// its initialised data; the package writer finds it by its marker and fills
// it in. EngineOffset is -1 until then.
inline constexpr size_t LoaderTableMarkerSize = 12;
inline constexpr std::array<uint8_t, LoaderTableMarkerSize> LoaderTableMarker = {
    'v', 'x', 'L', 'd', 'r', 'T', 'a', 'b', 0x1A, 0x5C, 0xE3, 0x07};

struct TLoaderOffsetTable {
  static constexpr int32_t RecordSize = 40;
  static constexpr int32_t NotFilledIn = -1;
  int32_t TotalSize = 0;
  int32_t EngineOffset = NotFilledIn;
  int32_t EngineStoredSize = 0;
  int32_t EngineSize = 0;
  uint32_t EngineChecksum = 0;
  int32_t DataOffset = 0;
  int32_t FileDataOffset = 0; // 0 when the file data lies in slice files
  auto Fields() const
  {
    return std::tie(TotalSize, EngineOffset, EngineStoredSize, EngineSize, EngineChecksum, DataOffset, FileDataOffset);
  }
};

// The 48 bytes the loader embeds: the setup-data signature and an unfilled
// table. The loader must read its copy through a volatile access (or from
// its own file), since the compiler would otherwise fold in these values.
inline constexpr size_t LoaderTableImageSize = SetupSignatureSize + TLoaderOffsetTable::RecordSize;
constexpr std::array<uint8_t, LoaderTableImageSize> UnfilledLoaderTableImage()
{
  std::array<uint8_t, LoaderTableImageSize> image{};
  for (size_t i = 0; i < SetupSignatureSize; ++i)
    image[i] = SetupDataSignature[i];
  for (size_t i = 0; i < LoaderTableMarkerSize; ++i)
    image[SetupSignatureSize + i] = LoaderTableMarker[i];
  for (size_t i = 0; i < 4; ++i) // EngineOffset, at table offset 16
    image[SetupSignatureSize + 16 + i] = 0xFF;
  return image;
}

// --- slice head ---------------------------------------------------------------

inline constexpr size_t SliceHeadSize = 12;

void EncodeSliceHead(uint32_t sliceSize, uint8_t* bytes);
// False when the bytes do not begin with the slice signature.
bool DecodeSliceHead(const uint8_t* bytes, uint32_t& sliceSize);

// Records are equal when every field is; used by tests and read-backs.
template <class TRecord, class = decltype(std::declval<const TRecord&>().Fields())>
bool operator==(const TRecord& a, const TRecord& b)
{
  return a.Fields() == b.Fields();
}
template <class TRecord, class = decltype(std::declval<const TRecord&>().Fields())>
bool operator!=(const TRecord& a, const TRecord& b)
{
  return !(a == b);
}

// --- reading and writing ------------------------------------------------------
// `bytes` holds exactly RecordSize bytes of the record's type. Encoding
// fills every byte, unused string room included, so equal records give
// equal bytes.

void DecodeRecord(const uint8_t* bytes, TInstallHeader& record);
void DecodeRecord(const uint8_t* bytes, TDirRecord& record);
void DecodeRecord(const uint8_t* bytes, TFileRecord& record);
void DecodeRecord(const uint8_t* bytes, TFileLocation& record);
void DecodeRecord(const uint8_t* bytes, TIconRecord& record);
void DecodeRecord(const uint8_t* bytes, TIniRecord& record);
void DecodeRecord(const uint8_t* bytes, TRegRecord& record);
void DecodeRecord(const uint8_t* bytes, TDeleteRecord& record);
void DecodeRecord(const uint8_t* bytes, TRunRecord& record);
// The table's bytes start at its marker; false when the marker differs.
bool DecodeRecord(const uint8_t* bytes, TLoaderOffsetTable& record);

void EncodeRecord(const TInstallHeader& record, uint8_t* bytes);
void EncodeRecord(const TDirRecord& record, uint8_t* bytes);
void EncodeRecord(const TFileRecord& record, uint8_t* bytes);
void EncodeRecord(const TFileLocation& record, uint8_t* bytes);
void EncodeRecord(const TIconRecord& record, uint8_t* bytes);
void EncodeRecord(const TIniRecord& record, uint8_t* bytes);
void EncodeRecord(const TRegRecord& record, uint8_t* bytes);
void EncodeRecord(const TDeleteRecord& record, uint8_t* bytes);
void EncodeRecord(const TRunRecord& record, uint8_t* bytes);
void EncodeRecord(const TLoaderOffsetTable& record, uint8_t* bytes);

template <class TRecord> std::vector<uint8_t> EncodeRecord(const TRecord& record)
{
  std::vector<uint8_t> bytes(TRecord::RecordSize);
  EncodeRecord(record, bytes.data());
  return bytes;
}
