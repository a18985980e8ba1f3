// Files and registry keys that tests of real system changes make and read,
// each under a folder or key of the test's own that goes afterwards.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class TScratchFolder {
public:
    // A new folder named after `name` in the temporary directory.
    explicit TScratchFolder(const std::string& name);
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    // Writes a file in the folder (a relative name) and returns its path.
    std::string File(const std::string& name, const std::string& contents = "x") const;
    std::string Dir(const std::string& name) const;
    // The names of the folder's entries, sorted.
    std::vector<std::string> Entries() const;

    std::string Path;
};

// Gives Everyone every right on the file or folder `path`, in place of its
// access list: what Wine keeps of a list (the file's mode) can show that,
// where it cannot show Users. False when it cannot be set.
bool OpenToEveryone(const std::string& path);

// A file's contents; empty when it cannot be read.
std::string FileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);

// A registry value's type and bytes; type REG_NONE when it is missing.
struct TRegValue {
    DWORD Type = REG_NONE;
    std::vector<uint8_t> Data;
};
TRegValue ReadRegValue(HKEY root, const std::string& subkey, const std::string& name);
void WriteRegValue(HKEY root, const std::string& subkey, const std::string& name, DWORD type,
                   const std::vector<uint8_t>& data);
bool RegKeyExists(HKEY root, const std::string& subkey);
std::vector<uint8_t> TextBytes(const std::string& text);
// Whether a rename or deletion at the next restart (the NT list) names
// `path` or a path that holds it.
bool NamesPendingRename(const std::string& path);
