// The checks the loader makes on its own file before it asks anything, and
// the extraction of the setup engine carried in it. The file is whole only
// when its size is the one the package writer recorded, the setup data
// starts with its signature where the table says, and the header block and
// the engine stream pass their checks; anything else is one corrupt-installer
// result, so the user learns only that the copy is bad.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "LoaderTable.h"

// The loader's own file, read at given places.
struct TOwnFile {
    void* Context;
    int64_t Size;
    // False when the bytes cannot all be read; `*systemError` is then the
    // system's error code, or 0 when the file ended.
    bool (*ReadAt)(void* context, int64_t offset, void* buffer, uint32_t count, uint32_t* systemError);
};

enum TPayloadResult {
    prOk,
    prCorrupt,
    prReadFailed, // Code: the system's error code, 0 when the file ended
    prNoMemory,
    prZlibInternal // Code: the decompressor's answer
};

struct TPayloadStatus {
    TPayloadResult Result;
    int32_t Code;
};

// What the loader needs of the setup data's header.
struct TLoaderHeader {
    static constexpr size_t TitleRoom = 63;
    char Title[TitleRoom + 1];
    uint16_t Options;
};

inline constexpr uint16_t NoLoaderPromptOption = 1;

// prCorrupt when the package writer never filled the table in.
TPayloadStatus CheckTableFilledIn(const TLoaderTable& table);

// Checks the size of the own file and the setup-data signature, and reads
// the setup data's header, whose every text field must be one a writer could
// have made.
TPayloadStatus ReadLoaderHeader(const TOwnFile& own, const TLoaderTable& table, TLoaderHeader& header);

// Whether the user is asked before the engine is started.
bool ShouldConfirmInstall(uint16_t options, bool skipPromptSwitch);

// Decompresses the engine from the own file into `*engine` (from
// BareAlloc, EngineSize bytes, for the caller to free); prCorrupt when the
// size is negative or beyond what the stored bytes can yield, the stream is
// damaged, yields more or fewer bytes than that, or its checksum is not the
// recorded one.
TPayloadStatus ExtractEngine(const TOwnFile& own, const TLoaderTable& table, uint8_t** engine);
