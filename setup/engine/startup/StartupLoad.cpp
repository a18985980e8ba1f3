#include "StartupLoad.h"

#include "CmnFunc2.h"
#include "Msgs.h"
#include "ZlibStream.h"

namespace {

// A size below zero cannot come from any writer: damaged data, which would
// otherwise pull the total of all sizes down. Nor does the package writer
// take a destination with ".." parts, which could lead out of the folder
// the user chose.
void CheckFileRecords(const std::vector<TFileRecord>& files)
{
    for (const TFileRecord& file : files)
        if (file.Size < 0 || HasParentDirPart(file.DestName))
            throw EZlibDataError();
}

void ReadCheckedData(TDataFile& file, const TSystemVersion& system, TSetupState& state)
{
    state.Header = ReadInstallHeader(file);
    if (auto refusal = VersionGateRefusal(system.Platform, system.VersionWord, state.Header))
        throw EStartupStop(*refusal);
    state.NeedRestart = (state.Header.Options & ioForceRestart) != 0;
    ReadTextsAndRecords(file, state);
    CheckFileRecords(state.Files);
}

} // namespace

bool IsGroupWanted(const TInstallHeader& header, std::uint32_t versionWord)
{
    if (header.IconCount > 0)
        return true;
    return (header.Options & ioUninstall) &&
           ((header.Options & ioUninstallIconAlways) || MajorVersion(versionWord) < 4);
}

std::uint64_t SumFileBytes(const std::vector<TFileRecord>& files)
{
    std::uint64_t total = 0;
    for (const TFileRecord& file : files)
        total += static_cast<std::uint64_t>(static_cast<std::uint32_t>(file.Size));
    return total;
}

void LoadSetupDataFrom(TDataFile& file, std::int64_t dataOffset, const TSystemVersion& system, TSetupState& state)
{
    file.Seek(dataOffset);
    if (!ReadSetupSignature(file))
        throw EDamagedSetupData(Msgs::BadSignature);
    try {
        ReadCheckedData(file, system, state);
    } catch (const EZlibDataError&) {
        throw EDamagedSetupData(Msgs::SetupFileDamaged);
    }
    state.GroupWanted = IsGroupWanted(state.Header, system.VersionWord);
    state.TotalFileBytes = SumFileBytes(state.Files);
}
