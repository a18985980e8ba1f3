// The run journal reader on arbitrary bytes: it must refuse damage with its
// own error, and what it accepts must be written back byte for byte.
#include <cstdlib>

#include "RunJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    TRunJournal journal;
    try {
        journal = DecodeRunJournal(bytes);
    } catch (const ERunJournalDamaged&) {
        return 0;
    }
    const std::vector<uint8_t> written = journal.Complete
                                             ? EncodeCompleteRunJournal(journal.Log, journal.LogFile, journal.Backups)
                                             : EncodeRunJournal(journal.Log, journal.LogFile);
    if (written != bytes)
        std::abort();
    return 0;
}
