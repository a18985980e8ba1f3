#include "TempEngineFileWin.h"

#include <windows.h>

#include "HandleFileWin.h"
#include "LoaderHelpersWin.h"
#include "LoaderText.h"

namespace {

bool HoldsExactly(TDataFile& file, const std::vector<uint8_t>& expected)
{
    if (file.Size() != static_cast<int64_t>(expected.size()))
        return false;
    std::vector<uint8_t> held(expected.size());
    file.Seek(0);
    ReadExact(file, held.data(), held.size());
    return held == expected;
}

} // namespace

TTempEngineFile::TTempEngineFile(const std::string& path, const std::vector<uint8_t>& engine)
{
    HANDLE created = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE)
        FailWithSystemError(CannotCreateTempText);
    Remover.Path = path;
    THandleOutputFile writer(created);
    writer.Write(engine.data(), engine.size());
    writer.Close();

    // A program cannot be started while anyone holds its file open for
    // writing, so the writer has to go before the holder comes. Whoever opened
    // the file in between still has it open (and this open fails) or has
    // changed it (and the comparison fails); once held, nobody can.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE)
        FailWithSystemError(CannotCreateTempText);
    Held = std::make_unique<THandleDataFile>(held);
    if (!HoldsExactly(*Held, engine))
        FailWithSystemError(CannotCreateTempText, ERROR_FILE_CORRUPT);
}

// Held lets go of the file before Remover deletes it.
TTempEngineFile::~TTempEngineFile() = default;

TTempEngineFile::TRemover::~TRemover()
{
    if (!Path.empty())
        DeleteFileA(Path.c_str());
}
