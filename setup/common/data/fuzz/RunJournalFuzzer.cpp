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
    if (EncodeRunJournal(journal.Log, journal.LogFile) != bytes)
        std::abort();
    return 0;
}
