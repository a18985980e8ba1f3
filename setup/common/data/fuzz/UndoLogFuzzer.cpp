// The uninstall log reader on arbitrary bytes: it must refuse damage with its
// own errors, and whatever it accepts must be written back at the same size
// (links and reserved bytes are not kept) and read back to the same log.
// Records of kinds the file never holds from a writer of ours (those only a
// rollback in memory uses) are read, but not written back.
#include <algorithm>
#include <cstdlib>

#include "MemoryFile.h"
#include "UndoLog.h"

namespace {

TUndoChanges ReadLog(const uint8_t* data, size_t size)
{
    TMemoryDataFile file(data, size);
    TUndoChanges log;
    ReadUndoLog(file, "UNINST1.000", UndoTextsUninstaller.DamagedLog, log);
    return log;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> written;
    bool onlySavedKinds = true;
    try {
        const TUndoChanges log = ReadLog(data, size);
        onlySavedKinds = std::all_of(log.Records().begin(), log.Records().end(),
                                     [](const TUndoRecord& record) { return record.Kind <= LastUndoKind; });
        written = EncodeUndoLog(log);
    } catch (const EUndoLogDamaged&) {
        return 0;
    } catch (const EInOutError&) {
        return 0;
    }
    if (onlySavedKinds && written.size() != size)
        std::abort();
    if (EncodeUndoLog(ReadLog(written.data(), written.size())) != written)
        std::abort();
    return 0;
}
