/*
 * Schedules a file's replacement or deletion for the next start of Windows, and takes such a
 * schedule back. On NT a delayed MoveFileEx schedules it, and the cancel reads the Session
 * Manager's PendingFileRenameOperations multi-string, drops the source's pairs, and then writes
 * the value back or deletes it. On the 95 family the lines of WININIT.INI are edited with
 * RestartRename and written through WriteFileReplacing. The cancel goes through both lists
 * whatever the system's family.
 */
#include "RestartReplaceWin.h"

#include <windows.h>

#include <vector>

#include "CmnFunc2Win.h"
#include "DataFile.h"
#include "Error.h"
#include "FaultHookWin.h"
#include "FileApiWin.h"
#include "FileReplaceWin.h"
#include "FormatText.h"
#include "RestartRename.h"
#include "SysErrorWin.h"
#include "TextApiWin.h"

namespace {

// Filled in with GetLastError's code when the delayed move fails.
constexpr const char* MoveFailedFormat = "移动文件失败，代码 %d.";
constexpr const wchar_t* SessionManagerKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr const wchar_t* PendingRenamesValue = L"PendingFileRenameOperations";

std::vector<std::string> WinInitLines()
{
    const std::string path = WinInitPath();
    // A missing WININIT.INI reads as no lines, so WithRenameLine then starts a fresh rename
    // section. A file that is there but cannot be read raises from ReadWholeFile.
    if (!PathExists(path))
        return {};
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    return SplitLines(std::string(bytes.begin(), bytes.end()));
}

void WriteWinInit(const std::vector<std::string>& lines)
{
    std::string text = JoinLines(lines);
    // WriteFileReplacing writes the text beside the file and then swaps it in, so a failed write
    // leaves the old WININIT.INI as it was.
    WriteFileReplacing(WinInitPath(), std::vector<uint8_t>(text.begin(), text.end()));
}

// The name as the system keeps it in its list: the wide text the wrappers
// gave the move, or the ANSI bytes as the system's code page reads them.
std::u16string PendingNameOf(const std::string& path)
{
    const TWideText wide = WideForSystem(path);
    return std::u16string(wide.c_str(), wide.c_str() + wide.size());
}

// Opens the key for reading and writing once, for one cancel. Opened keeps the open's result, so
// the destructor closes only a key that really opened. A failed open makes PendingRenames empty,
// so SetPendingRenames is never reached with a key that did not open.
class TSessionManagerKey {
public:
    TSessionManagerKey()
    {
        Opened = RegOpenKeyExW(HKEY_LOCAL_MACHINE, SessionManagerKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &Key);
    }
    ~TSessionManagerKey()
    {
        if (Opened == ERROR_SUCCESS)
            RegCloseKey(Key);
    }
    TSessionManagerKey(const TSessionManagerKey&) = delete;
    TSessionManagerKey& operator=(const TSessionManagerKey&) = delete;

    // The pending renames; empty when there are none.
    std::vector<std::u16string> PendingRenames() const
    {
        DWORD type = 0;
        DWORD size = 0;
        // The first query only finds the value's type and its size in bytes. Any value that is not
        // a multi-string is treated as no pending renames.
        if (Opened != ERROR_SUCCESS ||
            RegQueryValueExW(Key, PendingRenamesValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            type != REG_MULTI_SZ)
            return {};
        std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(Key, PendingRenamesValue, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) !=
            ERROR_SUCCESS)
            return {};
        return SplitEntries(data, size / sizeof(wchar_t));
    }

    void SetPendingRenames(const std::vector<std::u16string>& entries) const
    {
        LONG result;
        // An empty list removes the value rather than writing an empty multi-string.
        if (entries.empty()) {
            // When the fault hook fails this step, it has set the error code, and that code is
            // raised as if the registry call had failed.
            result = FaultStep("RegDeleteValue", "PendingFileRenameOperations")
                         ? static_cast<LONG>(GetLastError())
                         : RegDeleteValueW(Key, PendingRenamesValue);
        } else {
            std::vector<wchar_t> data;
            for (const std::u16string& entry : entries) {
                data.insert(data.end(), entry.begin(), entry.end());
                data.push_back(L'\0');
            }
            data.push_back(L'\0');
            result = FaultStep("RegSetValue", "PendingFileRenameOperations")
                         ? static_cast<LONG>(GetLastError())
                         : RegSetValueExW(Key, PendingRenamesValue, 0, REG_MULTI_SZ,
                                          reinterpret_cast<const BYTE*>(data.data()),
                                          static_cast<DWORD>(data.size() * sizeof(wchar_t)));
        }
        if (result != ERROR_SUCCESS)
            RaiseSysError("PendingFileRenameOperations", static_cast<DWORD>(result));
    }

private:
    // The entries of a multi-string up to its empty entry; empty entries
    // inside it (a delete's destination) are kept by pairing.
    static std::vector<std::u16string> SplitEntries(const std::vector<wchar_t>& data, std::size_t length)
    {
        // Every zero ends an entry. "S\0\0\0" gives "S", "", "" and the trimming below leaves "S",
        // "". "S\0D\0\0" gives "S", "D", "" and leaves "S", "D".
        std::vector<std::u16string> entries;
        std::u16string entry;
        for (std::size_t i = 0; i < length; ++i) {
            if (data[i] != L'\0') {
                entry += static_cast<char16_t>(data[i]);
                continue;
            }
            entries.push_back(entry);
            entry.clear();
        }
        // The multi-string ends with an empty entry of its own, unless that
        // belongs to the last pair as its empty destination.
        if (entries.size() % 2 == 1 && entries.back().empty())
            entries.pop_back();
        return entries;
    }

    HKEY Key = nullptr;
    // Always set by the constructor, and the destructor reads it.
    LONG Opened;
};

} // namespace

bool IsFileInUseError(uint32_t error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

std::string WinInitPath()
{
    // WithBackslash joins the two parts with exactly one separator.
    return WithBackslash(WindowsDir()) + "WININIT.INI";
}

void ReplaceOnRestart(const std::string& source, const std::string& destination)
{
    if (IsWinNT()) {
        // The move is scheduled by MoveFileEx936, and the caller notes the restart it needs.
        if (FaultStep("MoveFileEx", source) ||
            !MoveFileEx936(source, destination, MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING))
            throw EError(FormatText(MoveFailedFormat, {static_cast<unsigned long>(GetLastError())}));
        return;
    }
    // An empty destination is written as "NUL", which has WININIT.INI delete the source. Both
    // names are given in their short form.
    WriteWinInit(
        WithRenameLine(WinInitLines(), destination.empty() ? "NUL" : ShortPathOf(destination), ShortPathOf(source)));
}

void CancelReplaceOnRestart(const std::string& source)
{
    // The NT list is cleaned first and written only if it changed. The cancel does not check which
    // family the system is, so it reads both lists.
    TSessionManagerKey sessionManager;
    std::vector<std::u16string> pending = sessionManager.PendingRenames();
    std::vector<std::u16string> kept = WithoutPendingRename(pending, PendingNameOf(source));
    if (kept != pending)
        sessionManager.SetPendingRenames(kept);

    std::vector<std::string> lines = WinInitLines();
    // The source is removed under both its short and its full name, because a rename line may hold
    // either.
    std::vector<std::string> without = WithoutRenameLine(WithoutRenameLine(lines, ShortPathOf(source)), source);
    if (without == lines)
        return;
    // A WININIT.INI that only held this rename goes with it.
    if (HoldsNothingButEmptyRenameSections(without)) {
        // The file is deleted instead of being rewritten, and a failed delete raises with the
        // system's error code.
        const std::string winInit = WinInitPath();
        if (FaultStep("DeleteFile", winInit) || !DeleteFile936(winInit)) {
            // Read before anything else can call the system.
            const DWORD error = GetLastError();
            RaiseSysError("Cannot delete " + winInit, error);
        }
        return;
    }
    WriteWinInit(without);
}
