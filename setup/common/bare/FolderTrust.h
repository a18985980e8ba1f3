// Who may change a file or folder, decided from its access list: the part
// that needs no system, so that every kind of entry is tested as a table.
// The programs that link no C or C++ run time use it too.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Whom an access-list entry names, as far as the decision cares.
enum TTrustee : uint8_t {
    // Those who may change anything on the machine anyway: the
    // administrators, the system and the installer service.
    trAdministration,
    // The account this process runs under, which is an administrator's
    // whenever the question is asked.
    trThisAccount,
    // The placeholders for a new object's creator, which give nothing to
    // the object that holds them.
    trCreator,
    // Anyone else: Users, Authenticated Users, Everyone, a user account.
    trOthers,
};

struct TAccessEntry {
    uint8_t AceType;
    uint8_t AceFlags;
    uint32_t Mask;
    TTrustee Trustee;
};

// The rights that let their holder change an object, or what a folder
// holds: write or append (add a file or a folder), delete it or a child,
// change its access list or owner, and the generic rights that include them.
inline constexpr uint32_t ChangeRights = 0x00000002u | 0x00000004u | 0x00000040u | 0x00010000u | 0x00040000u |
                                         0x00080000u | 0x10000000u | 0x40000000u | 0x02000000u;

// Whether someone other than the administration may change the object whose
// access list holds `entries`. An object without a list (`hasList` false, a
// null list) is open to everyone. Only entries that allow are read: an entry
// that denies is never taken to close what another opens, so that the
// answer errs towards "may change". Entries that only pass on to children
// do not apply to the object itself.
bool OthersMayChange(bool hasList, const TAccessEntry* entries, size_t count);

// Walks the folders on the way to `path` and the path itself, the root (a
// drive's C:\ or a share's \\server\share\) left out: each call
// gives the length of the next of them, starting from `previous` (0 for the
// first), and 0 when there is none left. A GBK trail byte that equals the
// backslash separates nothing.
size_t NextFolderOnPath(const char* path, size_t length, size_t previous);

// The length of that root: 3 for C:\, that of \\server\share\, 0 for a
// relative path.
size_t PathRootLength(const char* path, size_t length);
