/*
 * Checks the security descriptors TFolderSecurity makes for each kind of TFolderRights, and the
 * temporary folder of TPrivateFolder. Entries reads a descriptor's access list back into sid, mask
 * and flag triples, and IsWellKnown and IsProcessUser identify the sids, so each test can expect a
 * fixed order of entries. A descriptor comes from Make or MakeForThisProcess and is read through
 * Get, which stays null until one is made.
 */
#include "PrivateFolderWin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An entry of a descriptor's access list.
struct TEntry {
    // Points into the access list owned by the descriptor, so it stays valid only as long as the
    // TFolderSecurity lives.
    PSID Sid;
    ACCESS_MASK Mask;
    BYTE Flags;
};

// An absent or null list gives no entries; every entry is expected to be an allow entry, so its
// sid is taken from SidStart.
std::vector<TEntry> Entries(SECURITY_ATTRIBUTES* attributes)
{
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* acl = nullptr;
    EXPECT_TRUE(GetSecurityDescriptorDacl(attributes->lpSecurityDescriptor, &present, &acl, &defaulted));
    std::vector<TEntry> entries;
    for (DWORD i = 0; present && acl && i < acl->AceCount; ++i) {
        void* ace = nullptr;
        EXPECT_TRUE(GetAce(acl, i, &ace));
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        entries.push_back({&allowed->SidStart, allowed->Mask, allowed->Header.AceFlags});
    }
    return entries;
}

// The well-known sid is built in a local buffer of the largest sid size; a build that fails
// answers false.
bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type)
{
    BYTE known[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof known;
    return CreateWellKnownSid(type, nullptr, known, &size) && EqualSid(sid, known);
}

// The user sid is read from the process token into a fixed 256-byte buffer; a read that fails,
// including one that does not fit, answers false.
bool IsProcessUser(PSID sid)
{
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    BYTE buffer[256];
    DWORD size = 0;
    const bool read = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size);
    CloseHandle(token);
    return read && EqualSid(sid, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
}

// An entry with both flags passes on to files and to subfolders.
constexpr BYTE Inherited = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;

// Exactly two entries, administrators first and then the system, both with full access and passed
// on to everything below.
TEST(FolderSecurityTest, AnAdministratorsFolderNamesOnlyTheAdministratorsAndTheSystem)
{
    TFolderSecurity security;
    DWORD error = 0;
    ASSERT_TRUE(security.Make(frPrivateToAdministrators, &error)) << error;
    const std::vector<TEntry> entries = Entries(security.Get());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(IsWellKnown(entries[0].Sid, WinBuiltinAdministratorsSid));
    EXPECT_TRUE(IsWellKnown(entries[1].Sid, WinLocalSystemSid));
    for (const TEntry& entry : entries) {
        EXPECT_EQ(entry.Mask, FILE_ALL_ACCESS);
        EXPECT_EQ(entry.Flags, Inherited);
    }
}

// Three entries: the process user, then the administrators, then the system.
TEST(FolderSecurityTest, AUsersFolderNamesTheUserFirst)
{
    TFolderSecurity security;
    DWORD error = 0;
    ASSERT_TRUE(security.Make(frPrivate, &error)) << error;
    const std::vector<TEntry> entries = Entries(security.Get());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(IsProcessUser(entries[0].Sid));
    EXPECT_TRUE(IsWellKnown(entries[1].Sid, WinBuiltinAdministratorsSid));
    EXPECT_TRUE(IsWellKnown(entries[2].Sid, WinLocalSystemSid));
}

// Wine reports an NT system and runs every process as an administrator; a
// descriptor not made is none at all, as on the 95 family.
TEST(FolderSecurityTest, ThisProcessGetsTheAdministratorsFolder)
{
    // A descriptor that was never made gives null from Get; MakeForThisProcess here picks the
    // administrators' kind, with its two entries.
    TFolderSecurity unmade;
    EXPECT_EQ(unmade.Get(), nullptr);
    TFolderSecurity security;
    DWORD error = 0;
    ASSERT_TRUE(security.MakeForThisProcess(&error)) << error;
    ASSERT_NE(security.Get(), nullptr);
    const std::vector<TEntry> entries = Entries(security.Get());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(IsWellKnown(entries[0].Sid, WinBuiltinAdministratorsSid));
}

// The rights Users get on a program folder and everything below it.
constexpr ACCESS_MASK ReadAndRun = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;

// What Program Files has; a folder of shared data adds that Users may add
// files to it and change the files in it, but not the folder itself nor any
// folder made inside.
TEST(FolderSecurityTest, ProgramAndSharedDataFoldersHaveTheRightsOfProgramFiles)
{
    // frProgram has three entries and frSharedData five, and the first three are the same in both.
    for (TFolderRights rights : {frProgram, frSharedData}) {
        TFolderSecurity security;
        DWORD error = 0;
        ASSERT_TRUE(security.Make(rights, &error)) << error;
        const std::vector<TEntry> entries = Entries(security.Get());
        ASSERT_EQ(entries.size(), rights == frProgram ? 3u : 5u);
        EXPECT_TRUE(IsWellKnown(entries[0].Sid, WinBuiltinAdministratorsSid));
        EXPECT_TRUE(IsWellKnown(entries[1].Sid, WinLocalSystemSid));
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(entries[i].Mask, FILE_ALL_ACCESS);
            EXPECT_EQ(entries[i].Flags, Inherited);
        }
        for (std::size_t i = 2; i < entries.size(); ++i)
            EXPECT_TRUE(IsWellKnown(entries[i].Sid, WinBuiltinUsersSid)) << i;
        EXPECT_EQ(entries[2].Mask, ReadAndRun);
        EXPECT_EQ(entries[2].Flags, Inherited);
        if (rights == frSharedData) {
            // Zero flags hold the add-file entry to the folder alone, while OBJECT_INHERIT_ACE
            // with INHERIT_ONLY_ACE carries the write entry to files only.
            EXPECT_EQ(entries[3].Mask, static_cast<ACCESS_MASK>(FILE_ADD_FILE));
            EXPECT_EQ(entries[3].Flags, 0);
            EXPECT_EQ(entries[4].Mask, ReadAndRun | FILE_GENERIC_WRITE | DELETE);
            EXPECT_EQ(entries[4].Flags, OBJECT_INHERIT_ACE | INHERIT_ONLY_ACE);
        }
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        ASSERT_TRUE(GetSecurityDescriptorControl(security.Get()->lpSecurityDescriptor, &control, &revision));
        EXPECT_TRUE(control & SE_DACL_PROTECTED) << "the parent's entries stay out";
    }
}

// Wine runs every process as an administrator.
TEST(RunsAsAdministratorTest, IsTrueForAnAdministratorsProcess)
{
    EXPECT_TRUE(RunsAsAdministrator());
}

// The name starts with the prefix and ends in .TMP, and Path puts the temp folder in front of it
// and a backslash after it; leaving the block destroys the TPrivateFolder, after which the folder
// must be gone.
TEST(PrivateFolderTest, IsMadeNewUnderItsPrefixAndRemovedAgain)
{
    // GetTempPathA returns the folder with a closing backslash, which is why temp plus name makes
    // the expected path; 0 means it failed.
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    std::string path;
    {
        TPrivateFolder folder;
        DWORD error = 0;
        ASSERT_TRUE(folder.Make(temp, "UN-", &error)) << error;
        const std::string name = folder.Name();
        EXPECT_EQ(name.substr(0, 3), "UN-");
        EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
        path = folder.Path();
        EXPECT_EQ(path, std::string(temp) + name + "\\");
        const DWORD attributes = GetFileAttributesA(path.c_str());
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
