/*
 * Tests the part of folder trust that needs no system: OthersMayChange over a list of access
 * entries, and the path walk that gives each folder on a path below its root. Each entry is built
 * from the type, flag and mask constants below and paired with a trustee class such as
 * trAdministration or trOthers.
 */
#include "FolderTrust.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Entry types as stored in a TAccessEntry's first field; the cases show that only Allow and
// AllowCallback grant anything.
constexpr uint8_t Allow = 0;
constexpr uint8_t Deny = 1;
constexpr uint8_t AllowCallback = 9;
constexpr uint8_t Audit = 2;
// Inherited marks an entry that passes on to children; with InheritOnly it applies to children
// alone and is ignored for the object itself.
constexpr uint8_t Inherited = 0x01 | 0x02;
constexpr uint8_t InheritOnly = 0x08;

// Access masks; the cases below show which bits let others change the folder (adding, deleting,
// changing the list, taking ownership, generic write or all) and which do not (generic read,
// attributes).
constexpr uint32_t FullControl = 0x001F01FF;
constexpr uint32_t ReadAndExecute = 0x001200A9;
constexpr uint32_t Modify = 0x001301BF;
constexpr uint32_t AddSubfolder = 0x00000004;
constexpr uint32_t AddFile = 0x00000002;
constexpr uint32_t DeleteChild = 0x00000040;
constexpr uint32_t Delete = 0x00010000;
constexpr uint32_t ChangeList = 0x00040000;
constexpr uint32_t TakeOwnership = 0x00080000;
constexpr uint32_t GenericWrite = 0x40000000;
constexpr uint32_t GenericAll = 0x10000000;
constexpr uint32_t GenericRead = 0x80000000;
constexpr uint32_t WriteAttributes = 0x00000100;

// The list Program Files has: only the administration may change it.
const std::vector<TAccessEntry> ProgramFiles = {
    {Allow, Inherited, FullControl, trAdministration},
    {Allow, Inherited, FullControl, trAdministration},
    {Allow, Inherited, ReadAndExecute, trOthers},
};

// Each case is checked with a list present; an entry counts only when it grants trOthers a
// changing right, wherever it stands in the list, and the administration, this account and the
// creator never count.
TEST(FolderTrustTest, DecidesWhetherOthersMayChangeByEveryKindOfEntry)
{
    struct TCase {
        const char* What;
        std::vector<TAccessEntry> Entries;
        bool OthersMay;
    };
    const TCase cases[] = {
        {"an empty list lets nobody in", {}, false},
        {"Program Files", ProgramFiles, false},
        {"the root of a system drive: Authenticated Users may add folders",
         {{Allow, Inherited, FullControl, trAdministration},
          {Allow, Inherited, ReadAndExecute, trOthers},
          {Allow, Inherited | InheritOnly, Modify, trOthers},
          {Allow, 0, AddSubfolder, trOthers}},
         true},
        {"what only passes on to children does not count",
         {{Allow, Inherited, FullControl, trAdministration}, {Allow, Inherited | InheritOnly, Modify, trOthers}},
         false},
        {"this administrator's own account", {{Allow, Inherited, FullControl, trThisAccount}}, false},
        {"the creator placeholder", {{Allow, Inherited, FullControl, trCreator}}, false},
        {"add a file", {{Allow, 0, AddFile, trOthers}}, true},
        {"delete a child", {{Allow, 0, DeleteChild, trOthers}}, true},
        {"delete it", {{Allow, 0, Delete, trOthers}}, true},
        {"change its list", {{Allow, 0, ChangeList, trOthers}}, true},
        {"take it over", {{Allow, 0, TakeOwnership, trOthers}}, true},
        {"generic write", {{Allow, 0, GenericWrite, trOthers}}, true},
        {"generic all", {{Allow, 0, GenericAll, trOthers}}, true},
        {"generic read", {{Allow, 0, GenericRead, trOthers}}, false},
        {"attributes only", {{Allow, 0, WriteAttributes, trOthers}}, false},
        {"a conditional allow", {{AllowCallback, 0, Modify, trOthers}}, true},
        {"a deny is no allow", {{Deny, 0, Modify, trOthers}}, false},
        {"an audit entry is no allow", {{Audit, 0, Modify, trOthers}}, false},
        {"a deny in front does not close an allow behind it",
         {{Deny, 0, Modify, trOthers}, {Allow, 0, Modify, trOthers}},
         true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(OthersMayChange(true, c.Entries.data(), c.Entries.size()), c.OthersMay) << c.What;
}

// With no list at all (first argument false) everyone may change the object, and any entries
// passed are ignored.
TEST(FolderTrustTest, AnObjectWithoutAListIsOpenToEveryone)
{
    EXPECT_TRUE(OthersMayChange(false, nullptr, 0));
    EXPECT_TRUE(OthersMayChange(false, ProgramFiles.data(), ProgramFiles.size()));
}

} // namespace

namespace {

// NextFolderOnPath returns the end of the next folder after the given position, or 0 when there is
// none, so the walk starts at 0 and stops on 0; each end cuts a prefix of the path.
std::vector<std::string> FoldersOnPath(const std::string& path)
{
    std::vector<std::string> folders;
    for (size_t end = NextFolderOnPath(path.data(), path.size(), 0); end != 0;
         end = NextFolderOnPath(path.data(), path.size(), end))
        folders.push_back(path.substr(0, end));
    return folders;
}

TEST(FolderTrustTest, WalksEveryFolderOnThePathBelowItsRoot)
{
    struct TCase {
        std::string Path;
        std::vector<std::string> Folders;
    };
    // The root of a drive or share is never listed itself, a trailing backslash adds no folder,
    // and a relative path starts at its first name.
    const TCase cases[] = {
        {"C:\\Kestrum\\Lexmeter\\UNINST1.000",
         {"C:\\Kestrum", "C:\\Kestrum\\Lexmeter", "C:\\Kestrum\\Lexmeter\\UNINST1.000"}},
        {"C:\\a\\", {"C:\\a"}},
        {"C:\\", {}},
        {"", {}},
        {"\\\\server\\share\\a\\b", {"\\\\server\\share\\a", "\\\\server\\share\\a\\b"}},
        {"\\\\server\\share", {}},
        {"a\\b", {"a", "a\\b"}},
        // 誠 is D5 5C: its trail byte is no separator.
        {"C:\\\xD5\x5C\\x", {"C:\\\xD5\x5C", "C:\\\xD5\x5C\\x"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(FoldersOnPath(c.Path), c.Folders) << c.Path;
}

TEST(FolderTrustTest, FindsTheRootOfADriveOrShare)
{
    // The length includes the root's closing backslash when there is one: "\\server\share\a" gives
    // 2 + 6 + 1 + 5 + 1 = 15. A server without a share counts whole, while a bare drive letter or
    // a relative path has no root.
    const std::pair<std::string, size_t> cases[] = {
        {"C:\\Kestrum", 3}, {"C:\\", 3}, {"\\\\server\\share\\a", 15}, {"\\\\server\\share", 14}, {"\\\\server", 8},
        {"Kestrum\\a", 0},  {"C:", 0},
    };
    for (const auto& [path, length] : cases)
        EXPECT_EQ(PathRootLength(path.data(), path.size()), length) << path;
}

} // namespace
