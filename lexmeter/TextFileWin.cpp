/*
 * Reads a file whole up to a byte limit, and replaces one by writing a new file beside it,
 * flushing it and renaming it over the old one. Every failure becomes ETextFileError naming the
 * path the caller passed, followed by the system's text for the error code. A missing file on read
 * yields nullopt rather than an error. When the rename with replacement is not implemented, the
 * replacing falls back to deleting the old file and renaming the new one.
 */
#include "TextFileWin.h"

#include <windows.h>

#include <algorithm>

#include "FileApiWin.h"
#include "HandleWin.h"
#include "SysErrorWin.h"

namespace {

enum class TFileOperation { Read, Write };

[[noreturn]] void ThrowSystemError(TFileOperation operation, const std::string& path, DWORD code)
{
    // The prefix picks the read or the write wording; the system's message follows on its own
    // line.
    const char* failed = operation == TFileOperation::Read ? "无法读取文件 " : "无法写入文件 ";
    throw ETextFileError(failed + path + "\r\n" + SysErrorMessage(code));
}

[[noreturn]] void ThrowLastError(TFileOperation operation, const std::string& path)
{
    ThrowSystemError(operation, path, GetLastError());
}

std::string DirectoryOf(const std::string& path)
{
    // Both separators count, and a bare name gives "." for the current directory: "dir\words.txt"
    // gives "dir".
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// False with the system's error code set when any step fails.
bool WriteWhole(const std::string& file, const std::string& bytes)
{
    // The file is opened with no sharing and always created or truncated, so an existing file of
    // that name is overwritten.
    THandle handle(CreateFile936(file, GENERIC_WRITE, 0, CREATE_ALWAYS));
    if (!handle.Valid())
        return false;
    DWORD written = 0;
    if (!WriteFile(handle.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        return false;
    // A short write comes with no error code of its own, so a full disk is set as the cause for
    // the caller's message.
    if (written != bytes.size()) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    // The data is flushed before the rename can put it in place, and a failing close also counts
    // as failure.
    return FlushFileBuffers(handle.Get()) && handle.Close();
}

void PutInPlace(const std::string& newFile, const std::string& path)
{
    if (MoveFileEx936(newFile, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return;
    // Only an unimplemented call falls back; any other error is reported for path.
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        ThrowLastError(TFileOperation::Write, path);
    ReplaceByDeleteAndRename(newFile, path);
}

} // namespace

std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes)
{
    // Other readers are allowed while the file is read, but no writers.
    THandle file(CreateFile936(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    if (!file.Valid()) {
        DWORD code = GetLastError();
        // A missing file and a missing directory both mean there is no file yet.
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return std::nullopt;
        ThrowSystemError(TFileOperation::Read, path, code);
    }
    // The buffer takes the whole limit up front and is shrunk to what arrived: a 100-byte file
    // read with limit 4096 gives 100 bytes.
    std::string bytes(maxBytes, '\0');
    size_t filled = 0;
    while (filled < maxBytes) {
        DWORD got = 0;
        // The 65536 cap keeps each request within a DWORD whatever maxBytes is.
        DWORD want = static_cast<DWORD>(std::min<size_t>(maxBytes - filled, 65536));
        if (!ReadFile(file.Get(), bytes.data() + filled, want, &got, nullptr))
            ThrowLastError(TFileOperation::Read, path);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

void ReplaceTextFile(const std::string& path, const std::string& bytes)
{
    // Beside the old file, so that the rename stays on one volume.
    const std::string newFile = TempFileName936(DirectoryOf(path), "new");
    // An empty name means no new file could be made; the error code comes from that attempt.
    if (newFile.empty())
        ThrowLastError(TFileOperation::Write, path);
    try {
        // Errors name the file the user knows, not the new file's made-up name.
        if (!WriteWhole(newFile, bytes))
            ThrowLastError(TFileOperation::Write, path);
        PutInPlace(newFile, path);
    } catch (...) {
        // Any failure, including one from PutInPlace, removes the new file before the error is
        // passed on.
        DeleteFile936(newFile);
        throw;
    }
}

void ReplaceByDeleteAndRename(const std::string& newFile, const std::string& path)
{
    // A missing old file is not an error: the rename then simply creates path.
    if (!DeleteFile936(path) && GetLastError() != ERROR_FILE_NOT_FOUND)
        ThrowLastError(TFileOperation::Write, path);
    if (!MoveFile936(newFile, path))
        ThrowLastError(TFileOperation::Write, path);
}
