#include "FileReplaceWin.h"

#include <windows.h>

#include "CmnFunc2.h"
#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "FaultHookWin.h"
#include "FileApiWin.h"
#include "HandleWin.h"
#include "RestartReplaceWin.h"
#include "SysErrorWin.h"

namespace {

[[noreturn]] void FailWithLastError(const std::string& what, const std::string& path)
{
    DWORD code = GetLastError();
    RaiseSysError(what + " " + path, code);
}

void WriteAndFlush(const std::string& newFile, const std::vector<uint8_t>& bytes)
{
    // Whatever an earlier write cut short left there is ours to overwrite;
    // nobody else may open it while it is written.
    THandle file(FaultStep("CreateFile", newFile) ? INVALID_HANDLE_VALUE
                                                  : CreateFile936(newFile, GENERIC_WRITE, 0, CREATE_ALWAYS));
    if (file.Get() == INVALID_HANDLE_VALUE)
        FailWithLastError("Cannot create", newFile);
    DWORD written = 0;
    if (!bytes.empty() && (FaultStep("WriteFile", newFile) ||
                           !WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
                           written != bytes.size()))
        FailWithLastError("Cannot write", newFile);
    if (!FlushFileBuffers(file.Get()))
        FailWithLastError("Cannot write", newFile);
    if (!file.Close())
        FailWithLastError("Cannot write", newFile);
}

bool MoveFileStep(const std::string& from, const std::string& to)
{
    return !FaultStep("MoveFile", to) && MoveFile936(from, to) != 0;
}

// The 95 family cannot move a file over another: the old one is renamed
// aside, the new one moved in, and only then the old one deleted, so that
// one of them always holds the contents, whenever the power goes. The aside
// name is the file's own (AsideFileName), so that whoever comes after a cut
// knows where the contents are; one that is there already is what a cut
// after the move in left, and the file beside it is newer.
bool ReplaceWithoutMoveOver(const std::string& newFile, const std::string& path)
{
    if (PathAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return MoveFileStep(newFile, path);
    const std::string aside = AsideFileName(path);
    if (PathAttributes(aside) != INVALID_FILE_ATTRIBUTES && (FaultStep("DeleteFile", aside) || !DeleteFile936(aside)))
        return false;
    if (!MoveFileStep(path, aside))
        return false;
    if (!MoveFileStep(newFile, path)) {
        const DWORD error = GetLastError();
        MoveFile936(aside, path);
        SetLastError(error);
        return false;
    }
    // The new contents are in place. The old ones, which nothing records,
    // go now, or at the next start of Windows.
    if (FaultStep("DeleteFile", aside) || !DeleteFile936(aside))
        ReplaceOnRestart(aside, "");
    return true;
}

} // namespace

bool ReplaceFileWith(const std::string& newFile, const std::string& path)
{
    if (IsWinNT())
        return !FaultStep("MoveFileEx", path) &&
               MoveFileEx936(newFile, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    return ReplaceWithoutMoveOver(newFile, path);
}

void WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string newFile = ReplacementFileName(path);
    try {
        WriteAndFlush(newFile, bytes);
        if (!ReplaceFileWith(newFile, path))
            FailWithLastError("Cannot replace", path);
    } catch (...) {
        if (!FaultStep("DeleteFile", newFile))
            DeleteFile936(newFile);
        throw;
    }
}

std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    THandle file(CreateFile936(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    if (file.Get() == INVALID_HANDLE_VALUE)
        FailWithLastError("Cannot open", path);
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    DWORD read = 0;
    do {
        if (!ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
            FailWithLastError("Cannot read", path);
        bytes.insert(bytes.end(), buffer, buffer + read);
    } while (read > 0);
    return bytes;
}
