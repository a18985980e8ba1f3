/*
 * Helpers for tests that change files and the registry. TScratchFolder makes a uniquely named
 * folder on construction and deletes its whole tree on destruction. The free functions read and
 * write whole files and registry values, look a path up in the restart rename list, and replace a
 * file's access list.
 */
#include "ScratchFolderWin.h"

#include <algorithm>
#include <cwchar>

#include "CmnFunc2Win.h"
#include "FileApiWin.h"
#include "FindFilesWin.h"
#include "TextApiWin.h"

TScratchFolder::TScratchFolder(const std::string& name)
{
    static int counter = 0;
    // The process id and a counter that every folder of this process shares keep names apart, both
    // across test programs running at once and across same-named folders in one process; e.g. the
    // second folder made in process 42, named "x", is "x-42-2" under TempDir().
    Path = TempDir() + name + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    CreateDirectory936(Path);
}

TScratchFolder::~TScratchFolder()
{
    DeleteDirTree(Path);
}

std::string TScratchFolder::File(const std::string& name, const std::string& contents) const
{
    std::string path = Path + "\\" + name;
    WriteFileText(path, contents);
    return path;
}

std::string TScratchFolder::Dir(const std::string& name) const
{
    std::string path = Path + "\\" + name;
    CreateDirectory936(path);
    return path;
}

std::vector<std::string> TScratchFolder::Entries() const
{
    std::vector<std::string> names;
    // The "\*" pattern lists the folder's direct entries; "." and ".." are dropped, and sorting
    // makes the result independent of the order the file system returns.
    for (const TFoundFile& entry : FindFiles936(Path + "\\*")) {
        if (entry.Name != "." && entry.Name != "..")
            names.push_back(entry.Name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileText(const std::string& path)
{
    // Only read sharing is allowed, so a file that another handle holds open for writing cannot be
    // opened and reads as empty, the same as a missing file.
    HANDLE file = CreateFile936(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    // Reads 4096-byte chunks until ReadFile fails or returns zero bytes at end of file.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

void WriteFileText(const std::string& path, const std::string& text)
{
    // CREATE_ALWAYS replaces any contents the file already had.
    HANDLE file = CreateFile936(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

TRegValue ReadRegValue(HKEY root, const std::string& subkey, const std::string& name)
{
    TRegValue value;
    HKEY key;
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    // The first query, with no buffer, only gets the size; the second fills the buffer and reports
    // the bytes it wrote, which Data is trimmed to. A missing key or value leaves Type at REG_NONE
    // and Data empty.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &value.Type, nullptr, &size) == ERROR_SUCCESS) {
        value.Data.resize(size);
        RegQueryValueExA(key, name.c_str(), nullptr, &value.Type, value.Data.data(), &size);
        value.Data.resize(size);
    }
    RegCloseKey(key);
    return value;
}

void WriteRegValue(HKEY root, const std::string& subkey, const std::string& name, DWORD type,
                   const std::vector<uint8_t>& data)
{
    HKEY key;
    // Creates any missing keys on the way, so a value can be written under a subkey that did not
    // exist yet.
    RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExA(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
}

bool RegKeyExists(HKEY root, const std::string& subkey)
{
    HKEY key;
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::vector<uint8_t> TextBytes(const std::string& text)
{
    // Adds the terminating zero that REG_SZ data carries; e.g. "ab" becomes the three bytes 'a',
    // 'b', 0.
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

namespace {

std::vector<std::u16string> PendingRenames()
{
    HKEY key;
    std::vector<std::u16string> entries;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return entries;
    DWORD size = 0;
    RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, nullptr, nullptr, &size);
    // The size is in bytes, so the data holds size / 2 wide characters; one extra zero element
    // ends the last string even if the stored data does not.
    std::vector<wchar_t> data(size / 2 + 1, 0);
    // Each entry starts after the previous one's terminator, so start moves on by the last entry's
    // length plus one; an empty entry moves it on by one and stays in the list.
    if (size && RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS) {
        // Empty entries (a deletion's destination) lie inside the list.
        for (std::size_t start = 0; start < size / 2; start += entries.back().size() + 1)
            entries.emplace_back(data.data() + start, data.data() + start + wcslen(data.data() + start));
    }
    RegCloseKey(key);
    return entries;
}

} // namespace

bool NamesPendingRename(const std::string& path)
{
    const TWideText name = WideFrom936(path);
    const std::u16string wide(name.c_str(), name.c_str() + name.size());
    // An entry matches when it contains the path anywhere, so entries for paths below it, or with
    // a prefix in front of it, count as well.
    for (const std::u16string& entry : PendingRenames()) {
        if (entry.find(wide) != std::u16string::npos)
            return true;
    }
    return false;
}

bool OpenToEveryone(const std::string& path)
{
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone))
        return false;
    BYTE aclBytes[256];
    auto* acl = reinterpret_cast<ACL*>(aclBytes);
    SECURITY_DESCRIPTOR descriptor;
    // Builds an access list with a single entry that grants FILE_ALL_ACCESS to the world SID, and
    // makes it the file's whole list. The 256-byte buffer holds the list header and that one
    // entry. The chain stops at the first call that fails, and the SID is freed either way.
    const bool set = InitializeAcl(acl, sizeof aclBytes, ACL_REVISION) &&
                     AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, everyone) &&
                     InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
                     SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
                     SetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, &descriptor);
    FreeSid(everyone);
    return set;
}
