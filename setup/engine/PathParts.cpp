/*
 * Finds the last backslash or colon by stepping character by character, so a trail byte is never
 * taken for a separator. Path and name split at the same position, so the two joined give back the
 * input.
 */
#include "PathParts.h"

#include "MbcsText.h"

namespace {

// Position behind the last backslash or colon; 0 when there is none.
std::size_t NameStart(const std::string& path)
{
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < path.size(); pos = NextCharPos(path, pos))
        if (path[pos] == '\\' || path[pos] == ':')
            start = pos + 1;
    return start;
}

} // namespace

std::string ExtractFilePath(const std::string& path)
{
    return path.substr(0, NameStart(path));
}

std::string ExtractFileName(const std::string& path)
{
    return path.substr(NameStart(path));
}

std::string ExtractFileDrive(const std::string& path)
{
    // The lead-byte test keeps the first byte of a double-byte character from being taken for a
    // drive letter.
    if (path.size() >= 2 && path[1] == ':' && !IsGbkLeadByte(static_cast<unsigned char>(path[0])))
        return path.substr(0, 2);
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // The server, a backslash and the share.
        std::size_t server = FindBackslash(path, 2);
        // Example: "\\srv\data\x" gives server 5 and share 10, so the result is "\\srv\data".
        // "\\srv" has no second backslash and "\\\x" has an empty server name, so both give empty.
        if (server == std::string::npos || server == 2)
            return {};
        std::size_t share = FindBackslash(path, server + 1);
        return path.substr(0, share == std::string::npos ? path.size() : share);
    }
    return {};
}
