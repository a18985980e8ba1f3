/*
 * Encodes the rollback-only undo records into the byte layout the header describes, and decodes
 * them back into calls on TUndoSystem. Each Add function builds a TRecordWriter from the record's
 * NUL-ended strings, appends the captured state in a fixed order, and hands the bytes to the log
 * with a kind and an Extra value. RestoreFromRecord picks a decoder by kind. Each decoder reads
 * the fields in exactly the writer's order with TRecordReader and calls End to reject trailing
 * bytes. Only then does it perform the restore, so a damaged record throws before that record
 * changes anything.
 */
#include "RollbackRecords.h"

#include "LittleEndian.h"

namespace {

// Builds one record's data in memory. The leading strings come first, from the constructor, and
// each later call appends after them, so the order of calls defines the layout the reader must
// follow.
class TRecordWriter {
public:
    // Each string is copied and followed by a single 0 byte; e.g. {"a", "bc"} gives 'a', 0, 'b',
    // 'c', 0, which TRecordReader::String reads back one string at a time.
    explicit TRecordWriter(const std::vector<std::string>& strings)
    {
        for (const std::string& s : strings) {
            Data.insert(Data.end(), s.begin(), s.end());
            Data.push_back(0);
        }
    }

    // One byte, 0 or 1: the only two values TRecordReader::Flag accepts.
    void Flag(bool value) { Data.push_back(value ? 1 : 0); }
    // Four bytes laid out by PutU32, the same layout GetU32 reads back in TRecordReader::U32.
    void U32(uint32_t value)
    {
        uint8_t bytes[4];
        PutU32(bytes, 0, value);
        Data.insert(Data.end(), bytes, bytes + 4);
    }
    // A u32 count, then the raw elements. It serves both std::string and byte vectors, so a text
    // and bytes share one layout, and the reader's Text is simply Bytes turned into a string.
    template <class TBytes>
    void Bytes(const TBytes& bytes)
    {
        U32(static_cast<uint32_t>(bytes.size()));
        Data.insert(Data.end(), bytes.begin(), bytes.end());
    }
    // An absent value is the flag byte 0 alone. A present one adds the type and the
    // length-prefixed data: 1 + 4 + 4 + n bytes.
    void Value(const TRegValueState& state)
    {
        Flag(state.Present);
        if (!state.Present)
            return;
        U32(state.Type);
        Bytes(state.Data);
    }
    // Writes depth-first: all of a key's values, then each subkey's name followed by its whole
    // subtree. This is the order TRecordReader::Tree reads.
    void Tree(const TRegKeyTree& tree)
    {
        U32(static_cast<uint32_t>(tree.Values.size()));
        for (const TRegTreeValue& value : tree.Values) {
            Bytes(value.Name);
            U32(value.Type);
            Bytes(value.Data);
        }
        U32(static_cast<uint32_t>(tree.Subkeys.size()));
        for (const auto& [name, subtree] : tree.Subkeys) {
            Bytes(name);
            Tree(subtree);
        }
    }

    // Extra travels beside the data, not inside it. Depending on the kind, it holds the
    // attributes, the registry root or the removal kind, and 0 otherwise.
    void AddTo(TUndoChanges& log, uint8_t kind, uint32_t extra) const
    {
        log.AddRaw(kind, Data.data(), extra, Data.size());
    }

private:
    std::vector<uint8_t> Data;
};

// Reads only inside the record's data; anything that does not fit is damage.
class TRecordReader {
public:
    // Reading starts at the first leading string. Each read moves Pos forward but never past
    // Record.Data.size(), which keeps the subtraction in Need from wrapping.
    explicit TRecordReader(const TUndoRecord& record) : Record(record) {}

    // Scans for the next 0 byte, and the record is damaged if none is left. Pos moves past the
    // terminator; e.g. data 'a', 'b', 0, … read from Pos 0 returns "ab" and leaves Pos at 3.
    std::string String()
    {
        std::size_t end = Pos;
        while (end < Record.Data.size() && Record.Data[end] != 0)
            ++end;
        if (end == Record.Data.size())
            Damaged();
        std::string s(Record.Data.begin() + Pos, Record.Data.begin() + end);
        Pos = end + 1;
        return s;
    }
    bool Flag()
    {
        Need(1);
        uint8_t value = Record.Data[Pos++];
        if (value > 1)
            Damaged();
        return value == 1;
    }
    uint32_t U32()
    {
        Need(4);
        uint32_t value = GetU32(Record.Data.data(), Pos);
        Pos += 4;
        return value;
    }
    // The declared length is checked against the bytes left before the vector is built. A huge
    // length from damaged data therefore throws instead of allocating.
    std::vector<uint8_t> Bytes()
    {
        std::size_t length = U32();
        Need(length);
        std::vector<uint8_t> bytes(Record.Data.begin() + Pos, Record.Data.begin() + Pos + length);
        Pos += length;
        return bytes;
    }
    std::string Text()
    {
        std::vector<uint8_t> bytes = Bytes();
        return std::string(bytes.begin(), bytes.end());
    }
    TRegValueState Value()
    {
        TRegValueState state;
        state.Present = Flag();
        if (state.Present) {
            state.Type = U32();
            state.Data = Bytes();
        }
        return state;
    }
    // The root counts as depth 1 and each nesting level adds one. With MaxRegKeyTreeDepth at 512,
    // a chain of 512 nested keys decodes and a 513th level throws, which bounds recursion on
    // damaged data.
    TRegKeyTree Tree(std::size_t depth = 1)
    {
        if (depth > MaxRegKeyTreeDepth)
            Damaged();
        TRegKeyTree tree;
        for (uint32_t n = U32(); n > 0; --n) {
            TRegTreeValue value;
            value.Name = Text();
            value.Type = U32();
            value.Data = Bytes();
            tree.Values.push_back(std::move(value));
        }
        for (uint32_t n = U32(); n > 0; --n) {
            std::string name = Text();
            tree.Subkeys.emplace_back(std::move(name), Tree(depth + 1));
        }
        return tree;
    }
    // Nothing may follow what was read.
    void End() const
    {
        if (Pos != Record.Data.size())
            Damaged();
    }

private:
    // Compares against the bytes left rather than computing Pos + length, so even a length near
    // SIZE_MAX cannot overflow the check.
    void Need(std::size_t length) const
    {
        if (length > Record.Data.size() - Pos)
            Damaged();
    }
    // Every damage path ends here, and the message names only the record's kind.
    [[noreturn]] void Damaged() const
    {
        throw EUndoRecordError("damaged rollback record of kind " + std::to_string(Record.Kind));
    }

    // Only a reference is held, so the record must outlive the reader.
    const TUndoRecord& Record;
    std::size_t Pos = 0;
};

// The root comes from Extra. Parsing and End both finish before CheckRegistryTarget and the
// restore run, so a record with damaged or trailing bytes changes nothing.
void RestoreRegValue(TRecordReader& reader, uint32_t root, TUndoSystem& system)
{
    const std::string subkey = reader.String();
    const std::string valueName = reader.String();
    const TRegValueState state = reader.Value();
    reader.End();
    CheckRegistryTarget(ukRestoreRegValue, root, subkey, system.Texts());
    system.RestoreRegValue(root, subkey, valueName, state);
}

void RestoreRegKeyTree(TRecordReader& reader, uint32_t root, TUndoSystem& system)
{
    const std::string subkey = reader.String();
    const TRegKeyTree tree = reader.Tree();
    reader.End();
    CheckRegistryTarget(ukRestoreRegKeyTree, root, subkey, system.Texts());
    system.RestoreRegKeyTree(root, subkey, tree);
}

// SectionPresent and Present are both read, but the text follows only when Present is set,
// mirroring AddIniValueRestore.
void RestoreIniValue(TRecordReader& reader, TUndoSystem& system)
{
    const std::string file = reader.String();
    const std::string section = reader.String();
    const std::string key = reader.String();
    TIniValueState state;
    state.SectionPresent = reader.Flag();
    state.Present = reader.Flag();
    if (state.Present)
        state.Value = reader.Text();
    reader.End();
    system.RestoreIniValue(file, section, key, state);
}

void RestoreIniSection(TRecordReader& reader, TUndoSystem& system)
{
    const std::string file = reader.String();
    const std::string section = reader.String();
    TIniSectionState state;
    state.Present = reader.Flag();
    for (uint32_t n = reader.U32(); n > 0; --n)
        state.Lines.push_back(reader.Text());
    reader.End();
    system.RestoreIniSection(file, section, state);
}

// Only group and name are NUL-ended; the rest are length-prefixed. The signed fields are cast back
// from u32; e.g. an X of -1, written as 0xFFFFFFFF, reads back as -1.
void RestoreProgmanItem(TRecordReader& reader, TUndoSystem& system)
{
    const std::string group = reader.String();
    TProgmanItemState item;
    item.Name = reader.String();
    item.CommandLine = reader.Text();
    item.DefaultDir = reader.Text();
    item.IconPath = reader.Text();
    item.X = static_cast<int32_t>(reader.U32());
    item.Y = static_cast<int32_t>(reader.U32());
    item.IconIndex = static_cast<int32_t>(reader.U32());
    item.HotKey = reader.U32();
    item.Minimized = reader.Flag();
    reader.End();
    system.RestoreProgmanItem(group, item);
}

} // namespace

// Kinds that carry no side value pass 0 as Extra.
void AddFileRestore(TUndoChanges& log, const std::string& backup, const std::string& original)
{
    TRecordWriter({backup, original}).AddTo(log, ukRestoreFile, 0);
}

// The attributes ride in Extra, not in the data.
void AddAttributesRestore(TUndoChanges& log, const std::string& file, uint32_t attributes)
{
    TRecordWriter({file}).AddTo(log, ukRestoreAttributes, attributes);
}

void AddRegValueRestore(TUndoChanges& log, uint32_t root, const std::string& subkey, const std::string& valueName,
                        const TRegValueState& state)
{
    TRecordWriter writer({subkey, valueName});
    writer.Value(state);
    writer.AddTo(log, ukRestoreRegValue, root);
}

void AddRegKeyTreeRestore(TUndoChanges& log, uint32_t root, const std::string& subkey, const TRegKeyTree& tree)
{
    TRecordWriter writer({subkey});
    writer.Tree(tree);
    writer.AddTo(log, ukRestoreRegKeyTree, root);
}

void AddIniValueRestore(TUndoChanges& log, const std::string& file, const std::string& section, const std::string& key,
                        const TIniValueState& state)
{
    TRecordWriter writer({file, section, key});
    writer.Flag(state.SectionPresent);
    writer.Flag(state.Present);
    if (state.Present)
        writer.Bytes(state.Value);
    writer.AddTo(log, ukRestoreIniValue, 0);
}

void AddIniSectionRestore(TUndoChanges& log, const std::string& file, const std::string& section,
                          const TIniSectionState& state)
{
    TRecordWriter writer({file, section});
    writer.Flag(state.Present);
    writer.U32(static_cast<uint32_t>(state.Lines.size()));
    for (const std::string& line : state.Lines)
        writer.Bytes(line);
    writer.AddTo(log, ukRestoreIniSection, 0);
}

void AddSharedCountRestore(TUndoChanges& log, const std::string& file, const TRegValueState& state)
{
    TRecordWriter writer({file});
    writer.Value(state);
    writer.AddTo(log, ukRestoreSharedCount, 0);
}

// Field order here must match the reading order in RestoreProgmanItem exactly; changing one means
// changing the other.
void AddProgmanItemRestore(TUndoChanges& log, const std::string& group, const TProgmanItemState& item)
{
    TRecordWriter writer({group, item.Name});
    writer.Bytes(item.CommandLine);
    writer.Bytes(item.DefaultDir);
    writer.Bytes(item.IconPath);
    writer.U32(static_cast<uint32_t>(item.X));
    writer.U32(static_cast<uint32_t>(item.Y));
    writer.U32(static_cast<uint32_t>(item.IconIndex));
    writer.U32(item.HotKey);
    writer.Flag(item.Minimized);
    writer.AddTo(log, ukRestoreProgmanItem, 0);
}

// The removal kind is stored as Extra and chosen again by the inner switch of RestoreFromRecord.
void AddRollbackRemoval(TUndoChanges& log, const std::string& path, TRollbackRemoval what)
{
    TRecordWriter({path}).AddTo(log, ukRollbackRemove, what);
}

// Returns true unless a removal step reports failure. Damaged data is reported only by the
// exception.
bool RestoreFromRecord(const TUndoRecord& record, TUndoSystem& system)
{
    TRecordReader reader(record);
    switch (record.Kind) {
    case ukRestoreFile: {
        const std::string backup = reader.String();
        const std::string original = reader.String();
        reader.End();
        system.RestoreFile(backup, original);
        return true;
    }
    case ukRestoreAttributes: {
        const std::string file = reader.String();
        reader.End();
        system.RestoreAttributes(file, record.Extra);
        return true;
    }
    case ukRestoreRegValue:
        RestoreRegValue(reader, record.Extra, system);
        return true;
    case ukRestoreRegKeyTree:
        RestoreRegKeyTree(reader, record.Extra, system);
        return true;
    case ukRestoreIniValue:
        RestoreIniValue(reader, system);
        return true;
    case ukRestoreIniSection:
        RestoreIniSection(reader, system);
        return true;
    case ukRestoreSharedCount: {
        const std::string file = reader.String();
        const TRegValueState state = reader.Value();
        reader.End();
        system.RestoreSharedCount(file, state);
        return true;
    }
    case ukRestoreProgmanItem:
        RestoreProgmanItem(reader, system);
        return true;
    case ukRollbackRemove: {
        const std::string path = reader.String();
        reader.End();
        // rrFolder ignores the result of RemoveDir and always returns true. rrPendingFile cancels
        // the pending replacement before deleting. Any other Extra value falls through to a plain
        // delete.
        switch (record.Extra) {
        case rrFolder:
            system.RemoveDir(path, false);
            return true;
        case rrPendingFile:
            system.CancelPendingReplacement(path, "");
            return system.DeleteLoggedFile(path, false);
        default:
            return system.DeleteLoggedFile(path, false);
        }
    }
    // Kinds not listed are accepted without reading, so their data is never checked.
    default:
        return true;
    }
}
