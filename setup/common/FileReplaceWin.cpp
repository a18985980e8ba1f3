#include "FileReplaceWin.h"

#include <windows.h>

#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "FaultHookWin.h"
#include "HandleWin.h"
#include "SysErrorWin.h"

namespace {

// GetTempFileName takes the first three characters.
constexpr const char* NewFilePrefix = "new";

[[noreturn]] void FailWithLastError(const std::string& what, const std::string& path)
{
    DWORD code = GetLastError();
    throw EInOutError(SysErrorText(what + " " + path, code));
}

std::string DirectoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

void WriteAndFlush(const std::string& newFile, const std::vector<uint8_t>& bytes)
{
    // The system made the file empty; nobody else may open it while it is
    // written.
    THandle file(FaultStep("CreateFile", newFile) ? INVALID_HANDLE_VALUE
                                                  : CreateFileA(newFile.c_str(), GENERIC_WRITE, 0, nullptr,
                                                                TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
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

} // namespace

bool ReplaceFileWith(const std::string& newFile, const std::string& path)
{
    if (IsWinNT())
        return !FaultStep("MoveFileEx", path) &&
               MoveFileExA(newFile.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if ((FaultStep("DeleteFile", path) || !DeleteFileA(path.c_str())) && GetLastError() != ERROR_FILE_NOT_FOUND)
        return false;
    return !FaultStep("MoveFile", path) && MoveFileA(newFile.c_str(), path.c_str()) != 0;
}

void WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& bytes)
{
    char newFile[MAX_PATH];
    if (FaultStep("GetTempFileName", path) || !GetTempFileNameA(DirectoryOf(path).c_str(), NewFilePrefix, 0, newFile))
        FailWithLastError("Cannot create a new file beside", path);
    try {
        WriteAndFlush(newFile, bytes);
        if (!ReplaceFileWith(newFile, path))
            FailWithLastError("Cannot replace", path);
    } catch (...) {
        if (!FaultStep("DeleteFile", newFile))
            DeleteFileA(newFile);
        throw;
    }
}

std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    THandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr));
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
