// File and folder functions for names held in code page 936, through the
// wide or the ANSI function as UseWideApi() decides. Each returns what the
// system function returns and leaves its error code.
#pragma once

#include <windows.h>

#include <string>

HANDLE CreateFile936(const std::string& path, DWORD access, DWORD share, DWORD disposition,
                     DWORD attributes = FILE_ATTRIBUTE_NORMAL);
DWORD FileAttributes936(const std::string& path);
BOOL SetFileAttributes936(const std::string& path, DWORD attributes);
BOOL DeleteFile936(const std::string& path);
BOOL MoveFile936(const std::string& from, const std::string& to);
// An empty `to` names no file: with MOVEFILE_DELAY_UNTIL_REBOOT, `from` is
// deleted at the next start.
BOOL MoveFileEx936(const std::string& from, const std::string& to, DWORD flags);
BOOL CopyFile936(const std::string& from, const std::string& to, BOOL failIfExists);
// Without `security`, the folder takes the rights its parent passes on.
BOOL CreateDirectory936(const std::string& path, SECURITY_ATTRIBUTES* security = nullptr);
BOOL RemoveDirectory936(const std::string& path);
BOOL SetCurrentDirectory936(const std::string& path);
HMODULE LoadLibrary936(const std::string& path);
// A new empty file in `folder` (GetTempFileName); empty when that fails.
std::string TempFileName936(const std::string& folder, const char* prefix);
