// The access lists that folders made by the setup programs get on NT, and
// who the running process is. It links no C or C++ run time.
#pragma once

#include <windows.h>

enum TFolderRights {
    // A private folder: this process's own user, the administrators and the
    // system have every right.
    frPrivate,
    // The same without the user, for a process with the administrators'
    // rights: its user's other, unelevated programs must not change it.
    frPrivateToAdministrators,
    // What Program Files has: the administrators and the system have every
    // right, Users may read and run.
    frProgram,
    // A program folder in which every user may also add files and change the
    // files it holds, but not its subfolders: data that the users of a
    // machine share.
    frSharedData,
};

// A security descriptor for a new folder, filled in by Make: the entries of
// its rights are passed on to what is made inside, and none of the parent's
// are taken in.
class TFolderSecurity {
public:
    TFolderSecurity() = default;
    ~TFolderSecurity();
    TFolderSecurity(const TFolderSecurity&) = delete;
    TFolderSecurity& operator=(const TFolderSecurity&) = delete;

    bool Make(TFolderRights rights, DWORD* error);
    // What a private folder of this process gets: on NT the private rights,
    // for the administrators only when the process runs with their rights;
    // on the 95 family none, and Get() is then null.
    bool MakeForThisProcess(DWORD* error);
    SECURITY_ATTRIBUTES* Get() { return Attributes.nLength ? &Attributes : nullptr; }

private:
    bool AddEntry(PSID sid, ACCESS_MASK mask, BYTE flags);
    bool ProtectFromInheritance();

    TOKEN_USER* TokenUser = nullptr;
    PSID Administrators = nullptr;
    PSID System = nullptr;
    PSID Users = nullptr;
    ACL* Acl = nullptr;
    SECURITY_DESCRIPTOR Descriptor{};
    SECURITY_ATTRIBUTES Attributes{};
};

// Whether this process's token has the administrators' group enabled: an
// elevated process, or any process of an administrator before Vista. False
// where there are no tokens.
bool RunsAsAdministrator();

// The TOKEN_USER of this process, from BareAlloc (BareFree it); null with the
// error code.
TOKEN_USER* ProcessTokenUser(DWORD* error);
