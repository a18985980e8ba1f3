#include "LoaderPayload.h"

#include "DataBlock.h"
#include "SetupData.h"
#include "ZlibStream.h"

void CheckTableFilledIn(const TLoaderOffsetTable& table)
{
    if (table.EngineOffset == TLoaderOffsetTable::NotFilledIn)
        throw ECorruptInstaller();
}

TInstallHeader ReadLoaderHeader(TDataFile& own, const TLoaderOffsetTable& table)
{
    // Bytes appended after the payload (or a download cut short) show here,
    // before anything is decompressed.
    if (own.Size() != table.TotalSize)
        throw ECorruptInstaller();
    own.Seek(table.DataOffset);
    if (!ReadSetupSignature(own))
        throw ECorruptInstaller();
    try {
        return ReadInstallHeader(own);
    } catch (const EZlibDataError&) {
        throw ECorruptInstaller();
    }
}

bool ShouldConfirmInstall(const TInstallHeader& header, bool skipPromptSwitch)
{
    return !(header.Options & ioNoLoaderPrompt) && !skipPromptSwitch;
}

void ExtractEngine(TDataFile& own, const TLoaderOffsetTable& table, TOutputFile& engine)
{
    // A negative size would be taken for the sink's "no limit".
    if (table.EngineSize < 0)
        throw ECorruptInstaller();
    own.Seek(table.EngineOffset);
    TFileSource source(own);
    TFileSink sink(engine, table.EngineSize);
    TInflateResult result;
    try {
        result = InflateToSink(source, table.EngineStoredSize, sink);
    } catch (const EZlibDataError&) {
        throw ECorruptInstaller();
    }
    // A checksum over fewer bytes can still match a table made for them.
    if (!result.Ok || sink.Written() != table.EngineSize || result.Checksum != table.EngineChecksum)
        throw ECorruptInstaller();
}
