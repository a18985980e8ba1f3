/*
 * Decides from plain entry records whether anyone outside the administration may change an object,
 * and walks the folders of a path below its root, with no system call in either, so both can be
 * tested as tables. PathRootLength finds where the root ends. NextFolderOnPath starts from there
 * and moves from one backslash to the next through BackslashFrom, which steps over a GBK lead byte
 * together with its trail byte.
 */
#include "FolderTrust.h"

namespace {

constexpr uint8_t AccessAllowedAceType = 0;
constexpr uint8_t AccessAllowedCallbackAceType = 9;
constexpr uint8_t InheritOnlyAce = 0x08;

bool Allows(const TAccessEntry& entry)
{
    return entry.AceType == AccessAllowedAceType || entry.AceType == AccessAllowedCallbackAceType;
}

} // namespace

bool OthersMayChange(bool hasList, const TAccessEntry* entries, size_t count)
{
    if (!hasList)
        return true;
    for (size_t i = 0; i < count; ++i) {
        const TAccessEntry& entry = entries[i];
        if (Allows(entry) && !(entry.AceFlags & InheritOnlyAce) && (entry.Mask & ChangeRights) &&
            entry.Trustee == trOthers)
            return true;
    }
    return false;
}

namespace {

bool IsLeadByte(char c)
{
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

// The position of the first separator at or after `from`, or `length`.
size_t BackslashFrom(const char* path, size_t length, size_t from)
{
    for (size_t at = from; at < length; at += IsLeadByte(path[at]) && at + 1 < length ? 2 : 1) {
        if (path[at] == '\\')
            return at;
    }
    return length;
}

} // namespace

size_t PathRootLength(const char* path, size_t length)
{
    if (length >= 2 && path[0] == '\\' && path[1] == '\\') {
        const size_t server = BackslashFrom(path, length, 2);
        const size_t share = server < length ? BackslashFrom(path, length, server + 1) : length;
        // Example: for \\srv\sh\a the server ends at 5 and the share at 8, so the root is 9 bytes
        // long; for \\srv the whole text is taken as the root.
        return share < length ? share + 1 : length;
    }
    if (length >= 3 && path[1] == ':' && path[2] == '\\')
        return 3;
    return 0;
}

size_t NextFolderOnPath(const char* path, size_t length, size_t previous)
{
    const size_t from = previous == 0 ? PathRootLength(path, length) : previous + 1;
    if (from >= length)
        return 0;
    // Example: for C:\a\b the calls give 4 (C:\a), then 6 (the whole path), then 0 once the start
    // has passed the end.
    return BackslashFrom(path, length, from);
}
