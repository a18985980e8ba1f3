/*
 * Sends each file and folder call for a path held as code page 936 bytes either to the wide
 * function, after conversion, or straight to the ANSI function, as UseWideApi() decides. The two
 * Either templates make this choice for calls that take one or two names. MoveFileEx936 and
 * TempFileName936 choose for themselves, because one needs a null argument and the other a
 * returned buffer. Return values and the error code left by the system call reach the caller
 * unchanged.
 */
#include "FileApiWin.h"

#include "TextApiWin.h"

namespace {

// Calls `wide` with the names as wide text, or `ansi` with them as they are.
template <class TWide, class TAnsi>
auto Either(const std::string& name, TWide wide, TAnsi ansi)
{
    // The converted wide text is a temporary that lives to the end of the full expression, so its
    // pointer stays valid for the whole system call.
    return UseWideApi() ? wide(WideFrom936(name).c_str()) : ansi(name.c_str());
}

template <class TWide, class TAnsi>
auto Either(const std::string& from, const std::string& to, TWide wide, TAnsi ansi)
{
    return UseWideApi() ? wide(WideFrom936(from).c_str(), WideFrom936(to).c_str()) : ansi(from.c_str(), to.c_str());
}

} // namespace

HANDLE CreateFile936(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD attributes)
{
    // The lambdas capture the remaining arguments by reference, because Either passes them only
    // the converted name.
    return Either(
        path, [&](LPCWSTR name) { return CreateFileW(name, access, share, nullptr, disposition, attributes, nullptr); },
        [&](LPCSTR name) { return CreateFileA(name, access, share, nullptr, disposition, attributes, nullptr); });
}

DWORD FileAttributes936(const std::string& path)
{
    return Either(path, GetFileAttributesW, GetFileAttributesA);
}

BOOL SetFileAttributes936(const std::string& path, DWORD attributes)
{
    return Either(
        path, [&](LPCWSTR name) { return SetFileAttributesW(name, attributes); },
        [&](LPCSTR name) { return SetFileAttributesA(name, attributes); });
}

BOOL DeleteFile936(const std::string& path)
{
    return Either(path, DeleteFileW, DeleteFileA);
}

BOOL MoveFile936(const std::string& from, const std::string& to)
{
    return Either(from, to, MoveFileW, MoveFileA);
}

BOOL MoveFileEx936(const std::string& from, const std::string& to, DWORD flags)
{
    // An empty `to` is passed as a null pointer, not as an empty string, because only null tells
    // the system there is no target.
    if (!UseWideApi())
        return MoveFileExA(from.c_str(), to.empty() ? nullptr : to.c_str(), flags);
    // The temporary made by WideFrom936(to) lives until MoveFileExW returns, as with Either.
    return MoveFileExW(WideFrom936(from).c_str(), to.empty() ? nullptr : WideFrom936(to).c_str(), flags);
}

BOOL CopyFile936(const std::string& from, const std::string& to, BOOL failIfExists)
{
    return Either(
        from, to, [&](LPCWSTR a, LPCWSTR b) { return CopyFileW(a, b, failIfExists); },
        [&](LPCSTR a, LPCSTR b) { return CopyFileA(a, b, failIfExists); });
}

BOOL CreateDirectory936(const std::string& path, SECURITY_ATTRIBUTES* security)
{
    return Either(
        path, [&](LPCWSTR name) { return CreateDirectoryW(name, security); },
        [&](LPCSTR name) { return CreateDirectoryA(name, security); });
}

BOOL RemoveDirectory936(const std::string& path)
{
    return Either(path, RemoveDirectoryW, RemoveDirectoryA);
}

BOOL SetCurrentDirectory936(const std::string& path)
{
    return Either(path, SetCurrentDirectoryW, SetCurrentDirectoryA);
}

HMODULE LoadLibrary936(const std::string& path)
{
    return Either(path, LoadLibraryW, LoadLibraryA);
}

std::string TempFileName936(const std::string& folder, const char* prefix)
{
    if (!UseWideApi()) {
        char name[MAX_PATH];
        // A unique value of 0 makes the system choose the number and create the file. A zero
        // return yields an empty name for the caller to test.
        return GetTempFileNameA(folder.c_str(), prefix, 0, name) ? name : "";
    }
    wchar_t name[MAX_PATH];
    if (!GetTempFileNameW(WideFrom936(folder).c_str(), WideFrom936(prefix).c_str(), 0, name))
        return {};
    // Folder and prefix came in code page 936 and the number is hex digits:
    // the name converts back whole.
    return To936(name);
}
