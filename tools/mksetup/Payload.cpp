/*
 * Loads the installed files and the wizard texts from their sources, and fills in what each file
 * record says about its contents. LoadPayloadFile converts text files to the ANSI code page first.
 * The recorded size, Adler-32 and version are therefore those of the bytes actually installed.
 * CheckFitsFormat guards each value that goes into a signed 32-bit field.
 */
#include "Payload.h"

#include "AnsiText.h"
#include "MkSetupError.h"
#include "SourceFile.h"
#include "ZlibStream.h"

#include <cstdint>
#include <ctime>
#include <optional>

namespace {

// Seconds from 1601-01-01 (the FILETIME epoch) to 1970-01-01.
constexpr int64_t FileTimeEpochOffset = 11644473600;

// Returns the modification time in local-time FILETIME units of 100 ns: the UTC seconds plus the
// local offset, moved to the 1601 epoch. For mtime 0 in a UTC+0 zone this gives 11644473600 *
// 10000000 = 116444736000000000.
uint64_t LocalFileTime(const struct stat& info)
{
    struct tm local;
    time_t seconds = info.st_mtim.tv_sec;
    localtime_r(&seconds, &local);
    int64_t localSeconds = static_cast<int64_t>(seconds) + local.tm_gmtoff;
    return static_cast<uint64_t>((localSeconds + FileTimeEpochOffset) * 10000000 + info.st_mtim.tv_nsec / 100);
}

std::string VersionText(const TFileVersion& version)
{
    return std::to_string(version.MS >> 16) + "." + std::to_string(version.MS & 0xFFFF) + "." +
           std::to_string(version.LS >> 16) + "." + std::to_string(version.LS & 0xFFFF);
}

// The version stated in the description, else the file's own. A stated
// version that differs from the file's own would make every later
// installation misjudge which copy is newer.
std::optional<TFileVersion> FileVersionOf(const TFileOrigin& source, const std::vector<uint8_t>& bytes)
{
    std::optional<TFileVersion> own = ReadPeFileVersion(bytes);
    if (source.Version && own && (source.Version->MS != own->MS || source.Version->LS != own->LS))
        throw EMkSetupError(source.Field + ".Version", VersionText(*source.Version) +
                                                           " contradicts the version resource of " + source.Path +
                                                           " (" + VersionText(*own) + ")");
    return source.Version ? source.Version : own;
}

std::string AnsiTextOf(const std::vector<uint8_t>& utf8, const std::string& where)
{
    std::string text(utf8.begin(), utf8.end());
    // A leading UTF-8 byte order mark is dropped so that it does not become part of the converted
    // text.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    try {
        return Utf8ToAnsi(WithCrLf(text));
    } catch (const EAnsiTextError& e) {
        // Conversion errors are raised again with the source's field name, so the message says
        // which source failed.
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
    TSourceFile file = ReadSourceFile(source.Path, source.Field + ".Source");
    std::vector<uint8_t> bytes = std::move(file.Bytes);
    if (source.AnsiText) {
        std::string text = AnsiTextOf(bytes, source.Field + ".Source");
        bytes.assign(text.begin(), text.end());
        CheckFitsFormat(bytes.size(), source.Field + ".Source", "converted text");
    }
    // Size and checksum are taken after any text conversion.
    record.Size = static_cast<int32_t>(bytes.size());
    record.Checksum = Adler32(1, bytes.data(), bytes.size());
    record.FileTime = LocalFileTime(file.Info);
    // Only records flagged vfHasVersion get a version, and for them a missing version is refused
    // rather than left as zero.
    if (record.VersionFlags & vfHasVersion) {
        std::optional<TFileVersion> version = FileVersionOf(source, bytes);
        if (!version)
            throw EMkSetupError(source.Field + ".Version", "vfHasVersion is set but " + source.Path +
                                                               " has no version resource; give \"Version\"");
        record.VersionMS = version->MS;
        record.VersionLS = version->LS;
    }
    return bytes;
}

std::string LoadText(const TTextOrigin& source)
{
    // An empty path gives an empty text, which the setup data writer stores as no block at all.
    if (source.Path.empty())
        return std::string();
    std::string text = AnsiTextOf(ReadSourceFile(source.Path, source.Field).Bytes, source.Field);
    CheckFitsFormat(text.size(), source.Field, "text");
    return text;
}
