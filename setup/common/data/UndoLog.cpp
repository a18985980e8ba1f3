#include "UndoLog.h"

#include <algorithm>

#include "LittleEndian.h"

namespace {

// Header.
constexpr std::size_t SignatureOffset = 0;
constexpr std::size_t CountOffset = 8;
constexpr std::size_t AppNameOffset = 10;
constexpr std::size_t AdminOffset = 74;

// Record head: Prev and Next at 0 and 4 are links in memory only.
constexpr std::size_t ExtraOffset = 8;
constexpr std::size_t KindOffset = 12;
constexpr std::size_t DataLenOffset = 13;

static_assert(AdminOffset + 1 + 3 == UndoLogHeaderSize, "header: admin flag and three reserved bytes end it");
static_assert(AppNameOffset + 1 + MaxUndoAppNameLength == AdminOffset, "header: counted name of 63 bytes");
static_assert(DataLenOffset + 2 == UndoRecordHeadSize, "record head: DataLen ends it");

void AppendHead(std::vector<uint8_t>& bytes, const TUndoRecord& record)
{
    uint8_t head[UndoRecordHeadSize] = {};
    PutU32(head, ExtraOffset, record.Extra);
    PutU8(head, KindOffset, record.Kind);
    PutU16(head, DataLenOffset, static_cast<uint16_t>(record.Data.size()));
    bytes.insert(bytes.end(), head, head + UndoRecordHeadSize);
}

class TLogReader {
public:
    TLogReader(TDataFile& file, const std::string& fileName, const char* damagedText)
        : File(file), FileName(fileName), DamagedText(damagedText)
    {}

    void Read(TUndoChanges& log)
    {
        uint8_t header[UndoLogHeaderSize];
        ReadExact(File, header, UndoLogHeaderSize);
        if (!std::equal(UndoLogSignature.begin(), UndoLogSignature.end(), header + SignatureOffset))
            Damaged();
        const std::size_t nameLength = GetU8(header, AppNameOffset);
        if (nameLength > MaxUndoAppNameLength)
            Damaged();
        TUndoChanges read;
        read.AppName.assign(reinterpret_cast<const char*>(header + AppNameOffset + 1), nameLength);
        read.AdminInstall = GetU8(header, AdminOffset) != 0;
        const std::size_t count = GetU16(header, CountOffset);
        for (std::size_t i = 0; i < count; ++i)
            ReadRecord(read);
        // Records behind the count: a count that wrapped.
        uint8_t more;
        if (File.Read(&more, 1) != 0)
            Damaged();
        log.AppName = read.AppName;
        log.AdminInstall = read.AdminInstall;
        for (const TUndoRecord& record : read.Records())
            log.AddRaw(record.Kind, record.Data.data(), record.Extra, record.Data.size());
    }

private:
    void ReadRecord(TUndoChanges& log)
    {
        uint8_t head[UndoRecordHeadSize];
        ReadExact(File, head, UndoRecordHeadSize);
        const std::size_t length = GetU16(head, DataLenOffset);
        if (length > MaxUndoDataLength)
            Damaged();
        Data.resize(length);
        ReadExact(File, Data.data(), length);
        try {
            log.AddRaw(GetU8(head, KindOffset), Data.data(), GetU32(head, ExtraOffset), length);
        } catch (const EUndoRecordError&) {
            Damaged();
        }
    }

    [[noreturn]] void Damaged() const { throw EUndoLogDamaged(FormatUndoText(DamagedText, FileName)); }

    TDataFile& File;
    const std::string& FileName;
    const char* DamagedText;
    std::vector<uint8_t> Data;
};

} // namespace

std::vector<uint8_t> EncodeUndoLog(const TUndoChanges& log)
{
    if (log.Count() > MaxUndoRecordCount)
        throw EUndoRecordError("more than " + std::to_string(MaxUndoRecordCount) + " undo records");
    std::vector<uint8_t> bytes(UndoLogHeaderSize, 0);
    std::copy(UndoLogSignature.begin(), UndoLogSignature.end(), bytes.begin() + SignatureOffset);
    PutU16(bytes.data(), CountOffset, static_cast<uint16_t>(log.Count()));
    const std::size_t nameLength = std::min(log.AppName.size(), MaxUndoAppNameLength);
    PutU8(bytes.data(), AppNameOffset, static_cast<uint8_t>(nameLength));
    std::copy_n(log.AppName.begin(), nameLength, bytes.begin() + AppNameOffset + 1);
    PutU8(bytes.data(), AdminOffset, log.AdminInstall ? 1 : 0);
    for (const TUndoRecord& record : log.Records()) {
        AppendHead(bytes, record);
        bytes.insert(bytes.end(), record.Data.begin(), record.Data.end());
    }
    return bytes;
}

void ReadUndoLog(TDataFile& file, const std::string& fileName, const char* damagedText, TUndoChanges& log)
{
    TLogReader(file, fileName, damagedText).Read(log);
}
