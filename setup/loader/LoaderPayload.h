// The checks the loader makes on its own file before it asks anything, and
// the extraction of the setup engine carried in it. The file is whole only
// when its size is the one the package writer recorded, the setup data
// starts with its signature where the table says, and the header block and
// the engine stream pass their checks; anything else is reported as one
// corrupt-installer error, so the user learns only that the copy is bad.
#pragma once

#include <stdexcept>

#include "DataFile.h"
#include "Struct.h"

inline constexpr const char* CorruptInstallerText = "安装文件被破坏了，请获得一个新的程序拷贝。";

class ECorruptInstaller : public std::runtime_error {
public:
    ECorruptInstaller() : std::runtime_error(CorruptInstallerText) {}
};

// Raises ECorruptInstaller when the package writer never filled the table in.
void CheckTableFilledIn(const TLoaderOffsetTable& table);

// Checks the size of the open own file and the setup-data signature, and
// reads the setup data's header. A short read raises EInOutError.
TInstallHeader ReadLoaderHeader(TDataFile& own, const TLoaderOffsetTable& table);

// Whether the user is asked before the engine is started.
bool ShouldConfirmInstall(const TInstallHeader& header, bool skipPromptSwitch);

// Decompresses the engine from the own file into `engine`, exactly
// EngineSize bytes; raises ECorruptInstaller when the size is negative, the
// stream is damaged, yields more or fewer bytes than that, or its checksum
// is not the recorded one.
void ExtractEngine(TDataFile& own, const TLoaderOffsetTable& table, TOutputFile& engine);
