// Stands in for the setup engine in the loader's tests. It records what it
// was given into the file named by LEX_PROBE_RECORD:
//
//   command-line: <its whole command line, as the loader built it>
//   engine-path: <its own file, the loader's temporary file>
//   setup-data: found | missing     (the signature at the /SL setup-data offset)
//   file-data: found | missing | none (the slice at the /SL file-data offset)
//   open-for-writing: opened | refused <error code>   (its own file)
//   open-for-deleting: opened | refused <error code>  (its own file; a handle
//                      with delete access could also rename it away)
//
// then copies its own file to LEX_PROBE_COPY (when set), and, when
// LEX_PROBE_RELEASE is set, waits until that file exists before it ends, so
// that a test can look around while the loader waits for it. It ends with
// the exit code in LEX_PROBE_EXIT_CODE (decimal), 0 when that is not set.

#include <windows.h>

#include <array>
#include <fstream>
#include <string>

#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "StdFile.h"
#include "Struct.h"

namespace {

// "/SL <loader> <setup-data offset> <file-data offset> ..."
struct TSlParameters {
    bool Present = false;
    std::string LoaderPath;
    long DataOffset = 0;
    long FileDataOffset = 0;
};

TSlParameters ReadSlParameters()
{
    TSlParameters sl;
    if (CommandParam(1) != "/SL")
        return sl;
    sl.Present = true;
    sl.LoaderPath = CommandParam(2);
    sl.DataOffset = std::stol(CommandParam(3));
    sl.FileDataOffset = std::stol(CommandParam(4));
    return sl;
}

template <size_t N>
bool BytesAt(const std::string& path, long offset, const std::array<uint8_t, N>& expected)
{
    try {
        TStdDataFile file(path);
        file.Seek(offset);
        std::array<uint8_t, N> bytes{};
        ReadExact(file, bytes.data(), N);
        return bytes == expected;
    } catch (const EInOutError&) {
        return false;
    }
}

const char* FoundOrMissing(bool found)
{
    return found ? "found" : "missing";
}

// Whether another program could open the file with `access`, sharing
// everything itself.
std::string TryOpen(const std::string& path, DWORD access)
{
    HANDLE handle = CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return "refused " + std::to_string(GetLastError());
    CloseHandle(handle);
    return "opened";
}

void WriteRecordTo(const std::string& recordPath)
{
    const TSlParameters sl = ReadSlParameters();
    std::ofstream record(recordPath, std::ios::binary);
    record << "command-line: " << GetCommandLineA() << "\n";
    record << "engine-path: " << CommandParam(0) << "\n";
    record << "setup-data: " << FoundOrMissing(sl.Present && BytesAt(sl.LoaderPath, sl.DataOffset, SetupDataSignature))
           << "\n";
    record << "file-data: "
           << (sl.Present && sl.FileDataOffset == 0
                   ? "none"
                   : FoundOrMissing(sl.Present && BytesAt(sl.LoaderPath, sl.FileDataOffset, SliceSignature)))
           << "\n";
    record << "open-for-writing: " << TryOpen(CommandParam(0), GENERIC_WRITE) << "\n";
    record << "open-for-deleting: " << TryOpen(CommandParam(0), DELETE) << "\n";
    if (sl.Present) {
        record << "installer-open-for-reading: " << TryOpen(sl.LoaderPath, GENERIC_READ) << "\n";
        record << "installer-open-for-writing: " << TryOpen(sl.LoaderPath, GENERIC_WRITE) << "\n";
        record << "installer-open-for-deleting: " << TryOpen(sl.LoaderPath, DELETE) << "\n";
    }
}

// The record appears whole or not at all, so a test that waits for it never
// reads half of it.
void WriteRecord(const std::string& recordPath)
{
    const std::string partPath = recordPath + ".part";
    WriteRecordTo(partPath);
    MoveFileA(partPath.c_str(), recordPath.c_str());
}

void WaitForRelease(const std::string& releasePath)
{
    // Bounded, so that a failed test never leaves the probe behind for ever.
    for (int i = 0; i < 1200 && !PathExists(releasePath); ++i)
        Sleep(50);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const std::string recordPath = ReadEnvVar("LEX_PROBE_RECORD");
    if (!recordPath.empty())
        WriteRecord(recordPath);
    const std::string copyPath = ReadEnvVar("LEX_PROBE_COPY");
    if (!copyPath.empty())
        CopyFileA(CommandParam(0).c_str(), copyPath.c_str(), FALSE);
    const std::string releasePath = ReadEnvVar("LEX_PROBE_RELEASE");
    if (!releasePath.empty())
        WaitForRelease(releasePath);
    const std::string exitCode = ReadEnvVar("LEX_PROBE_EXIT_CODE");
    return exitCode.empty() ? 0 : static_cast<int>(std::stoul(exitCode));
}
