#include "FolderSecurityWin.h"

#include "BareHeap.h"
#include "BareSystemWin.h"

namespace {

bool Fail(DWORD* error)
{
    *error = GetLastError();
    return false;
}

PSID BuiltinSid(DWORD rid)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, rid, 0, 0, 0, 0, 0, 0, &sid))
        return nullptr;
    return sid;
}

constexpr BYTE PassedOn = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
constexpr ACCESS_MASK ReadAndRun = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;
constexpr ACCESS_MASK Change = FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE;

} // namespace

TOKEN_USER* ProcessTokenUser(DWORD* error)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        *error = GetLastError();
        return nullptr;
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    void* tokenUser = size != 0 ? BareAlloc(size) : nullptr;
    const BOOL read = tokenUser && GetTokenInformation(token, TokenUser, tokenUser, size, &size);
    *error = tokenUser ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
    CloseHandle(token);
    if (!read) {
        BareFree(tokenUser);
        return nullptr;
    }
    return static_cast<TOKEN_USER*>(tokenUser);
}

TFolderSecurity::~TFolderSecurity()
{
    const PSID sids[] = {Administrators, System, Users};
    for (PSID sid : sids) {
        if (sid)
            FreeSid(sid);
    }
    BareFree(TokenUser);
    BareFree(Acl);
}

// The temporary directory of NT 4 is often one that every user shares.
bool TFolderSecurity::MakeForThisProcess(DWORD* error)
{
    return !RunsOnNT() || Make(RunsAsAdministrator() ? frPrivateToAdministrators : frPrivate, error);
}

bool TFolderSecurity::Make(TFolderRights rights, DWORD* error)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    if (rights == frPrivate) {
        TokenUser = ProcessTokenUser(error);
        if (!TokenUser)
            return false;
    }
    const bool forUsers = rights == frProgram || rights == frSharedData;
    Administrators = BuiltinSid(DOMAIN_ALIAS_RID_ADMINS);
    if (!Administrators || !AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &System) ||
        (forUsers && !(Users = BuiltinSid(DOMAIN_ALIAS_RID_USERS))))
        return Fail(error);
    DWORD aclSize = sizeof(ACL);
    // Room for every entry any of the rights may add.
    const PSID entries[] = {TokenUser ? TokenUser->User.Sid : nullptr, Administrators, System, Users, Users, Users};
    for (PSID sid : entries) {
        if (sid)
            aclSize += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
    }
    Acl = static_cast<ACL*>(BareAlloc(aclSize));
    if (!Acl) {
        *error = ERROR_NOT_ENOUGH_MEMORY;
        return false;
    }
    if (!InitializeAcl(Acl, aclSize, ACL_REVISION) ||
        (TokenUser && !AddEntry(TokenUser->User.Sid, FILE_ALL_ACCESS, PassedOn)) ||
        !AddEntry(Administrators, FILE_ALL_ACCESS, PassedOn) || !AddEntry(System, FILE_ALL_ACCESS, PassedOn) ||
        (forUsers && !AddEntry(Users, ReadAndRun, PassedOn)))
        return Fail(error);
    // Adding a file to the folder itself, and changing or replacing the
    // files in it; not the folder, nor any folder made inside.
    if (rights == frSharedData &&
        (!AddEntry(Users, FILE_ADD_FILE, 0) || !AddEntry(Users, Change, OBJECT_INHERIT_ACE | INHERIT_ONLY_ACE)))
        return Fail(error);
    if (!InitializeSecurityDescriptor(&Descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&Descriptor, TRUE, Acl, FALSE) || !ProtectFromInheritance())
        return Fail(error);
    Attributes.nLength = sizeof Attributes;
    Attributes.lpSecurityDescriptor = &Descriptor;
    Attributes.bInheritHandle = FALSE;
    return true;
}

bool TFolderSecurity::AddEntry(PSID sid, ACCESS_MASK mask, BYTE flags)
{
    if (!AddAccessAllowedAce(Acl, ACL_REVISION, mask, sid))
        return false;
    // AddAccessAllowedAceEx, which takes the inheritance flags, came with
    // Windows 2000: set them on the entry just added.
    void* ace = nullptr;
    if (!GetAce(Acl, Acl->AceCount - 1, &ace))
        return false;
    static_cast<ACE_HEADER*>(ace)->AceFlags = flags;
    return true;
}

// From Windows 2000 on, a list that is not marked protected may take in the
// inheritable entries of the parent; the call that marks it is missing
// before, where a given list is used as it is.
bool TFolderSecurity::ProtectFromInheritance()
{
    using SetControlFn = BOOL(WINAPI*)(PSECURITY_DESCRIPTOR, SECURITY_DESCRIPTOR_CONTROL, SECURITY_DESCRIPTOR_CONTROL);
    FARPROC address = GetProcAddress(GetModuleHandleA("advapi32.dll"), "SetSecurityDescriptorControl");
    auto setControl = reinterpret_cast<SetControlFn>(reinterpret_cast<void*>(address));
    return !setControl || setControl(&Descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
}

bool RunsAsAdministrator()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenGroups, nullptr, 0, &size);
    auto* groups = static_cast<TOKEN_GROUPS*>(size != 0 ? BareAlloc(size) : nullptr);
    const bool read = groups && GetTokenInformation(token, TokenGroups, groups, size, &size);
    CloseHandle(token);
    PSID administrators = read ? BuiltinSid(DOMAIN_ALIAS_RID_ADMINS) : nullptr;
    bool found = false;
    // A filtered token of Vista and later keeps the group for denying only.
    for (DWORD i = 0; administrators && i < groups->GroupCount && !found; ++i) {
        const DWORD attributes = groups->Groups[i].Attributes;
        found = EqualSid(groups->Groups[i].Sid, administrators) && (attributes & SE_GROUP_ENABLED) &&
                !(attributes & SE_GROUP_USE_FOR_DENY_ONLY);
    }
    if (administrators)
        FreeSid(administrators);
    BareFree(groups);
    return found;
}
