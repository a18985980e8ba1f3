#pragma once
// The records of the setup data, the loader's offset table and the head of a
// slice of file data. Each states its layout once (see RecordLayout.h); the
// size that layout adds up to is checked against the format's fixed size at
// compile time.
//
// Decoding raises ERecordDamageError for a record no writer could have made
// (a counted string longer than its capacity or holding a zero byte, an
// unknown copy mode or value type, a binary value longer than its room), so
// that such data is reported as damaged like any other. Encoding raises
// ERecordFieldError for a value that has no place in its field.

#include "RecordLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
    std::string Title;
    std::string TitleWithVersion;
    std::string NoticeLine;
    std::string DefaultDir;
    std::string DefaultGroup;
    std::string UninstallIconTitle;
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

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        using R = TInstallHeader;
        io.Counted(&R::Title, 63, "Title");
        io.Counted(&R::TitleWithVersion, 63, "TitleWithVersion");
        io.Counted(&R::NoticeLine, 63, "NoticeLine");
        io.Counted(&R::DefaultDir, 63, "DefaultDir");
        io.Counted(&R::DefaultGroup, 63, "DefaultGroup");
        io.Counted(&R::UninstallIconTitle, 63, "UninstallIconTitle");
        io.Number(&R::DirCount, "DirCount");
        io.Number(&R::FileCount, "FileCount");
        io.Number(&R::IconCount, "IconCount");
        io.Number(&R::IniCount, "IniCount");
        io.Number(&R::RegCount, "RegCount");
        io.Number(&R::DeleteCount, "DeleteCount");
        io.Number(&R::RunCount, "RunCount");
        io.Number(&R::LicenseTextSize, "LicenseTextSize");
        io.Number(&R::BeforeTextSize, "BeforeTextSize");
        io.Number(&R::AfterTextSize, "AfterTextSize");
        io.Number(&R::MinWinMajor, "MinWinMajor");
        io.Number(&R::MinWinMinor, "MinWinMinor");
        io.Number(&R::MinNTMajor, "MinNTMajor");
        io.Number(&R::MinNTMinor, "MinNTMinor");
        io.Number(&R::BackgroundColor, "BackgroundColor");
        io.Number(&R::Options, "Options");
    }
};
static_assert(LayoutSize<TInstallHeader>() == TInstallHeader::RecordSize);

// --- records ------------------------------------------------------------------

enum TDirFlag : uint8_t {
    dfNoUninstall = 1 << 0,
    dfDeleteAfterInstall = 1 << 1,
};

struct TDirRecord {
    static constexpr int32_t RecordSize = 49;
    std::string DirName;
    uint8_t Flags = 0; // TDirFlag bits

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        io.Counted(&TDirRecord::DirName, 47, "DirName");
        io.Number(&TDirRecord::Flags, "Flags");
    }
};
static_assert(LayoutSize<TDirRecord>() == TDirRecord::RecordSize);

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
    std::string DestName;
    uint64_t FileTime = 0; // FILETIME in local time
    uint32_t VersionMS = 0;
    uint32_t VersionLS = 0;
    int32_t Size = 0;
    int32_t StoredSize = 0; // of the zlib stream, marker not included
    uint32_t Checksum = 0;
    TCopyMode CopyMode = cmNormal;
    uint8_t Flags = 0;        // TFileFlag bits
    uint8_t VersionFlags = 0; // TVersionFlag bits

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        using R = TFileRecord;
        io.Counted(&R::DestName, 63, "DestName");
        io.Number(&R::FileTime, "FileTime");
        io.Number(&R::VersionMS, "VersionMS");
        io.Number(&R::VersionLS, "VersionLS");
        io.Number(&R::Size, "Size");
        io.Number(&R::StoredSize, "StoredSize");
        io.Number(&R::Checksum, "Checksum");
        io.Choice(&R::CopyMode, cmKeepNewerSilently, "CopyMode");
        io.Number(&R::Flags, "Flags");
        io.Number(&R::VersionFlags, "VersionFlags");
    }
};
static_assert(LayoutSize<TFileRecord>() == TFileRecord::RecordSize);

struct TFileLocation {
    static constexpr int32_t RecordSize = 12;
    int32_t FirstSlice = 0;
    int32_t LastSlice = 0;
    int32_t StartOffset = 0; // of the file-data marker, from the start of FirstSlice

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        io.Number(&TFileLocation::FirstSlice, "FirstSlice");
        io.Number(&TFileLocation::LastSlice, "LastSlice");
        io.Number(&TFileLocation::StartOffset, "StartOffset");
    }
};
static_assert(LayoutSize<TFileLocation>() == TFileLocation::RecordSize);

struct TIconRecord {
    static constexpr int32_t RecordSize = 356;
    std::string IconName;
    std::string Target;
    std::string Parameters;
    std::string WorkingDir;
    std::string IconFile;
    int32_t IconIndex = 0;

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        using R = TIconRecord;
        io.Counted(&R::IconName, 47, "IconName");
        io.Counted(&R::Target, 63, "Target");
        io.Counted(&R::Parameters, 127, "Parameters");
        io.Counted(&R::WorkingDir, 47, "WorkingDir");
        io.Counted(&R::IconFile, 63, "IconFile");
        io.Number(&R::IconIndex, "IconIndex");
    }
};
static_assert(LayoutSize<TIconRecord>() == TIconRecord::RecordSize);

enum TIniFlag : uint8_t {
    ifRemoveKeyAtUninstall = 1 << 0,
    ifRemoveSectionAtUninstall = 1 << 1,
};

struct TIniRecord {
    static constexpr int32_t RecordSize = 289;
    std::string IniFile;
    std::string Section;
    std::string Key;
    std::string Value;
    uint8_t Flags = 0; // TIniFlag bits

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        using R = TIniRecord;
        io.Counted(&R::IniFile, 63, "IniFile");
        io.Counted(&R::Section, 47, "Section");
        io.Counted(&R::Key, 47, "Key");
        io.Counted(&R::Value, 127, "Value");
        io.Number(&R::Flags, "Flags");
    }
};
static_assert(LayoutSize<TIniRecord>() == TIniRecord::RecordSize);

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

inline constexpr size_t RegValueDataRoom = 256;
// The binary value's length byte is followed by three unused bytes.
inline constexpr size_t RegBinaryGap = 3;
inline constexpr size_t MaxRegBinarySize = RegValueDataRoom - 1 - RegBinaryGap;

struct TRegRecord {
    static constexpr int32_t RecordSize = 438;
    uint32_t RootKey = 0; // predefined key handle value, e.g. 0x80000002
    std::string SubKey;
    std::string ValueName;   // empty = the default value
    std::string ValueData;   // rtString, rtExpandString and rtBinary
    uint32_t ValueDword = 0; // rtDword
    TRegValueType ValueType = rtNone;
    uint8_t Flags = 0; // TRegFlag bits

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        using R = TRegRecord;
        io.Number(&R::RootKey, "RootKey");
        io.ZeroTerminated(&R::SubKey, 128, "SubKey");
        io.ZeroTerminated(&R::ValueName, 48, "ValueName");
        // What the data's room holds depends on ValueType, which lies behind it.
        io.Later(RegValueDataRoom, [](auto& data) { LayoutValueData(data); });
        io.Choice(&R::ValueType, rtBinary, "ValueType");
        io.Number(&R::Flags, "Flags");
    }

    template <class TIo>
    static void LayoutValueData(TIo& io)
    {
        switch (io.Record().ValueType) {
        case rtString:
        case rtExpandString:
            io.ZeroTerminated(&TRegRecord::ValueData, RegValueDataRoom, "ValueData");
            break;
        case rtDword:
            io.Number(&TRegRecord::ValueDword, "ValueData");
            break;
        case rtBinary:
            io.Binary(&TRegRecord::ValueData, RegBinaryGap, MaxRegBinarySize, "ValueData");
            break;
        case rtNone:
            break;
        }
    }
};
static_assert(LayoutSize<TRegRecord>() == TRegRecord::RecordSize);

struct TDeleteRecord {
    static constexpr int32_t RecordSize = 64;
    std::string DeletePath;

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        io.Counted(&TDeleteRecord::DeletePath, 63, "DeletePath");
    }
};
static_assert(LayoutSize<TDeleteRecord>() == TDeleteRecord::RecordSize);

enum TRunFlag : uint8_t {
    rnNoWait = 1 << 0,
};

struct TRunRecord {
    static constexpr int32_t RecordSize = 193;
    std::string RunFile;
    std::string RunParameters;
    uint8_t Flags = 0; // TRunFlag bits

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        io.Counted(&TRunRecord::RunFile, 63, "RunFile");
        io.Counted(&TRunRecord::RunParameters, 127, "RunParameters");
        io.Number(&TRunRecord::Flags, "Flags");
    }
};
static_assert(LayoutSize<TRunRecord>() == TRunRecord::RecordSize);

// --- loader offset table ------------------------------------------------------

// The loader carries SetupDataSignature directly followed by this table in
// its initialised data; the package writer finds it by its marker and fills
// it in. EngineOffset is -1 until then.
inline constexpr size_t LoaderTableMarkerSize = 12;
inline constexpr std::array<uint8_t, LoaderTableMarkerSize> LoaderTableMarker = {'v', 'x', 'L',  'd',  'r',  'T',
                                                                                 'a', 'b', 0x1A, 0x5C, 0xE3, 0x07};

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

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        using R = TLoaderOffsetTable;
        io.Fixed(LoaderTableMarker);
        io.Number(&R::TotalSize, "TotalSize");
        io.Number(&R::EngineOffset, "EngineOffset");
        io.Number(&R::EngineStoredSize, "EngineStoredSize");
        io.Number(&R::EngineSize, "EngineSize");
        io.Number(&R::EngineChecksum, "EngineChecksum");
        io.Number(&R::DataOffset, "DataOffset");
        io.Number(&R::FileDataOffset, "FileDataOffset");
    }
};
static_assert(LayoutSize<TLoaderOffsetTable>() == TLoaderOffsetTable::RecordSize);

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

struct TSliceHead {
    static constexpr int32_t RecordSize = 12;
    uint32_t SliceSize = 0; // these 12 bytes included

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        io.Fixed(SliceSignature);
        io.Number(&TSliceHead::SliceSize, "SliceSize");
    }
};
static_assert(LayoutSize<TSliceHead>() == TSliceHead::RecordSize);

inline constexpr size_t SliceHeadSize = TSliceHead::RecordSize;

void EncodeSliceHead(uint32_t sliceSize, uint8_t* bytes);
// False when the bytes do not begin with the slice signature.
bool DecodeSliceHead(const uint8_t* bytes, uint32_t& sliceSize);

// --- reading and writing ------------------------------------------------------
// `bytes` holds exactly RecordSize bytes of the record's type. Encoding
// fills every byte, unused room included, so equal records give equal bytes.

template <class TRecord, std::enable_if_t<HasLayout<TRecord>, int> = 0>
void DecodeRecord(const uint8_t* bytes, TRecord& record)
{
    ReadLayout(bytes, record);
}

// The table's bytes start at its marker; false when the marker differs.
bool DecodeRecord(const uint8_t* bytes, TLoaderOffsetTable& record);

template <class TRecord, std::enable_if_t<HasLayout<TRecord>, int> = 0>
void EncodeRecord(const TRecord& record, uint8_t* bytes)
{
    WriteLayout(record, bytes);
}

template <class TRecord>
std::vector<uint8_t> EncodeRecord(const TRecord& record)
{
    std::vector<uint8_t> bytes(TRecord::RecordSize);
    EncodeRecord(record, bytes.data());
    return bytes;
}
