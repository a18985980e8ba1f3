/*
 * Expands brace constants in a text using a set of folder values. ExpandConstants finds each brace
 * pair with NextConstant and asks LookUp for the name. It replaces known names and leaves unknown
 * ones as written. NamesAbsentDataFolder uses the same scan to tell whether a text names the
 * data-folder constant while that folder has no value. ConstantValuesOf fills the values from the
 * setup state, the application folder and the group name.
 */
#include "Constants.h"

#include <cstring>

#include "CmnFunc2.h"
#include "Error.h"
#include "MbcsText.h"
#include "Msgs.h"

namespace {

// Shared by LookUp and NamesAbsentDataFolder so that both match the same name.
constexpr const char* DataFolderConstant = "commonappdata";

// The value of a known constant. `known` is false for any other name;
// `required` is true where an empty value is an internal error rather than
// an empty text.
struct TConstant {
    bool Known = false;
    bool Required = false;
    std::string Value;
};

TConstant LookUp(const std::string& name, const TConstantValues& v)
{
    // Directory constants are not required: an empty value just expands to empty text.
    const std::pair<const char*, const std::string*> directories[] = {
        {"src", &v.SourceDir}, {"tmp", &v.TmpDir},     {"app", &v.AppDir},         {"win", &v.WinDir},
        {"sys", &v.SysDir},    {"sd", &v.SystemDrive}, {"pf", &v.ProgramFilesDir}, {"cf", &v.CommonFilesDir},
    };
    for (const auto& [constant, value] : directories)
        if (name == constant)
            return {true, false, *value};
    if (name == "group") {
        const std::string& programs = v.PreferredShellFolders[ProgramsFolderIndex];
        // An empty programs folder gives an empty value, which makes ExpandConstants throw, since
        // group is required.
        return {true, true, programs.empty() ? std::string() : WithBackslash(programs) + v.GroupName};
    }
    const char* const userFolders[] = {"userdesktop", "userstartmenu", "userprograms", "userstartup", "usersendto"};
    // The user folder names are matched by position against UserShellFolders, and the common ones
    // below against the first four PreferredShellFolders entries.
    for (std::size_t i = 0; i < 5; ++i)
        if (name == userFolders[i])
            return {true, true, v.UserShellFolders[i]};
    const char* const commonFolders[] = {"commondesktop", "commonstartmenu", "commonprograms", "commonstartup"};
    for (std::size_t i = 0; i < 4; ++i)
        if (name == commonFolders[i])
            return {true, true, v.PreferredShellFolders[i]};
    if (name == DataFolderConstant)
        return {true, true, v.CommonAppDataDir};
    return {};
}

// Braces are single-byte characters, but also second bytes of double-byte
// ones (D5 7B is one character): the search steps over whole characters.
std::size_t FindChar(const std::string& text, const char* chars, std::size_t pos)
{
    for (; pos < text.size(); pos = NextCharPos(text, pos))
        if (text[pos] != '\0' && std::strchr(chars, text[pos]))
            return pos;
    return std::string::npos;
}

// The next constant's braces in `text` at or after `pos`: the positions of
// "{" and "}"; false when there is none.
bool NextConstant(const std::string& text, std::size_t pos, std::size_t& open, std::size_t& close)
{
    for (;;) {
        open = FindChar(text, "{", pos);
        if (open == std::string::npos)
            return false;
        // Finding a "{" before any "}" means the earlier brace opened no constant, so the scan
        // restarts at the inner one. For "{a{app}", open 0 gives way to open 2, with close at 6.
        close = FindChar(text, "{}", open + 1);
        if (close == std::string::npos)
            return false;
        if (text[close] == '}')
            return true;
        pos = close;
    }
}

} // namespace

std::string ExpandConstants(const std::string& text, const TConstantValues& values)
{
    std::string result = text;
    std::size_t pos = 0;
    std::size_t open = 0;
    std::size_t next = 0;
    while (NextConstant(result, pos, open, next)) {
        // An unknown name is skipped past its closing brace and stays in the text.
        pos = next + 1;
        const TConstant constant = LookUp(result.substr(open + 1, next - open - 1), values);
        if (!constant.Known)
            continue;
        // A required constant with no value is treated as an internal error.
        if (constant.Value.empty() && constant.Required)
            throw EError(Msgs::InternalErrorC100);
        result.replace(open, next + 1 - open, constant.Value);
        // Scanning resumes after the inserted value, so braces inside a value are never expanded.
        pos = open + constant.Value.size();
        // A value ending in a backslash followed by one in the text loses one. With app "C:\X\",
        // "{app}\f" becomes "C:\X\f".
        if (EndsWithBackslash(constant.Value) && pos < result.size() && result[pos] == '\\')
            result.erase(pos, 1);
    }
    return result;
}

bool NamesAbsentDataFolder(const std::string& text, const TConstantValues& values)
{
    if (!values.CommonAppDataDir.empty())
        return false;
    std::size_t open = 0;
    std::size_t close = 0;
    // Each pass resumes after the closing brace of the constant just checked.
    for (std::size_t pos = 0; NextConstant(text, pos, open, close); pos = close + 1) {
        if (text.compare(open + 1, close - open - 1, DataFolderConstant) == 0)
            return true;
    }
    return false;
}

bool LiesInside(const std::string& path, const std::string& folder)
{
    const std::string prefix = WithBackslash(folder);
    // The path must be strictly inside: it must start with the folder plus a backslash and be
    // longer than that. For folder "C:\a", "C:\a\b" is inside, but "C:\ab" and "C:\a\" are not.
    // The byte compare is case-sensitive.
    return !folder.empty() && path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

TConstantValues ConstantValuesOf(const TSetupState& state, const std::string& appDir, const std::string& groupName)
{
    TConstantValues v;
    v.SourceDir = state.SourceDir;
    v.TmpDir = state.TmpDir;
    v.AppDir = appDir;
    v.WinDir = state.WinDir;
    v.SysDir = state.SysDir;
    v.SystemDrive = state.SystemDrive;
    v.ProgramFilesDir = state.ProgramFilesDir;
    v.CommonFilesDir = state.CommonFilesDir;
    v.GroupName = groupName;
    v.UserShellFolders = state.UserShellFolders;
    v.PreferredShellFolders = state.PreferredShellFolders;
    v.CommonAppDataDir = state.CommonAppDataDir;
    return v;
}
