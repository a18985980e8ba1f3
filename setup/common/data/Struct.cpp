#include "Struct.h"

#include "LittleEndian.h"
#include "ZlibStream.h"

#include <algorithm>
#include <cstring>

ERecordFieldError::ERecordFieldError(const std::string& field, const std::string& problem)
    : std::runtime_error(field + ": " + problem), Field(field), Problem(problem)
{
}

namespace {

// A counted string of capacity N: a length byte, then N bytes of room.
std::string GetCounted(const uint8_t* bytes, size_t offset, size_t capacity)
{
  size_t length = bytes[offset];
  if (length > capacity)
    throw EZlibDataError();
  return std::string(reinterpret_cast<const char*>(bytes + offset + 1), length);
}

void PutCounted(uint8_t* bytes, size_t offset, size_t capacity, const std::string& text, const char* field)
{
  if (text.size() > capacity)
    throw ERecordFieldError(field, "text of " + std::to_string(text.size()) + " bytes is longer than the field's " +
                                       std::to_string(capacity));
  bytes[offset] = static_cast<uint8_t>(text.size());
  std::memcpy(bytes + offset + 1, text.data(), text.size());
}

// A text ending at the first zero byte or at the end of its `room` bytes.
std::string GetZeroTerminated(const uint8_t* bytes, size_t offset, size_t room)
{
  const uint8_t* start = bytes + offset;
  return std::string(reinterpret_cast<const char*>(start), std::find(start, start + room, 0) - start);
}

void PutZeroTerminated(uint8_t* bytes, size_t offset, size_t room, const std::string& text, const char* field)
{
  if (text.size() > room)
    throw ERecordFieldError(field, "text of " + std::to_string(text.size()) + " bytes is longer than the field's " +
                                       std::to_string(room));
  if (text.find('\0') != std::string::npos)
    throw ERecordFieldError(field, "text contains a zero byte");
  std::memcpy(bytes + offset, text.data(), text.size());
}

constexpr size_t RegDataOffset = 180;
constexpr size_t RegDataRoom = 256;
constexpr size_t RegBinaryOffset = 184;

} // namespace

void EncodeSliceHead(uint32_t sliceSize, uint8_t* bytes)
{
  std::copy(SliceSignature.begin(), SliceSignature.end(), bytes);
  PutU32(bytes, 8, sliceSize);
}

bool DecodeSliceHead(const uint8_t* bytes, uint32_t& sliceSize)
{
  if (!std::equal(SliceSignature.begin(), SliceSignature.end(), bytes))
    return false;
  sliceSize = GetU32(bytes, 8);
  return true;
}

void DecodeRecord(const uint8_t* bytes, TInstallHeader& r)
{
  r.Title = GetCounted(bytes, 0, 63);
  r.TitleWithVersion = GetCounted(bytes, 64, 63);
  r.NoticeLine = GetCounted(bytes, 128, 63);
  r.DefaultDir = GetCounted(bytes, 192, 63);
  r.DefaultGroup = GetCounted(bytes, 256, 63);
  r.UninstallIconTitle = GetCounted(bytes, 320, 63);
  r.DirCount = GetI32(bytes, 384);
  r.FileCount = GetI32(bytes, 388);
  r.IconCount = GetI32(bytes, 392);
  r.IniCount = GetI32(bytes, 396);
  r.RegCount = GetI32(bytes, 400);
  r.DeleteCount = GetI32(bytes, 404);
  r.RunCount = GetI32(bytes, 408);
  r.LicenseTextSize = GetI32(bytes, 412);
  r.BeforeTextSize = GetI32(bytes, 416);
  r.AfterTextSize = GetI32(bytes, 420);
  r.MinWinMajor = GetU8(bytes, 424);
  r.MinWinMinor = GetU8(bytes, 425);
  r.MinNTMajor = GetU8(bytes, 426);
  r.MinNTMinor = GetU8(bytes, 427);
  r.BackgroundColor = GetU32(bytes, 428);
  r.Options = GetU16(bytes, 432);
}

void EncodeRecord(const TInstallHeader& r, uint8_t* bytes)
{
  std::fill_n(bytes, TInstallHeader::RecordSize, 0);
  PutCounted(bytes, 0, 63, r.Title, "Title");
  PutCounted(bytes, 64, 63, r.TitleWithVersion, "TitleWithVersion");
  PutCounted(bytes, 128, 63, r.NoticeLine, "NoticeLine");
  PutCounted(bytes, 192, 63, r.DefaultDir, "DefaultDir");
  PutCounted(bytes, 256, 63, r.DefaultGroup, "DefaultGroup");
  PutCounted(bytes, 320, 63, r.UninstallIconTitle, "UninstallIconTitle");
  PutI32(bytes, 384, r.DirCount);
  PutI32(bytes, 388, r.FileCount);
  PutI32(bytes, 392, r.IconCount);
  PutI32(bytes, 396, r.IniCount);
  PutI32(bytes, 400, r.RegCount);
  PutI32(bytes, 404, r.DeleteCount);
  PutI32(bytes, 408, r.RunCount);
  PutI32(bytes, 412, r.LicenseTextSize);
  PutI32(bytes, 416, r.BeforeTextSize);
  PutI32(bytes, 420, r.AfterTextSize);
  PutU8(bytes, 424, r.MinWinMajor);
  PutU8(bytes, 425, r.MinWinMinor);
  PutU8(bytes, 426, r.MinNTMajor);
  PutU8(bytes, 427, r.MinNTMinor);
  PutU32(bytes, 428, r.BackgroundColor);
  PutU16(bytes, 432, r.Options);
}

void DecodeRecord(const uint8_t* bytes, TDirRecord& r)
{
  r.DirName = GetCounted(bytes, 0, 47);
  r.Flags = GetU8(bytes, 48);
}

void EncodeRecord(const TDirRecord& r, uint8_t* bytes)
{
  std::fill_n(bytes, TDirRecord::RecordSize, 0);
  PutCounted(bytes, 0, 47, r.DirName, "DirName");
  PutU8(bytes, 48, r.Flags);
}

void DecodeRecord(const uint8_t* bytes, TFileRecord& r)
{
  r.DestName = GetCounted(bytes, 0, 63);
  r.FileTime = GetU64(bytes, 64);
  r.VersionMS = GetU32(bytes, 72);
  r.VersionLS = GetU32(bytes, 76);
  r.Size = GetI32(bytes, 80);
  r.StoredSize = GetI32(bytes, 84);
  r.Checksum = GetU32(bytes, 88);
  r.CopyMode = static_cast<TCopyMode>(GetU8(bytes, 92));
  r.Flags = GetU8(bytes, 93);
  r.VersionFlags = GetU8(bytes, 94);
}

void EncodeRecord(const TFileRecord& r, uint8_t* bytes)
{
  std::fill_n(bytes, TFileRecord::RecordSize, 0);
  PutCounted(bytes, 0, 63, r.DestName, "DestName");
  PutU64(bytes, 64, r.FileTime);
  PutU32(bytes, 72, r.VersionMS);
  PutU32(bytes, 76, r.VersionLS);
  PutI32(bytes, 80, r.Size);
  PutI32(bytes, 84, r.StoredSize);
  PutU32(bytes, 88, r.Checksum);
  PutU8(bytes, 92, r.CopyMode);
  PutU8(bytes, 93, r.Flags);
  PutU8(bytes, 94, r.VersionFlags);
}

void DecodeRecord(const uint8_t* bytes, TFileLocation& r)
{
  r.FirstSlice = GetI32(bytes, 0);
  r.LastSlice = GetI32(bytes, 4);
  r.StartOffset = GetI32(bytes, 8);
}

void EncodeRecord(const TFileLocation& r, uint8_t* bytes)
{
  PutI32(bytes, 0, r.FirstSlice);
  PutI32(bytes, 4, r.LastSlice);
  PutI32(bytes, 8, r.StartOffset);
}

void DecodeRecord(const uint8_t* bytes, TIconRecord& r)
{
  r.IconName = GetCounted(bytes, 0, 47);
  r.Target = GetCounted(bytes, 48, 63);
  r.Parameters = GetCounted(bytes, 112, 127);
  r.WorkingDir = GetCounted(bytes, 240, 47);
  r.IconFile = GetCounted(bytes, 288, 63);
  r.IconIndex = GetI32(bytes, 352);
}

void EncodeRecord(const TIconRecord& r, uint8_t* bytes)
{
  std::fill_n(bytes, TIconRecord::RecordSize, 0);
  PutCounted(bytes, 0, 47, r.IconName, "IconName");
  PutCounted(bytes, 48, 63, r.Target, "Target");
  PutCounted(bytes, 112, 127, r.Parameters, "Parameters");
  PutCounted(bytes, 240, 47, r.WorkingDir, "WorkingDir");
  PutCounted(bytes, 288, 63, r.IconFile, "IconFile");
  PutI32(bytes, 352, r.IconIndex);
}

void DecodeRecord(const uint8_t* bytes, TIniRecord& r)
{
  r.IniFile = GetCounted(bytes, 0, 63);
  r.Section = GetCounted(bytes, 64, 47);
  r.Key = GetCounted(bytes, 112, 47);
  r.Value = GetCounted(bytes, 160, 127);
  r.Flags = GetU8(bytes, 288);
}

void EncodeRecord(const TIniRecord& r, uint8_t* bytes)
{
  std::fill_n(bytes, TIniRecord::RecordSize, 0);
  PutCounted(bytes, 0, 63, r.IniFile, "IniFile");
  PutCounted(bytes, 64, 47, r.Section, "Section");
  PutCounted(bytes, 112, 47, r.Key, "Key");
  PutCounted(bytes, 160, 127, r.Value, "Value");
  PutU8(bytes, 288, r.Flags);
}

void DecodeRecord(const uint8_t* bytes, TRegRecord& r)
{
  r.RootKey = GetU32(bytes, 0);
  r.SubKey = GetZeroTerminated(bytes, 4, 128);
  r.ValueName = GetZeroTerminated(bytes, 132, 48);
  r.ValueType = static_cast<TRegValueType>(GetU8(bytes, 436));
  r.Flags = GetU8(bytes, 437);
  r.ValueData.clear();
  r.ValueDword = 0;
  switch (r.ValueType) {
  case rtString:
  case rtExpandString:
    r.ValueData = GetZeroTerminated(bytes, RegDataOffset, RegDataRoom);
    break;
  case rtDword:
    r.ValueDword = GetU32(bytes, RegDataOffset);
    break;
  case rtBinary: {
    size_t length = GetU8(bytes, RegDataOffset);
    // A longer length would reach past the end of the record.
    if (length > MaxRegBinarySize)
      throw EZlibDataError();
    r.ValueData.assign(reinterpret_cast<const char*>(bytes + RegBinaryOffset), length);
    break;
  }
  default:
    break;
  }
}

void EncodeRecord(const TRegRecord& r, uint8_t* bytes)
{
  std::fill_n(bytes, TRegRecord::RecordSize, 0);
  PutU32(bytes, 0, r.RootKey);
  PutZeroTerminated(bytes, 4, 128, r.SubKey, "SubKey");
  PutZeroTerminated(bytes, 132, 48, r.ValueName, "ValueName");
  switch (r.ValueType) {
  case rtString:
  case rtExpandString:
    PutZeroTerminated(bytes, RegDataOffset, RegDataRoom, r.ValueData, "ValueData");
    break;
  case rtDword:
    PutU32(bytes, RegDataOffset, r.ValueDword);
    break;
  case rtBinary:
    if (r.ValueData.size() > MaxRegBinarySize)
      throw ERecordFieldError("ValueData", "binary value of " + std::to_string(r.ValueData.size()) +
                                               " bytes is longer than " + std::to_string(MaxRegBinarySize));
    PutU8(bytes, RegDataOffset, static_cast<uint8_t>(r.ValueData.size()));
    std::memcpy(bytes + RegBinaryOffset, r.ValueData.data(), r.ValueData.size());
    break;
  default:
    break;
  }
  PutU8(bytes, 436, r.ValueType);
  PutU8(bytes, 437, r.Flags);
}

void DecodeRecord(const uint8_t* bytes, TDeleteRecord& r) { r.DeletePath = GetCounted(bytes, 0, 63); }

void EncodeRecord(const TDeleteRecord& r, uint8_t* bytes)
{
  std::fill_n(bytes, TDeleteRecord::RecordSize, 0);
  PutCounted(bytes, 0, 63, r.DeletePath, "DeletePath");
}

void DecodeRecord(const uint8_t* bytes, TRunRecord& r)
{
  r.RunFile = GetCounted(bytes, 0, 63);
  r.RunParameters = GetCounted(bytes, 64, 127);
  r.Flags = GetU8(bytes, 192);
}

void EncodeRecord(const TRunRecord& r, uint8_t* bytes)
{
  std::fill_n(bytes, TRunRecord::RecordSize, 0);
  PutCounted(bytes, 0, 63, r.RunFile, "RunFile");
  PutCounted(bytes, 64, 127, r.RunParameters, "RunParameters");
  PutU8(bytes, 192, r.Flags);
}

bool DecodeRecord(const uint8_t* bytes, TLoaderOffsetTable& r)
{
  if (!std::equal(LoaderTableMarker.begin(), LoaderTableMarker.end(), bytes))
    return false;
  r.TotalSize = GetI32(bytes, 12);
  r.EngineOffset = GetI32(bytes, 16);
  r.EngineStoredSize = GetI32(bytes, 20);
  r.EngineSize = GetI32(bytes, 24);
  r.EngineChecksum = GetU32(bytes, 28);
  r.DataOffset = GetI32(bytes, 32);
  r.FileDataOffset = GetI32(bytes, 36);
  return true;
}

void EncodeRecord(const TLoaderOffsetTable& r, uint8_t* bytes)
{
  std::copy(LoaderTableMarker.begin(), LoaderTableMarker.end(), bytes);
  PutI32(bytes, 12, r.TotalSize);
  PutI32(bytes, 16, r.EngineOffset);
  PutI32(bytes, 20, r.EngineStoredSize);
  PutI32(bytes, 24, r.EngineSize);
  PutU32(bytes, 28, r.EngineChecksum);
  PutI32(bytes, 32, r.DataOffset);
  PutI32(bytes, 36, r.FileDataOffset);
}
