/*
 * Turns a TUndoChanges into the bytes of the uninstall log file, and reads such a file back into
 * one. EncodeUndoLog reserves the header's bytes first, appends the head and data of each record
 * it keeps, and fills the header in only once the count is known. TLogReader reads the header,
 * then the counted records into a scratch TUndoChanges, and checks that no byte follows. Only then
 * does it copy them into the caller's log, so a damaged or short file leaves that log as it was. A
 * failed layout or record check becomes EUndoLogDamaged with the file's name.
 */
#include "UndoLog.h"

#include <algorithm>

#include "FormatText.h"
#include "RecordLayout.h"

namespace {

struct TUndoLogHeader {
    uint16_t Count = 0;
    std::string AppName;
    uint8_t AdminInstall = 0;
    uint8_t Reserved1 = 0;
    uint8_t Reserved2 = 0;
    uint8_t Reserved3 = 0;

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        io.Fixed(UndoLogSignature);
        io.Number(&TUndoLogHeader::Count, "record count");
        io.Counted(&TUndoLogHeader::AppName, MaxUndoAppNameLength, "AppName");
        io.Number(&TUndoLogHeader::AdminInstall, "AdminInstall");
        io.Number(&TUndoLogHeader::Reserved1, "reserved");
        io.Number(&TUndoLogHeader::Reserved2, "reserved");
        io.Number(&TUndoLogHeader::Reserved3, "reserved");
    }
};

// The 15 fixed bytes of a record. Prev and Next are links in memory only:
// written as 0, never used when read.
struct TUndoRecordHead {
    uint32_t Prev = 0;
    uint32_t Next = 0;
    uint32_t Extra = 0;
    uint8_t Kind = 0;
    uint16_t DataLen = 0;

    template <class TIo>
    static constexpr void Layout(TIo& io)
    {
        io.Number(&TUndoRecordHead::Prev, "Prev");
        io.Number(&TUndoRecordHead::Next, "Next");
        io.Number(&TUndoRecordHead::Extra, "Extra");
        io.Number(&TUndoRecordHead::Kind, "Kind");
        io.Number(&TUndoRecordHead::DataLen, "DataLen");
    }
};

static_assert(LayoutSize<TUndoLogHeader>() == UndoLogHeaderSize, "the log header is 78 bytes");
// Four, four, four, one and two bytes: the record head's fields add up to the 15 bytes that a
// reader skips past before the data.
static_assert(LayoutSize<TUndoRecordHead>() == UndoRecordHeadSize, "a record head is 15 bytes");

void AppendHead(std::vector<uint8_t>& bytes, const TUndoRecord& record)
{
    TUndoRecordHead head;
    head.Extra = record.Extra;
    head.Kind = record.Kind;
    // The cast keeps every length up to MaxUndoDataLength (64985), which the 16-bit field holds.
    head.DataLen = static_cast<uint16_t>(record.Data.size());
    uint8_t fixed[UndoRecordHeadSize];
    WriteLayout(head, fixed);
    bytes.insert(bytes.end(), fixed, fixed + UndoRecordHeadSize);
}

// Reads one log file. Every check that fails ends in Damaged, so no partly read log ever reaches
// the caller.
class TLogReader {
public:
    TLogReader(TDataFile& file, const std::string& fileName, const char* damagedText)
        : File(file), FileName(fileName), DamagedText(damagedText)
    {}

    void Read(TUndoChanges& log)
    {
        uint8_t bytes[UndoLogHeaderSize];
        // A file shorter than the header raises here, through ReadExact, before any of it is
        // decoded.
        ReadExact(File, bytes, UndoLogHeaderSize);
        TUndoLogHeader header;
        Decode(bytes, header);
        TUndoChanges read;
        read.AppName = header.AppName;
        read.AdminInstall = header.AdminInstall != 0;
        for (std::size_t i = 0; i < header.Count; ++i)
            ReadRecord(read);
        // Records behind the count: a count that wrapped.
        uint8_t more;
        // One byte after the counted records is enough to count as damage: with 65536 records, for
        // example, the 16-bit count would read 0.
        if (File.Read(&more, 1) != 0)
            Damaged();
        log.AppName = read.AppName;
        log.AdminInstall = read.AdminInstall;
        // The records were already checked when they went into `read`, so this copy only moves
        // them over.
        for (const TUndoRecord& record : read.Records())
            log.AddRaw(record.Kind, record.Data.data(), record.Extra, record.Data.size());
    }

private:
    void ReadRecord(TUndoChanges& log)
    {
        uint8_t bytes[UndoRecordHeadSize];
        ReadExact(File, bytes, UndoRecordHeadSize);
        TUndoRecordHead head;
        Decode(bytes, head);
        // A length no writer could have made fails before any of the data is read.
        if (head.DataLen > MaxUndoDataLength)
            Damaged();
        // One buffer is reused for each record's data; AddRaw takes its bytes from it, so it can
        // be overwritten for the next record.
        Data.resize(head.DataLen);
        ReadExact(File, Data.data(), head.DataLen);
        try {
            // AddRaw checks that the data holds the strings of its kind. A record it refuses means
            // the file is damaged.
            log.AddRaw(head.Kind, Data.data(), head.Extra, head.DataLen);
        } catch (const EUndoRecordError&) {
            Damaged();
        }
    }

    template <class TRecord>
    void Decode(const uint8_t* bytes, TRecord& record) const
    {
        try {
            ReadLayout(bytes, record);
        } catch (const ERecordDamageError&) {
            Damaged();
        }
    }

    [[noreturn]] void Damaged() const { throw EUndoLogDamaged(FormatText(DamagedText, {FileName})); }

    TDataFile& File;
    // A reference to the caller's name: the reader must not outlive that string, which
    // ReadUndoLog's one-statement use ensures.
    const std::string& FileName;
    const char* DamagedText;
    std::vector<uint8_t> Data;
};

} // namespace

std::vector<uint8_t> EncodeUndoLog(const TUndoChanges& log)
{
    // The header's space comes first and is filled last, once the records kept have been counted.
    std::vector<uint8_t> bytes(UndoLogHeaderSize);
    std::size_t count = 0;
    for (const TUndoRecord& record : log.Records()) {
        // What only a rollback needs stays in memory: the uninstaller and
        // the file format know nothing of it.
        if (record.Kind > LastUndoKind)
            continue;
        AppendHead(bytes, record);
        bytes.insert(bytes.end(), record.Data.begin(), record.Data.end());
        ++count;
    }
    // Counted after the skip, so only saved records count toward the 65535 limit. The check comes
    // before the header is written.
    if (count > MaxUndoRecordCount)
        throw EUndoRecordError("more than " + std::to_string(MaxUndoRecordCount) + " undo records");
    TUndoLogHeader header;
    header.Count = static_cast<uint16_t>(count);
    // A name of 70 bytes keeps its first 63.
    header.AppName = log.AppName.substr(0, MaxUndoAppNameLength);
    header.AdminInstall = log.AdminInstall ? 1 : 0;
    WriteLayout(header, bytes.data());
    return bytes;
}

void ReadUndoLog(TDataFile& file, const std::string& fileName, const char* damagedText, TUndoChanges& log)
{
    TLogReader(file, fileName, damagedText).Read(log);
}
