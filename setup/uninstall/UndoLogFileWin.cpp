/*
 * Saves an undo log by encoding it and replacing the file, and loads one by decoding it from a
 * read-only handle that throws EInOutError on any system failure.
 */
#include "UndoLogFileWin.h"

#include <windows.h>

#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "FileReplaceWin.h"
#include "UndoLog.h"

namespace {

// A log file open for reading, which nobody may change while it is read.
class TLogDataFile : public TDataFile {
public:
    // FILE_SHARE_READ lets others read the log but not write or delete it while it is open.
    explicit TLogDataFile(const std::string& path)
        : Handle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr))
    {
        if (Handle == INVALID_HANDLE_VALUE)
            Fail();
    }
    // The constructor throws on an invalid handle, so the destructor only ever closes a valid one.
    ~TLogDataFile() override { CloseHandle(Handle); }
    TLogDataFile(const TLogDataFile&) = delete;
    TLogDataFile& operator=(const TLogDataFile&) = delete;

    size_t Read(void* buffer, size_t count) override
    {
        DWORD read = 0;
        // `count` is cast to DWORD; a short read returns fewer bytes, and at the end of the file
        // returns 0.
        if (!ReadFile(Handle, buffer, static_cast<DWORD>(count), &read, nullptr))
            Fail();
        return read;
    }
    void Seek(int64_t position) override
    {
        LONG high = static_cast<LONG>(position >> 32);
        // INVALID_SET_FILE_POINTER can also be a valid low half of the position, so only a nonzero
        // last error counts as failure.
        if (SetFilePointer(Handle, static_cast<LONG>(position), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
            GetLastError() != NO_ERROR)
            Fail();
    }
    int64_t Size() override
    {
        DWORD high = 0;
        DWORD low = GetFileSize(Handle, &high);
        if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
            Fail();
        // For example, high 1 and low 16 give 4294967312.
        return static_cast<int64_t>(high) << 32 | low;
    }

private:
    [[noreturn]] static void Fail() { throw EInOutError(SysErrorMessage(GetLastError())); }

    HANDLE Handle;
};

} // namespace

void SaveUndoLogToFile(const TUndoChanges& log, const std::string& fileName)
{
    WriteFileReplacing(fileName, EncodeUndoLog(log));
}

void LoadUndoLogFromFile(TUndoChanges& log, const std::string& fileName, const TUndoTexts& texts)
{
    TLogDataFile file(fileName);
    // A damaged file is reported with the DamagedLog text.
    ReadUndoLog(file, fileName, texts.DamagedLog, log);
}
