#include "PrivateFolderWin.h"

#include "BareHeap.h"

namespace {

// The TOKEN_USER of this process, from BareAlloc; null with the error code.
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

bool Fail(DWORD* error)
{
    *error = GetLastError();
    return false;
}

PSID AdministratorsSid()
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0, &sid))
        return nullptr;
    return sid;
}

bool IsWinNT()
{
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool PathExists(const char* path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

bool TPrivateFolder::Make(const char* parentDir, const char* prefix, DWORD* error)
{
    TPrivateFolderSecurity security;
    if (!security.MakeForThisProcess(error))
        return false;
    SECURITY_ATTRIBUTES* attributes = security.Get();
    // Numbered from 1 to FFFF, starting from the clock, as the system numbers
    // its temporary files; a name in use is passed over.
    const unsigned first = (GetTickCount() ^ GetCurrentProcessId()) % 0xFFFF;
    for (unsigned tried = 0; tried < 0xFFFF; ++tried) {
        wsprintfA(FolderName, "%.3s%X.TMP", prefix, (first + tried) % 0xFFFF + 1);
        TBareString path;
        path.Append(parentDir);
        path.Append(FolderName);
        if (!path.Complete()) {
            *error = ERROR_NOT_ENOUGH_MEMORY;
            return false;
        }
        if (CreateDirectoryA(path.Text(), attributes)) {
            Made = true;
            FolderPath.Append(path.Text());
            FolderPath.Append('\\');
            return FolderPath.Complete();
        }
        // Whatever the error code says, a name that is taken is passed over; any
        // other failure ends the search.
        *error = GetLastError();
        if (!PathExists(path.Text()))
            return false;
    }
    *error = ERROR_ALREADY_EXISTS;
    return false;
}

TPrivateFolder::~TPrivateFolder()
{
    if (Made)
        RemoveDirectoryA(FolderPath.Text());
}

TPrivateFolderSecurity::~TPrivateFolderSecurity()
{
    if (Administrators)
        FreeSid(Administrators);
    if (System)
        FreeSid(System);
    BareFree(TokenUser);
    BareFree(Acl);
}

// The temporary directory of NT 4 is often one that every user shares.
bool TPrivateFolderSecurity::MakeForThisProcess(DWORD* error)
{
    return !IsWinNT() || Make(RunsAsAdministrator(), error);
}

bool TPrivateFolderSecurity::Make(bool administratorsOnly, DWORD* error)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    if (!administratorsOnly) {
        TokenUser = ProcessTokenUser(error);
        if (!TokenUser)
            return false;
    }
    Administrators = AdministratorsSid();
    if (!Administrators || !AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &System))
        return Fail(error);
    PSID owners[3];
    DWORD count = 0;
    if (TokenUser)
        owners[count++] = TokenUser->User.Sid;
    owners[count++] = Administrators;
    owners[count++] = System;
    DWORD aclSize = sizeof(ACL);
    for (DWORD i = 0; i < count; ++i)
        aclSize += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(owners[i]);
    Acl = static_cast<ACL*>(BareAlloc(aclSize));
    if (!Acl) {
        *error = ERROR_NOT_ENOUGH_MEMORY;
        return false;
    }
    if (!InitializeAcl(Acl, aclSize, ACL_REVISION))
        return Fail(error);
    for (DWORD i = 0; i < count; ++i) {
        if (!AddInheritedFullAccess(owners[i]))
            return Fail(error);
    }
    if (!InitializeSecurityDescriptor(&Descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&Descriptor, TRUE, Acl, FALSE) || !ProtectFromInheritance())
        return Fail(error);
    Attributes.nLength = sizeof Attributes;
    Attributes.lpSecurityDescriptor = &Descriptor;
    Attributes.bInheritHandle = FALSE;
    return true;
}

bool TPrivateFolderSecurity::AddInheritedFullAccess(PSID sid)
{
    if (!AddAccessAllowedAce(Acl, ACL_REVISION, FILE_ALL_ACCESS, sid))
        return false;
    // AddAccessAllowedAceEx, which takes the inheritance flags, came with
    // Windows 2000: set them on the entry just added.
    void* ace = nullptr;
    if (!GetAce(Acl, Acl->AceCount - 1, &ace))
        return false;
    static_cast<ACE_HEADER*>(ace)->AceFlags = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    return true;
}

// From Windows 2000 on, a list that is not marked protected may take in the
// inheritable entries of the parent; the call that marks it is missing
// before, where a given list is used as it is.
bool TPrivateFolderSecurity::ProtectFromInheritance()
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
    PSID administrators = read ? AdministratorsSid() : nullptr;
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
