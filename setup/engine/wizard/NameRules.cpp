/*
 * Pure checks and texts for the wizard's folder and group pages. Every scan steps with
 * NextCharPos, so a double-byte code page 936 character is passed over whole and its second byte
 * is never taken for a backslash or a forbidden character. CheckFolderText and CheckGroupText
 * return the normalised text together with the first error found, in a fixed order. An error about
 * forbidden characters lists them through SpacedList.
 */
#include "NameRules.h"

#include <cstring>

#include "CmnFunc2.h"
#include "FormatText.h"
#include "MbcsText.h"
#include "Msgs.h"
#include "StartupSwitches.h"
#include "TextApi.h"
#include "TrimBlanks.h"

namespace {

// The first character of `text` from `pos` on that is one of `forbidden`;
// double-byte characters never are, whatever their second byte.
bool HasForbiddenChar(const std::string& text, std::size_t pos, const std::string& forbidden)
{
    // A lead byte that is the last byte of the text has no second byte, so it is tested like a
    // single-byte character.
    for (; pos < text.size(); pos = NextCharPos(text, pos))
        if (!(IsGbkLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) &&
            forbidden.find(text[pos]) != std::string::npos)
            return true;
    return false;
}

// Only two single-byte backslashes in a row count, anywhere in the text. For example, "C:\a\\b" is
// caught as well as a leading "\\".
bool HasDoubleBackslash(const std::string& text)
{
    bool previousWasBackslash = false;
    for (std::size_t pos = 0; pos < text.size(); pos = NextCharPos(text, pos)) {
        const bool backslash = text[pos] == '\\';
        if (backslash && previousWasBackslash)
            return true;
        previousWasBackslash = backslash;
    }
    return false;
}

// A single-byte backslash is dropped when the text kept so far already ends in one, so "a\\\b"
// becomes "a\b".
std::string CollapseBackslashes(const std::string& text)
{
    std::string result;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t next = NextCharPos(text, pos);
        if (!(text[pos] == '\\' && next == pos + 1 && EndsWithBackslash(result)))
            result.append(text, pos, next - pos);
        pos = next;
    }
    return result;
}

// Splits at each backslash and flags a part that is exactly "." or ".."; "a\..\b" is flagged,
// while "a..b" and empty parts are not.
bool HasDotPart(const std::string& group)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = FindBackslash(group, start);
        const std::string part = group.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "." || part == "..")
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

} // namespace

std::string ForbiddenFolderChars(int majorVersion)
{
    // The check starts after "X:\", so the drive's colon and backslash are never tested;
    // backslashes later on separate folders and are allowed.
    return majorVersion < 4 ? "/:*?\"<>|,()[]" : "/:*?\"<>|";
}

std::string ForbiddenGroupChars(int majorVersion)
{
    // Before version 4 a Program Manager group also may not hold a backslash. A comma is forbidden
    // on every version.
    return majorVersion >= 4 ? "/:*?\"<>|," : "\\/:*?\"<>|,";
}

// For example, "/: *" gives "/ : *": blanks in the input are dropped and single blanks are put
// between what is left.
std::string SpacedList(const std::string& text)
{
    std::string result;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t next = NextCharPos(text, pos);
        if (text[pos] != ' ') {
            if (!result.empty())
                result += ' ';
            result.append(text, pos, next - pos);
        }
        pos = next;
    }
    return result;
}

TNameCheck CheckFolderText(const std::string& text, int majorVersion)
{
    TNameCheck check{TrimBlanks(text), std::nullopt};
    const std::string& folder = check.Text;
    // The UNC test comes first, so "\\server\x" is reported as UNC rather than as not a full path.
    // The size test guards the index of the next two tests, and it rejects a bare "C:\" as not
    // full.
    if (HasDoubleBackslash(folder))
        check.Error = Msgs::FolderIsUnc;
    else if (folder.size() <= 3 || folder[1] != ':' || folder[2] != '\\')
        check.Error = Msgs::FolderNotFull;
    else if (HasForbiddenChar(folder, 3, ForbiddenFolderChars(majorVersion)))
        check.Error = FormatText(Msgs::FolderBadChars, {SpacedList(ForbiddenFolderChars(majorVersion))});
    else if (const char drive = AnsiUpperCase(folder.substr(0, 1))[0]; drive < 'A' || drive > 'Z')
        check.Error = Msgs::FolderMissing;
    return check;
}

TNameCheck CheckFolderCodePage(const std::string& text, bool exact, const std::optional<std::string>& shortName)
{
    // ChooseKeptName decides from `exact` and whether a short name exists; only the refused case
    // reaches the error below.
    switch (ChooseKeptName(exact, shortName.has_value())) {
    case TKeptName::AsIs:
        return {text, std::nullopt};
    case TKeptName::ShortName:
        return {*shortName, std::nullopt};
    case TKeptName::Refused:
        break;
    }
    return {text, Msgs::FolderOutsideCodePage};
}

TNameCheck CheckGroupText(const std::string& text, int majorVersion)
{
    // Trimmed first, then collapsed, so a leading run such as "\\\Kestrum" loses all its
    // backslashes through the single erase.
    std::string group = CollapseBackslashes(TrimBlanks(text));
    if (!group.empty() && group[0] == '\\')
        group.erase(0, 1);
    group = WithoutBackslash(group);
    TNameCheck check{group, std::nullopt};
    if (group.empty())
        check.Error = Msgs::GroupEmpty;
    else if (HasForbiddenChar(group, 0, ForbiddenGroupChars(majorVersion)))
        check.Error = FormatText(Msgs::GroupBadChars, {SpacedList(ForbiddenGroupChars(majorVersion))});
    else if (HasDotPart(group))
        check.Error = Msgs::GroupDotParts;
    else if (group.size() > MaxGroupNameBytes)
        check.Error = FormatText(Msgs::GroupTooLong, {static_cast<int>(MaxGroupNameBytes)});
    return check;
}

std::string ProposedGroupName(const std::string& defaultGroup, int majorVersion)
{
    // From version 4 on the default is kept unchanged. Before it, "Kestrum\Tools" becomes "Kestrum
    // Tools", and empty parts from doubled or outer backslashes add nothing.
    if (majorVersion >= 4)
        return defaultGroup;
    std::string proposal;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = FindBackslash(defaultGroup, start);
        const std::string part = defaultGroup.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty())
            proposal += (proposal.empty() ? "" : " ") + part;
        if (end == std::string::npos)
            return proposal;
        start = end + 1;
    }
}

// Any remainder rounds up to the next tenth. For example, 1572865 bytes leave a remainder of
// 524289; times 10 that is 5242890, which gives 5 with a remainder, so 6, and the result is "1.6".
// A remainder of 1048575 gives 10 tenths, which carries into "2.0"; zero bytes give "0.0".
std::string MegabytesText(std::uint64_t totalBytes)
{
    const std::uint64_t mega = 1048576;
    std::uint64_t whole = totalBytes / mega;
    const std::uint64_t rest = totalBytes % mega;
    std::uint64_t tenths = rest * 10 / mega + ((rest * 10) % mega != 0 ? 1 : 0);
    if (tenths == 10) {
        ++whole;
        tenths = 0;
    }
    return std::to_string(whole) + "." + std::to_string(tenths);
}

std::string SubstituteSetupNames(const std::string& text, const std::string& title, const std::string& titleWithVersion,
                                 std::uint64_t totalBytes)
{
    std::string result = text;
    ReplaceAll(result, "[name]", title);
    ReplaceAll(result, "[name/ver]", titleWithVersion);
    ReplaceAll(result, "[mb]", MegabytesText(totalBytes));
    return result;
}

std::uint64_t FreeBytesOf(std::uint32_t bytesPerSector, std::uint32_t sectorsPerCluster, std::uint32_t freeClusters)
{
    // The first factor is widened before multiplying, so the product of the three 32-bit values is
    // taken in 64 bits and does not wrap above 4 GB.
    return std::uint64_t{bytesPerSector} * sectorsPerCluster * freeClusters;
}
