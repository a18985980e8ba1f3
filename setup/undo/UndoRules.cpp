/*
 * Builds the texts and answers of undo steps that need no system call: Program Manager DDE
 * commands that delete or restore an item, a reading of Program Manager's group information for an
 * empty group, folder and help-file companion paths, registry root names and INI file rules. Each
 * function works only on its arguments and keeps no state, so the undo steps and the step reports
 * may call them in any order. ParentDirOf walks paths by GBK characters, since a trail byte may
 * equal a backslash.
 */
#include "UndoRules.h"

#include "CmnFunc2.h"
#include "FormatText.h"
#include "GbkText.h"

std::string ProgmanDeleteItemCommand(const std::string& group, const std::string& item)
{
    // DeleteItem takes no group, so ShowGroup (with the show argument 5) comes first to pick the
    // group it acts on; both names go in quotes exactly as given.
    return "[ShowGroup(\"" + group + "\",5)][DeleteItem(\"" + item + "\")]";
}

std::string ProgmanDeleteGroupCommand(const std::string& group)
{
    return "[DeleteGroup(\"" + group + "\")]";
}

namespace {

// A text as one argument of a command: in quotes, unless it holds quotes of
// its own (a command line that quotes its program), which then delimit it.
std::string CommandArgument(const std::string& text)
{
    // For example "C:\App\a.exe" becomes "\"C:\App\a.exe\"", while "\"C:\A B\a.exe\" /x" is passed
    // unchanged.
    return text.find('"') == std::string::npos ? "\"" + text + "\"" : text;
}

} // namespace

std::string ProgmanRestoreItemCommand(const std::string& group, const TProgmanItemState& item)
{
    // AddItem's fields come in this order: command line, name, icon path, icon index, x, y,
    // default folder, hot key and minimized flag. CreateGroup comes first so that the item has a
    // group to go into. The group and item names are quoted as they are; the three paths go
    // through CommandArgument.
    return FormatText("[CreateGroup(\"%s\")][AddItem(%s,\"%s\",%s,%d,%d,%d,%s,%d,%d)]",
                      {group, CommandArgument(item.CommandLine), item.Name, CommandArgument(item.IconPath),
                       item.IconIndex, item.X, item.Y, CommandArgument(item.DefaultDir), item.HotKey,
                       item.Minimized ? 1 : 0});
}

std::optional<bool> ProgmanGroupIsEmpty(const std::string& groupInfo)
{
    std::size_t pos = 0;
    // Skips the two quotes around the group name, then the comma after the name and the comma
    // after the path, leaving pos just past the second comma. For "\"Main\",C:\X.GRP,0", pos lands
    // on '0' and the answer is true; ",12" at the end gives false.
    for (char mark : {'"', '"', ',', ','}) {
        pos = groupInfo.find(mark, pos);
        if (pos == std::string::npos)
            return std::nullopt;
        ++pos;
    }
    // A text that ends right after the second comma has no count, so it gives no answer.
    if (pos >= groupInfo.size())
        return std::nullopt;
    return groupInfo[pos] == '0';
}

std::string ParentDirOf(const std::string& path)
{
    // Walked by characters: the second byte of a GBK character can be 0x5C.
    std::size_t end = std::string::npos;
    // end keeps the index of the last backslash or colon that is not inside a double-byte
    // character; on a lead byte the loop skips its trail byte. For "C:\App\a.exe", end is 6 and
    // the kept text is "C:\App\" before the trailing backslash is handled. A bare "a.exe" has no
    // separator and gives an empty string.
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsGbkLeadByte(static_cast<unsigned char>(path[i])))
            ++i;
        else if (path[i] == '\\' || path[i] == ':')
            end = i;
    }
    return WithoutBackslashKeepRoot(end == std::string::npos ? std::string() : path.substr(0, end + 1));
}

std::vector<std::string> HelpCompanionFiles(const std::string& path)
{
    // The last dot, backslash or colon decides the case: in "C:\a.b\c" a backslash comes after the
    // dot, so the path has no extension and no companions.
    std::size_t dot = path.find_last_of(".\\:");
    if (dot == std::string::npos || path[dot] != '.')
        return {};
    std::string extension = path.substr(dot);
    for (char& c : extension) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    if (extension != ".HLP")
        return {};
    std::string base = path.substr(0, dot);
    // The base keeps the path's own case, so "C:\X.hlp" gives "C:\X.GID" and "C:\X.FTS".
    return {base + ".GID", base + ".FTS"};
}

std::string RegistryRootName(uint32_t root)
{
    static const char* const names[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
                                        "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
                                        "HKEY_DYN_DATA"};
    // Values 0x80000000 to 0x80000006 index the names in order, so 0x80000002 gives the third
    // name, "HKEY_LOCAL_MACHINE". Any other value is shown in hexadecimal.
    if (root >= 0x80000000 && root <= 0x80000006)
        return names[root - 0x80000000];
    return HexValueText(root);
}

bool IsBlankIniText(const std::string& text)
{
    // An empty text counts as blank as well.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string IniFilePath(const std::string& file, const std::string& winDir)
{
    // Any backslash or colon keeps the name as given, so "C:lex.ini" stays. A bare "lex.ini"
    // becomes the Windows folder, a backslash, then "lex.ini".
    return ParentDirOf(file).empty() ? WithBackslash(winDir) + file : file;
}
