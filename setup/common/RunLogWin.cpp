/*
 * Writes the process's run log. Lines written while Holding is set collect in HeldLines; Open
 * creates or appends to the file and writes them there, after the UTF-8 byte order mark when the
 * file is new. Each Write converts the code page 936 text to UTF-8 and appends one timestamped
 * line. Nothing here throws: the first failure's code is kept in FailureCode and later writes
 * carry on.
 */
#include "RunLogWin.h"

#include "CmnFunc2Win.h"
#include "FileApiWin.h"
#include "FormatText.h"
#include "RunLog.h"
#include "TextApiWin.h"
#include "WindowsVersionWin.h"

namespace {

std::string Utf8From936(const std::string& text)
{
    // Checked once for each process. Without code page 936 only the ASCII characters survive.
    static const bool canConvert = IsValidCodePage(CodePage936) != FALSE;
    if (!canConvert)
        return Utf8FromAsciiOf936(text);
    return Utf8FromWide(WideFrom936(text));
}

TLogTime LocalTime()
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

bool WriteAll(HANDLE file, std::string_view bytes)
{
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

} // namespace

TRunLogWin::~TRunLogWin()
{
    if (IsOpen())
        CloseHandle(File);
}

void TRunLogWin::NoteFailure(DWORD code) noexcept
{
    // Only the first failure is kept. A code of zero becomes ERROR_WRITE_FAULT, so a recorded
    // failure is never zero.
    if (FailureCode == 0)
        FailureCode = code != 0 ? code : ERROR_WRITE_FAULT;
}

void TRunLogWin::Open(const std::string& path, bool named) noexcept
{
    // The held lines are taken out first, so they are written at most once, even when the open
    // fails.
    std::string held;
    held.swap(HeldLines);
    Holding = false;
    try {
        FilePath = path;
    } catch (...) {
        NoteFailure(ERROR_NOT_ENOUGH_MEMORY);
        return;
    }
    NamedByCommandLine = named;
    // Set before the file is created, so that after a failed open every Write records a failure
    // instead of dropping its line without a trace.
    Opened = true;
    // Others may read the log while the run goes on.
    File = CreateFile936(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
    if (!IsOpen()) {
        NoteFailure(GetLastError());
        return;
    }
    // The size is read before the seek: only an empty file gets the byte order mark.
    const DWORD size = GetFileSize(File, nullptr);
    // INVALID_SET_FILE_POINTER is also a valid low position, so only a set error code marks a
    // failure.
    if (SetFilePointer(File, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) {
        NoteFailure(GetLastError());
        return;
    }
    if ((size == 0 && !WriteAll(File, RunLogByteOrderMark)) || !WriteAll(File, held))
        NoteFailure(GetLastError());
}

void TRunLogWin::Write(const std::string& text) noexcept
{
    // Neither holding nor opened: the line is dropped and no failure is recorded.
    if (!Opened && !Holding)
        return;
    if (Opened && !IsOpen()) {
        NoteFailure(ERROR_WRITE_FAULT);
        return;
    }
    try {
        const std::string line = RunLogLine(LocalTime(), Utf8From936(text));
        if (Holding)
            HeldLines += line;
        else if (!WriteAll(File, line))
            NoteFailure(GetLastError());
    } catch (...) {
        NoteFailure(ERROR_NOT_ENOUGH_MEMORY);
    }
}

TRunLogWin& ProcessRunLog()
{
    // One log for each process, built on first use and closed by its destructor at exit.
    static TRunLogWin log;
    return log;
}

std::string DefaultRunLogPath(const std::string& product, const std::string& run)
{
    return TempDir() + DefaultRunLogName(product, run);
}

void WriteRunLogStart(TRunLogWin& log)
{
    log.Write(FormatText(RunLogCommandLineFormat, {WholeCommandLine()}));
    const OSVERSIONINFOA v = WindowsVersion();
    const bool nt = v.dwPlatformId == VER_PLATFORM_WIN32_NT;
    log.Write(FormatText(RunLogSystemFormat,
                         {nt ? RunLogSystemNT : RunLogSystem95, static_cast<long long>(v.dwMajorVersion),
                          static_cast<long long>(v.dwMinorVersion), static_cast<long long>(v.dwBuildNumber & 0xFFFF),
                          std::string(v.szCSDVersion)}));
}
