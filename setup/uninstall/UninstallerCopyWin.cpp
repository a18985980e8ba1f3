#include "UninstallerCopyWin.h"

#include <stdexcept>
#include <vector>

#include "CmnFunc2Win.h"
#include "FileReplaceWin.h"
#include "StubCommandLine.h"
#include "SysErrorWin.h"

namespace {

constexpr int DeleteAttempts = 20;
constexpr DWORD DeleteRetryMs = 250;

void WriteAll(HANDLE file, const std::vector<uint8_t>& bytes)
{
    DWORD written = 0;
    if (!bytes.empty() && (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
                           written != bytes.size()))
        FailWithLastError(CopyFailedText);
}

std::vector<uint8_t> ReadAll(HANDLE file, std::size_t size)
{
    std::vector<uint8_t> bytes(size + 1);
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        FailWithLastError(CopyFailedText);
    bytes.resize(read);
    return bytes;
}

// Writes the copy, then opens it again for reading only, denying others
// writing and deleting, and checks that it still holds what was written: an
// open for writing by someone else in between makes the second open fail,
// and a change made and closed in between shows in the check.
HANDLE WriteGuardedCopy(const std::string& copyPath, const std::vector<uint8_t>& bytes)
{
    HANDLE writer =
        CreateFileA(copyPath.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writer == INVALID_HANDLE_VALUE)
        FailWithLastError(CopyFailedText);
    try {
        WriteAll(writer, bytes);
    } catch (...) {
        CloseHandle(writer);
        throw;
    }
    if (!CloseHandle(writer))
        FailWithLastError(CopyFailedText);
    HANDLE guard = CreateFileA(copyPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (guard == INVALID_HANDLE_VALUE)
        FailWithLastError(CopyFailedText);
    if (ReadAll(guard, bytes.size()) != bytes) {
        CloseHandle(guard);
        SetLastError(ERROR_FILE_INVALID);
        FailWithLastError(CopyFailedText);
    }
    return guard;
}

} // namespace

void FailWithLastError(const std::string& text)
{
    throw std::runtime_error(SysErrorText(text, GetLastError()));
}

TUninstallerCopy::TUninstallerCopy(const std::string& program)
{
    char path[MAX_PATH];
    if (!GetTempFileNameA(TempDir().c_str(), UninstallerCopyPrefix, 0, path))
        FailWithLastError(TempFileFailedText);
    CopyPath = path;
    try {
        std::vector<uint8_t> bytes;
        try {
            bytes = ReadWholeFile(program);
        } catch (const std::exception&) {
            FailWithLastError(CopyFailedText);
        }
        Guard = WriteGuardedCopy(CopyPath, bytes);
    } catch (...) {
        DeleteFileA(CopyPath.c_str());
        throw;
    }
}

TUninstallerCopy::~TUninstallerCopy()
{
    CloseHandle(Guard);
    for (int attempt = 1; !DeleteFileA(CopyPath.c_str()) && attempt < DeleteAttempts; ++attempt) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
            return;
        Sleep(DeleteRetryMs);
    }
}
