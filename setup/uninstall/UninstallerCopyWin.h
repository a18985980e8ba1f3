// The stub's temporary copy of the uninstaller: an UN-….TMP file in the
// temporary folder, held open so that nobody can change or replace it
// between the copy and the start, and deleted when the object goes.
#pragma once

#include <windows.h>

#include <string>

class TUninstallerCopy {
public:
    // Copies `program`; raises the stub's fatal errors. A failed copy
    // leaves no temporary file.
    explicit TUninstallerCopy(const std::string& program);
    // Deletes the copy, trying again for a while as a process that has just
    // ended may still hold its image.
    ~TUninstallerCopy();
    TUninstallerCopy(const TUninstallerCopy&) = delete;
    TUninstallerCopy& operator=(const TUninstallerCopy&) = delete;

    const std::string& Path() const { return CopyPath; }

private:
    std::string CopyPath;
    HANDLE Guard = INVALID_HANDLE_VALUE;
};

// Raises an error whose text is `text` with the last system error's code and
// text.
[[noreturn]] void FailWithLastError(const std::string& text);
