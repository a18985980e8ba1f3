// The part of the start-up load that reads the setup data: signature,
// header, version gate, texts and records, and the values derived from them.
#pragma once

#include <cstdint>

#include "DataFile.h"
#include "Error.h"
#include "SetupState.h"
#include "VersionGate.h"

// A start-up failure whose text the user is shown before the engine ends.
class EStartupStop : public EError {
public:
    using EError::EError;
};

// The setup data is not what the package writer wrote: the installer is
// damaged, which its exit code tells a script apart from other failures.
class EDamagedSetupData : public EStartupStop {
public:
    using EStartupStop::EStartupStop;
};

struct TSystemVersion {
    TPlatform Platform = TPlatform::WindowsNT;
    std::uint32_t VersionWord = 0;
};

// Reads the setup data at `dataOffset` of `file` into `state`. Raises
// EDamagedSetupData for a wrong signature and damaged data, EStartupStop for
// a refused version; input/output errors of the file pass unchanged.
void LoadSetupDataFrom(TDataFile& file, std::int64_t dataOffset, const TSystemVersion& system, TSetupState& state);

// A program group is used when there are icons, or when an uninstall icon
// will be made.
bool IsGroupWanted(const TInstallHeader& header, std::uint32_t versionWord);

// Sum of the file records' sizes.
std::uint64_t SumFileBytes(const std::vector<TFileRecord>& files);
