#include "PrivateFolderWin.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "CmnFunc2Win.h"
#include "LoaderHelpersWin.h"
#include "LoaderText.h"

namespace {

using TSid = std::unique_ptr<void, decltype(&FreeSid)>;

TSid BuiltInSid(BYTE count, DWORD first, DWORD second)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&nt, count, first, second, 0, 0, 0, 0, 0, 0, &sid))
        FailWithSystemError(CannotCreateTempText);
    return TSid(sid, FreeSid);
}

// The TOKEN_USER of this process; its Sid points into the same bytes.
std::vector<BYTE> ProcessTokenUser()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        FailWithSystemError(CannotCreateTempText);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> tokenUser(size);
    const BOOL read = size != 0 && GetTokenInformation(token, TokenUser, tokenUser.data(), size, &size);
    const DWORD error = GetLastError();
    CloseHandle(token);
    if (!read)
        FailWithSystemError(CannotCreateTempText, error);
    return tokenUser;
}

// A security descriptor that gives this user, the administrators and the
// system every right on the folder and, by inheritance, on what is made in
// it, and nobody else any. The temporary directory of NT 4 is often one that
// every user shares.
class TOwnersOnlySecurity {
public:
    TOwnersOnlySecurity()
        : TokenUser(ProcessTokenUser()),
          Administrators(BuiltInSid(2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS)),
          System(BuiltInSid(1, SECURITY_LOCAL_SYSTEM_RID, 0))
    {
        const PSID owners[] = {reinterpret_cast<TOKEN_USER*>(TokenUser.data())->User.Sid, Administrators.get(),
                               System.get()};
        DWORD aclSize = sizeof(ACL);
        for (PSID sid : owners)
            aclSize += sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
        AclBytes.resize(aclSize);
        ACL* acl = reinterpret_cast<ACL*>(AclBytes.data());
        if (!InitializeAcl(acl, aclSize, ACL_REVISION))
            FailWithSystemError(CannotCreateTempText);
        for (PSID sid : owners)
            AddInheritedFullAccess(acl, sid);
        if (!InitializeSecurityDescriptor(&Descriptor, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(&Descriptor, TRUE, acl, FALSE))
            FailWithSystemError(CannotCreateTempText);
        ProtectFromInheritance();
        Attributes.nLength = sizeof Attributes;
        Attributes.lpSecurityDescriptor = &Descriptor;
        Attributes.bInheritHandle = FALSE;
    }

    SECURITY_ATTRIBUTES* Get() { return &Attributes; }

private:
    static void AddInheritedFullAccess(ACL* acl, PSID sid)
    {
        if (!AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid))
            FailWithSystemError(CannotCreateTempText);
        // AddAccessAllowedAceEx, which takes the inheritance flags, came with
        // Windows 2000: set them on the entry just added.
        void* ace = nullptr;
        if (!GetAce(acl, acl->AceCount - 1, &ace))
            FailWithSystemError(CannotCreateTempText);
        static_cast<ACE_HEADER*>(ace)->AceFlags = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    }

    // From Windows 2000 on, a list that is not marked protected may take in
    // the inheritable entries of the parent; the call that marks it is missing
    // before, where a given list is used as it is.
    void ProtectFromInheritance()
    {
        using SetControlFn =
            BOOL(WINAPI*)(PSECURITY_DESCRIPTOR, SECURITY_DESCRIPTOR_CONTROL, SECURITY_DESCRIPTOR_CONTROL);
        FARPROC address = GetProcAddress(GetModuleHandleA("advapi32.dll"), "SetSecurityDescriptorControl");
        auto setControl = reinterpret_cast<SetControlFn>(reinterpret_cast<void*>(address));
        if (setControl && !setControl(&Descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
            FailWithSystemError(CannotCreateTempText);
    }

    std::vector<BYTE> TokenUser;
    TSid Administrators;
    TSid System;
    std::vector<BYTE> AclBytes;
    SECURITY_DESCRIPTOR Descriptor{};
    SECURITY_ATTRIBUTES Attributes{};
};

std::string TempName(unsigned number)
{
    char name[16];
    wsprintfA(name, "INS%X.TMP", number);
    return name;
}

} // namespace

TPrivateFolder::TPrivateFolder(const std::string& parentDir)
{
    std::unique_ptr<TOwnersOnlySecurity> security;
    if (IsWinNT())
        security = std::make_unique<TOwnersOnlySecurity>();
    SECURITY_ATTRIBUTES* attributes = security ? security->Get() : nullptr;
    // Numbered from 1 to FFFF, starting from the clock, as the system numbers
    // its temporary files; a name in use is passed over.
    const unsigned first = (GetTickCount() ^ GetCurrentProcessId()) % 0xFFFF;
    for (unsigned tried = 0; tried < 0xFFFF; ++tried) {
        const std::string name = TempName((first + tried) % 0xFFFF + 1);
        const std::string path = parentDir + name;
        if (CreateDirectoryA(path.c_str(), attributes)) {
            FolderName = name;
            FolderPath = path + "\\";
            return;
        }
        // Whatever the error code says, a name that is taken is passed over; any
        // other failure ends the search.
        const DWORD error = GetLastError();
        if (!PathExists(path))
            FailWithSystemError(CannotCreateTempText, error);
    }
    FailWithSystemError(CannotCreateTempText, ERROR_ALREADY_EXISTS);
}

TPrivateFolder::~TPrivateFolder()
{
    RemoveDirectoryA(FolderPath.c_str());
}
