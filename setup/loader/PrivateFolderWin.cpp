#include "PrivateFolderWin.h"

#include "LoaderHeap.h"

namespace {

// The TOKEN_USER of this process, from LoaderAlloc; null with the error code.
TOKEN_USER* ProcessTokenUser(DWORD* error)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        *error = GetLastError();
        return nullptr;
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    void* tokenUser = size != 0 ? LoaderAlloc(size) : nullptr;
    const BOOL read = tokenUser && GetTokenInformation(token, TokenUser, tokenUser, size, &size);
    *error = tokenUser ? GetLastError() : ERROR_NOT_ENOUGH_MEMORY;
    CloseHandle(token);
    if (!read) {
        LoaderFree(tokenUser);
        return nullptr;
    }
    return static_cast<TOKEN_USER*>(tokenUser);
}

// A security descriptor that gives this user, the administrators and the
// system every right on the folder and, by inheritance, on what is made in
// it, and nobody else any. The temporary directory of NT 4 is often one that
// every user shares.
class TOwnersOnlySecurity {
public:
    TOwnersOnlySecurity() = default;
    ~TOwnersOnlySecurity()
    {
        if (Administrators)
            FreeSid(Administrators);
        if (System)
            FreeSid(System);
        LoaderFree(TokenUser);
        LoaderFree(Acl);
    }
    TOwnersOnlySecurity(const TOwnersOnlySecurity&) = delete;
    TOwnersOnlySecurity& operator=(const TOwnersOnlySecurity&) = delete;

    bool Make(DWORD* error)
    {
        SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
        TokenUser = ProcessTokenUser(error);
        if (!TokenUser)
            return false;
        if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                      &Administrators) ||
            !AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &System))
            return Fail(error);
        const PSID owners[] = {TokenUser->User.Sid, Administrators, System};
        DWORD aclSize = sizeof(ACL);
        for (PSID sid : owners)
            aclSize += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
        Acl = static_cast<ACL*>(LoaderAlloc(aclSize));
        if (!Acl) {
            *error = ERROR_NOT_ENOUGH_MEMORY;
            return false;
        }
        if (!InitializeAcl(Acl, aclSize, ACL_REVISION))
            return Fail(error);
        for (PSID sid : owners) {
            if (!AddInheritedFullAccess(sid))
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

    SECURITY_ATTRIBUTES* Get() { return &Attributes; }

private:
    static bool Fail(DWORD* error)
    {
        *error = GetLastError();
        return false;
    }

    bool AddInheritedFullAccess(PSID sid)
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

    // From Windows 2000 on, a list that is not marked protected may take in
    // the inheritable entries of the parent; the call that marks it is missing
    // before, where a given list is used as it is.
    bool ProtectFromInheritance()
    {
        using SetControlFn =
            BOOL(WINAPI*)(PSECURITY_DESCRIPTOR, SECURITY_DESCRIPTOR_CONTROL, SECURITY_DESCRIPTOR_CONTROL);
        FARPROC address = GetProcAddress(GetModuleHandleA("advapi32.dll"), "SetSecurityDescriptorControl");
        auto setControl = reinterpret_cast<SetControlFn>(reinterpret_cast<void*>(address));
        return !setControl || setControl(&Descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    }

    TOKEN_USER* TokenUser = nullptr;
    PSID Administrators = nullptr;
    PSID System = nullptr;
    ACL* Acl = nullptr;
    SECURITY_DESCRIPTOR Descriptor{};
    SECURITY_ATTRIBUTES Attributes{};
};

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

bool TPrivateFolder::Make(const char* parentDir, DWORD* error)
{
    TOwnersOnlySecurity security;
    SECURITY_ATTRIBUTES* attributes = nullptr;
    if (IsWinNT()) {
        if (!security.Make(error))
            return false;
        attributes = security.Get();
    }
    // Numbered from 1 to FFFF, starting from the clock, as the system numbers
    // its temporary files; a name in use is passed over.
    const unsigned first = (GetTickCount() ^ GetCurrentProcessId()) % 0xFFFF;
    for (unsigned tried = 0; tried < 0xFFFF; ++tried) {
        wsprintfA(FolderName, "INS%X.TMP", (first + tried) % 0xFFFF + 1);
        TLoaderString path;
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
