#include "Payload.h"

#include "AnsiText.h"
#include "MkSetupError.h"
#include "ZlibStream.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>

namespace {

struct TSourceFile {
  std::vector<uint8_t> Bytes;
  uint64_t FileTime; // local time, 100 ns units since 1601
};

// Seconds from 1601-01-01 (the FILETIME epoch) to 1970-01-01.
constexpr int64_t FileTimeEpochOffset = 11644473600;

uint64_t LocalFileTime(const struct stat& info)
{
  struct tm local;
  time_t seconds = info.st_mtim.tv_sec;
  localtime_r(&seconds, &local);
  int64_t localSeconds = static_cast<int64_t>(seconds) + local.tm_gmtoff;
  return static_cast<uint64_t>((localSeconds + FileTimeEpochOffset) * 10000000 + info.st_mtim.tv_nsec / 100);
}

TSourceFile ReadSource(const std::string& path, const std::string& where)
{
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    throw EMkSetupError(where, "source file " + path + " does not exist");
  // Checked before reading, so a huge file is refused without loading it.
  CheckFitsFormat(static_cast<uint64_t>(info.st_size), where, "file " + path);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof())
    throw EMkSetupError(where, "source file " + path + " cannot be read");
  return {std::move(bytes), LocalFileTime(info)};
}

std::string AnsiTextOf(const std::vector<uint8_t>& utf8, const std::string& where)
{
  std::string text(utf8.begin(), utf8.end());
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
    text.erase(0, 3);
  try {
    return Utf8ToAnsi(WithCrLf(text));
  } catch (const EAnsiTextError& e) {
    throw EMkSetupError(where, e.what());
  }
}

} // namespace

void CheckFitsFormat(uint64_t size, const std::string& where, const std::string& what)
{
  if (size > INT32_MAX)
    throw EMkSetupError(where, what + " of " + std::to_string(size) +
                                   " bytes does not fit the format (at most 2147483647 bytes)");
}

std::vector<uint8_t> LoadPayloadFile(const TFileOrigin& source, TFileRecord& record)
{
  TSourceFile file = ReadSource(source.Path, source.Field + ".Source");
  std::vector<uint8_t> bytes = std::move(file.Bytes);
  if (source.AnsiText) {
    std::string text = AnsiTextOf(bytes, source.Field + ".Source");
    bytes.assign(text.begin(), text.end());
    CheckFitsFormat(bytes.size(), source.Field + ".Source", "converted text");
  }
  record.Size = static_cast<int32_t>(bytes.size());
  record.Checksum = Adler32(1, bytes.data(), bytes.size());
  record.FileTime = file.FileTime;
  if (record.VersionFlags & vfHasVersion) {
    std::optional<TFileVersion> version = source.Version ? source.Version : ReadPeFileVersion(bytes);
    if (!version)
      throw EMkSetupError(source.Field + ".Version",
                          "vfHasVersion is set but " + source.Path + " has no version resource; give \"Version\"");
    record.VersionMS = version->MS;
    record.VersionLS = version->LS;
  }
  return bytes;
}

std::string LoadText(const TTextOrigin& source)
{
  if (source.Path.empty())
    return std::string();
  std::string text = AnsiTextOf(ReadSource(source.Path, source.Field).Bytes, source.Field);
  CheckFitsFormat(text.size(), source.Field, "text");
  return text;
}
