/*
 * Answers the trust questions about real paths. Each object's access list is read from the system,
 * and each entry becomes a TAccessEntry through TrusteeOf, so that the table-driven
 * OthersMayChange gives the verdict. OnlyAdministratorsMayChange resolves the full path, cuts off
 * the folder that holds the file, refuses any reparse point on the way, then asks about both the
 * file and that folder. A list that cannot be read, or an attribute that cannot be read, counts as
 * open to others.
 */
#include "FolderTrustWin.h"

#include "BareFileApiWin.h"
#include "BareHeap.h"
#include "BareString.h"
#include "BareSystemNameWin.h"
#include "BareSystemWin.h"
#include "FolderSecurityWin.h"
#include "FolderTrust.h"

namespace {

// A SID of up to five parts, laid out as the system lays one out.
struct TKnownSid {
    // The fields match a SID's header and part array byte for byte, so EqualSid can compare an
    // entry's SID with one of these directly; only the first SubAuthorityCount parts are read.
    BYTE Revision;
    BYTE SubAuthorityCount;
    BYTE Authority[6];
    DWORD SubAuthority[6];
};

constexpr TKnownSid AdministrationSids[] = {
    {1, 2, {0, 0, 0, 0, 0, 5}, {32, 544}}, // BUILTIN\Administrators
    {1, 1, {0, 0, 0, 0, 0, 5}, {18}},      // SYSTEM
    // NT SERVICE\TrustedInstaller, which owns the system's own files.
    {1, 6, {0, 0, 0, 0, 0, 5}, {80, 956008885u, 3418522649u, 1831038044u, 1850374016u, 2271478464u}},
};
constexpr TKnownSid CreatorSids[] = {
    {1, 1, {0, 0, 0, 0, 0, 3}, {0}}, // CREATOR OWNER
    {1, 1, {0, 0, 0, 0, 0, 3}, {1}}, // CREATOR GROUP
};

template <size_t N>
bool IsOneOf(PSID sid, const TKnownSid (&known)[N])
{
    for (const TKnownSid& each : known) {
        if (EqualSid(sid, const_cast<TKnownSid*>(&each)))
            return true;
    }
    return false;
}

TTrustee TrusteeOf(PSID sid, PSID thisAccount)
{
    // Administration is tested first, so when this process runs as one of those accounts its own
    // entries still count as administration. With no account SID, the account's entries fall to
    // trOthers and the answer leans towards "may change".
    if (IsOneOf(sid, AdministrationSids))
        return trAdministration;
    if (IsOneOf(sid, CreatorSids))
        return trCreator;
    if (thisAccount && EqualSid(sid, thisAccount))
        return trThisAccount;
    return trOthers;
}

// The security descriptor of `path` with its access list, from BareAlloc;
// null when it cannot be read.
void* ReadAccessList(const char* path)
{
    DWORD size = 0;
    BareFileSecurity(path, DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    void* descriptor = size != 0 ? BareAlloc(size) : nullptr;
    if (descriptor && !BareFileSecurity(path, DACL_SECURITY_INFORMATION, descriptor, size, &size)) {
        BareFree(descriptor);
        return nullptr;
    }
    return descriptor;
}

bool OthersMayChangeAccording(void* descriptor)
{
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ACL* acl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted))
        return true;
    if (!present || !acl)
        return OthersMayChange(false, nullptr, 0);
    DWORD error = 0;
    TOKEN_USER* thisAccount = ProcessTokenUser(&error);
    // The one spare entry keeps the request above zero when the list is empty. A failed
    // allocation, like a failed GetAce, leaves the answer at true.
    auto* entries = static_cast<TAccessEntry*>(BareAlloc(sizeof(TAccessEntry) * (acl->AceCount + 1)));
    bool othersMay = !entries;
    for (DWORD i = 0; entries && i < acl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(acl, i, &ace)) {
            othersMay = true;
            break;
        }
        const auto* header = static_cast<ACE_HEADER*>(ace);
        // The allowing kinds that a file's list holds share this layout.
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        entries[i] = {header->AceType, header->AceFlags, allowed->Mask,
                      TrusteeOf(const_cast<DWORD*>(&allowed->SidStart), thisAccount ? thisAccount->User.Sid : nullptr)};
    }
    if (!othersMay)
        othersMay = OthersMayChange(true, entries, acl->AceCount);
    BareFree(entries);
    BareFree(thisAccount);
    return othersMay;
}

} // namespace

bool OthersMayChange(const char* path)
{
    if (!RunsOnNT())
        return false;
    if (!VolumeKeepsAccessLists(path))
        return true;
    void* descriptor = ReadAccessList(path);
    if (!descriptor)
        return true;
    const bool othersMay = OthersMayChangeAccording(descriptor);
    BareFree(descriptor);
    return othersMay;
}

bool ReachedThroughLink(const char* path)
{
    const size_t length = TextLength(path);
    // Example: for C:\a\b this checks C:\a and then C:\a\b. The root itself is never looked at,
    // and a prefix that cannot be built or read counts as a link.
    for (size_t end = NextFolderOnPath(path, length, 0); end != 0; end = NextFolderOnPath(path, length, end)) {
        TBareString folder;
        folder.Append(path, end);
        const DWORD attributes = folder.Complete() ? BareFileAttributes(folder.Text()) : INVALID_FILE_ATTRIBUTES;
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return true;
    }
    return false;
}

bool OnlyAdministratorsMayChange(const char* path)
{
    TBareString fullPath;
    if (!BareFullPathName(path, fullPath))
        return false;
    const char* full = fullPath.Text();
    const size_t length = fullPath.Length();
    size_t folderEnd = PathRootLength(full, length);
    // Keeps the last end that falls short of the whole path. For C:\a\b.exe the ends are 4 and 10,
    // so the folder is C:\a; for C:\x.exe it stays at the root, C:\.
    for (size_t end = NextFolderOnPath(full, length, 0); end != 0 && end < length;
         end = NextFolderOnPath(full, length, end))
        folderEnd = end;
    TBareString folder;
    folder.Append(full, folderEnd);
    return folder.Complete() && folderEnd != 0 && !ReachedThroughLink(full) && !OthersMayChange(full) &&
           !OthersMayChange(folder.Text());
}

bool VolumeKeepsAccessLists(const char* path)
{
    const size_t rootLength = PathRootLength(path, TextLength(path));
    TBareString root;
    root.Append(path, rootLength);
    DWORD flags = 0;
    // A relative path has no root, so it counts as a volume without lists, and OthersMayChange
    // then answers true.
    return root.Complete() && rootLength != 0 && BareVolumeFlags(root.Text(), &flags) && (flags & FS_PERSISTENT_ACLS);
}
