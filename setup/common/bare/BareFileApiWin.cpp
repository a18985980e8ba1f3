/*
 * Routes each system call that takes a name to its wide function or its ANSI function, as
 * UsesWideApi decides. For the wide function, the code page 936 name is first converted by
 * TBareWideText; for the ANSI function, the bytes are passed unchanged. Either makes that choice
 * in one place. Each Bare function hands it two callables (its own lambdas or the system functions
 * themselves) and the value that means failure. Either returns that value, with
 * ERROR_NOT_ENOUGH_MEMORY set, when the wide text could not be made.
 */
#include "BareFileApiWin.h"

#include "BareWideWin.h"

namespace {

// Calls `wide` with the name as wide text, or `ansi` with it as it is;
// `failed` when there is no memory for the wide text.
template <class TResult, class TWide, class TAnsi>
TResult Either(const char* name, TResult failed, TWide wide, TAnsi ansi)
{
    if (!UsesWideApi())
        return ansi(name);
    // wideName outlives the call to `wide`, so the pointer it lends stays valid throughout that
    // call.
    const TBareWideText wideName(name);
    if (!wideName.Text()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        // For example INVALID_HANDLE_VALUE from BareCreateFile and FALSE from the BOOL ones, so
        // the caller tests the same value the system function would fail with.
        return failed;
    }
    return wide(wideName.Text());
}

} // namespace

HANDLE BareCreateFile(const char* path, DWORD access, DWORD share, DWORD disposition)
{
    return Either(
        path, INVALID_HANDLE_VALUE,
        [&](LPCWSTR name) {
            // FILE_ATTRIBUTE_NORMAL only matters when the disposition makes a new file.
            return CreateFileW(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        },
        [&](LPCSTR name) {
            return CreateFileA(name, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        });
}

DWORD BareFileAttributes(const char* path)
{
    // The system functions go in directly; their signatures already match what Either calls.
    return Either(path, INVALID_FILE_ATTRIBUTES, GetFileAttributesW, GetFileAttributesA);
}

BOOL BareDeleteFile(const char* path)
{
    return Either(path, FALSE, DeleteFileW, DeleteFileA);
}

BOOL BareCreateDirectory(const char* path, SECURITY_ATTRIBUTES* security)
{
    return Either(
        path, FALSE, [&](LPCWSTR name) { return CreateDirectoryW(name, security); },
        [&](LPCSTR name) { return CreateDirectoryA(name, security); });
}

BOOL BareRemoveDirectory(const char* path)
{
    return Either(path, FALSE, RemoveDirectoryW, RemoveDirectoryA);
}

BOOL BareVolumeFlags(const char* root, DWORD* flags)
{
    return Either(
        root, FALSE,
        [&](LPCWSTR name) { return GetVolumeInformationW(name, nullptr, 0, nullptr, nullptr, flags, nullptr, 0); },
        [&](LPCSTR name) { return GetVolumeInformationA(name, nullptr, 0, nullptr, nullptr, flags, nullptr, 0); });
}

BOOL BareFileSecurity(const char* path, SECURITY_INFORMATION what, PSECURITY_DESCRIPTOR descriptor, DWORD size,
                      DWORD* needed)
{
    // Looked up: advapi32 of the 95 family need not have it, and it is only
    // called where the system has access lists.
    using TGetFileSecurityW = BOOL(WINAPI*)(LPCWSTR, SECURITY_INFORMATION, PSECURITY_DESCRIPTOR, DWORD, LPDWORD);
    return Either(
        path, FALSE,
        [&](LPCWSTR name) {
            const auto getFileSecurity = reinterpret_cast<TGetFileSecurityW>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("advapi32.dll"), "GetFileSecurityW")));
            if (!getFileSecurity) {
                // A missing export reads to the caller as an ordinary failed call.
                SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
                return FALSE;
            }
            return getFileSecurity(name, what, descriptor, size, needed);
        },
        [&](LPCSTR name) { return GetFileSecurityA(name, what, descriptor, size, needed); });
}

BOOL BareCreateProcess(char* command, PROCESS_INFORMATION* process)
{
    // The wide CreateProcess may write into the command line: a copy of its
    // own, which TBareWideText is.
    return Either(
        command, FALSE,
        [&](LPCWSTR line) {
            // Every field is zeroed, so the new process gets the default window and desktop; only
            // cb must be filled in.
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            // The cast is sound here because `line` points into wideName's own buffer.
            return CreateProcessW(nullptr, const_cast<LPWSTR>(line), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &startup, process);
        },
        [&](LPCSTR line) {
            STARTUPINFOA startup{};
            startup.cb = sizeof startup;
            return CreateProcessA(nullptr, const_cast<LPSTR>(line), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &startup, process);
        });
}
