/*
 * Turns an undo log plus the state of its run into a signed byte journal and parses it back,
 * checking every length and count against the bytes actually present. EncodeJournal writes the
 * signature, app name, admin flag, log file, completion flag, backup list and record list.
 * DecodeRunJournal reads them in the same order with TReader and turns any inconsistency into
 * ERunJournalDamaged. A complete journal names backups and holds no records; one for a run still
 * going holds records and no backups. UninstallLogOf rewrites a run's log into the form written
 * for uninstalling.
 */
#include "RunJournal.h"

#include <algorithm>
#include <array>

#include "LittleEndian.h"

namespace {

// These 8 bytes are compared by LooksLikeRunJournal before any field is parsed.
constexpr std::array<uint8_t, 8> Signature = {'l', 'e', 'x', 'r', 'u', 'n', '1', 0x1A};
// Kind, Extra and the data's length.
constexpr std::size_t RecordHeadSize = 9;
// A text's length.
constexpr std::size_t TextHeadSize = 4;

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    uint8_t field[4];
    PutU32(field, 0, value);
    bytes.insert(bytes.end(), field, field + 4);
}

template <class TBytes>
void AppendText(std::vector<uint8_t>& bytes, const TBytes& text)
{
    // Throws rather than let the u32 length field wrap.
    if (text.size() > UINT32_MAX)
        throw EError("a run journal text longer than 4 GB");
    AppendU32(bytes, static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Bounds-checked reads over borrowed bytes. Position never passes the size, so Left cannot wrap.
class TReader {
public:
    explicit TReader(const std::vector<uint8_t>& bytes) : Bytes(bytes) {}

    void Skip(std::size_t count)
    {
        Need(count);
        Position += count;
    }
    uint8_t U8()
    {
        Need(1);
        return Bytes[Position++];
    }
    uint32_t U32()
    {
        Need(4);
        const uint32_t value = GetU32(Bytes.data(), Position);
        Position += 4;
        return value;
    }
    // The text's bytes stay where they are: [Begin, Begin + length).
    std::size_t Text(std::size_t& length)
    {
        length = U32();
        Need(length);
        const std::size_t begin = Position;
        Position += length;
        return begin;
    }
    std::string String()
    {
        std::size_t length = 0;
        const std::size_t begin = Text(length);
        return std::string(Bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                           Bytes.begin() + static_cast<std::ptrdiff_t>(begin + length));
    }
    std::size_t Left() const { return Bytes.size() - Position; }
    const uint8_t* At(std::size_t position) const { return Bytes.data() + position; }

private:
    void Need(std::size_t count) const
    {
        if (count > Left())
            throw ERunJournalDamaged("run journal cut short");
    }

    const std::vector<uint8_t>& Bytes;
    std::size_t Position = 0;
};

void AppendCount(std::vector<uint8_t>& bytes, std::size_t count)
{
    if (count > UINT32_MAX)
        throw EError("a run journal list of more than 4294967295 items");
    AppendU32(bytes, static_cast<uint32_t>(count));
}

// A complete journal replaces the whole record list with a count of 0, dropping the log's records.
// Only EncodeCompleteRunJournal passes any backups.
std::vector<uint8_t> EncodeJournal(const TUndoChanges& log, const std::string& logFile, bool complete,
                                   const std::vector<std::string>& backups)
{
    std::vector<uint8_t> bytes(Signature.begin(), Signature.end());
    AppendText(bytes, log.AppName);
    bytes.push_back(log.AdminInstall ? 1 : 0);
    AppendText(bytes, logFile);
    bytes.push_back(complete ? 1 : 0);
    AppendCount(bytes, backups.size());
    for (const std::string& backup : backups)
        AppendText(bytes, backup);
    if (complete) {
        AppendCount(bytes, 0);
        return bytes;
    }
    AppendCount(bytes, log.Count());
    for (const TUndoRecord& record : log.Records()) {
        bytes.push_back(record.Kind);
        AppendU32(bytes, record.Extra);
        AppendText(bytes, record.Data);
    }
    return bytes;
}

// A flag byte: 0 or 1, anything else is damage.
bool ReadFlag(TReader& reader, const char* what)
{
    const uint8_t flag = reader.U8();
    if (flag > 1)
        throw ERunJournalDamaged(std::string("run journal ") + what + " neither 0 nor 1");
    return flag == 1;
}

// A count of items that take at least `itemSize` bytes each: a count beyond
// the bytes left is damage, found before anything is allocated for it.
uint32_t ReadCount(TReader& reader, std::size_t itemSize, const char* what)
{
    const uint32_t count = reader.U32();
    // Divides instead of multiplying, so the check cannot overflow. E.g. with 20 bytes left and
    // records of at least 9 bytes, at most 2 fit, and a count of 3 throws.
    if (count > reader.Left() / itemSize)
        throw ERunJournalDamaged(std::string("run journal ") + what + " count beyond its bytes");
    return count;
}

} // namespace

std::vector<uint8_t> EncodeRunJournal(const TUndoChanges& log, const std::string& logFile)
{
    return EncodeJournal(log, logFile, false, {});
}

std::vector<uint8_t> EncodeCompleteRunJournal(const TUndoChanges& log, const std::string& logFile,
                                              const std::vector<std::string>& backups)
{
    return EncodeJournal(log, logFile, true, backups);
}

bool LooksLikeRunJournal(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= Signature.size() && std::equal(Signature.begin(), Signature.end(), bytes.begin());
}

// Returns nullopt when the signature is missing or the name's length runs past the end. Nothing
// after the name is checked. The Skip cannot throw, because the signature check guarantees 8
// bytes.
std::optional<std::string> RunJournalAppName(const std::vector<uint8_t>& bytes)
{
    if (!LooksLikeRunJournal(bytes))
        return std::nullopt;
    TReader reader(bytes);
    reader.Skip(Signature.size());
    try {
        return reader.String();
    } catch (const ERunJournalDamaged&) {
        return std::nullopt;
    }
}

TRunJournal DecodeRunJournal(const std::vector<uint8_t>& bytes)
{
    if (!LooksLikeRunJournal(bytes))
        throw ERunJournalDamaged("no run journal signature");
    TReader reader(bytes);
    reader.Skip(Signature.size());
    TRunJournal journal;
    journal.Log.AppName = reader.String();
    journal.Log.AdminInstall = ReadFlag(reader, "administrator flag");
    journal.LogFile = reader.String();
    journal.Complete = ReadFlag(reader, "state");
    const uint32_t backups = ReadCount(reader, TextHeadSize, "backup");
    // This and the check on records enforce the complete/incomplete rule that EncodeJournal
    // follows.
    if (backups > 0 && !journal.Complete)
        throw ERunJournalDamaged("run journal of a run that goes on names backups");
    for (uint32_t i = 0; i < backups; ++i)
        journal.Backups.push_back(reader.String());
    const uint32_t count = ReadCount(reader, RecordHeadSize, "record");
    if (count > 0 && journal.Complete)
        throw ERunJournalDamaged("run journal of a complete run holds records");
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t kind = reader.U8();
        const uint32_t extra = reader.U32();
        std::size_t length = 0;
        const std::size_t data = reader.Text(length);
        // An EUndoRecordError from AddRaw is rethrown as ERunJournalDamaged, so callers catch one
        // error type.
        try {
            journal.Log.AddRaw(kind, reader.At(data), extra, length);
        } catch (const EUndoRecordError& error) {
            throw ERunJournalDamaged(error.what());
        }
    }
    // Bytes left over after the last record count as damage.
    if (reader.Left() != 0)
        throw ERunJournalDamaged("run journal bytes behind its last record");
    return journal;
}

// Copies the name and admin flag, then each record in order. The first ukRemoveFile naming the
// journal is set aside. Each ukRestoreFile becomes a removal of its backup instead of a restore.
// All other records are copied raw.
TUndoChanges UninstallLogOf(const TUndoChanges& log, const std::string& journal, bool keepJournalRecord)
{
    TUndoChanges written;
    written.AppName = log.AppName;
    written.AdminInstall = log.AdminInstall;
    const TUndoRecord* journalRecord = nullptr;
    for (const TUndoRecord& record : log.Records()) {
        // Only the first match is set aside, and later duplicates are copied in place. An empty
        // journal name sets nothing aside.
        if (!journalRecord && !journal.empty() && record.Kind == ukRemoveFile && record.RecordString(0) == journal)
            journalRecord = &record;
        else if (record.Kind == ukRestoreFile)
            written.Add(ukRemoveFile, {record.RecordString(0), ""}, 0);
        else
            written.AddRaw(record.Kind, record.Data.data(), record.Extra, record.Data.size());
    }
    // The set-aside record goes after all the others, so it comes last; without keepJournalRecord
    // it is dropped.
    if (journalRecord && keepJournalRecord)
        written.AddRaw(journalRecord->Kind, journalRecord->Data.data(), journalRecord->Extra,
                       journalRecord->Data.size());
    return written;
}
