#include "UnattendedSwitches.h"

#include "FormatText.h"

namespace {

const char* const UnknownSwitchText = "命令行参数 \"%s\" 无效。";
const char* const MissingValueText = "命令行参数 \"%s\" 缺少文件名。";

bool IsSwitchLead(char c)
{
    return c == '/' || c == '-';
}

// Switch names are ASCII; a byte of a two-byte character never equals one of
// their letters, whatever case it is turned to, since its lead byte differs.
std::string AsciiUpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && AsciiUpperCase(a) == AsciiUpperCase(b);
}

// The switch's name without its lead character, in capitals; empty for a
// parameter that is no switch.
std::string SwitchName(const std::string& param)
{
    if (param.size() < 2 || !IsSwitchLead(param[0]))
        return {};
    return AsciiUpperCase(param.substr(1));
}

void NoteError(TUnattendedSwitches& switches, const char* format, const std::string& param)
{
    if (switches.Error.empty())
        switches.Error = FormatText(format, {param});
}

// "/log FILE" takes the next parameter, "/log=FILE" its own rest; returns how
// many parameters it used. A next parameter that starts with "/" is the next
// switch, not a file: "/log /quiet" lacks its file.
std::size_t ReadLogSwitch(TUnattendedSwitches& switches, const std::vector<std::string>& params, std::size_t i)
{
    const std::string& param = params[i];
    const std::size_t equals = param.find('=');
    std::string file;
    std::size_t used = 1;
    if (equals != std::string::npos)
        file = param.substr(equals + 1);
    else if (i + 1 < params.size() && params[i + 1].rfind('/', 0) != 0) {
        file = params[i + 1];
        used = 2;
    }
    if (file.empty()) {
        NoteError(switches, MissingValueText, param);
        return used;
    }
    switches.LogNamed = true;
    switches.LogFile = file;
    return used;
}

} // namespace

bool TOwnSwitches::Reads(const std::string& param) const
{
    for (const std::string& name : Names) {
        if (!name.empty() && name.back() == '=') {
            if (param.size() >= name.size() && SameIgnoringCase(param.substr(0, name.size()), name))
                return true;
        } else if (SameIgnoringCase(param, name))
            return true;
    }
    return false;
}

TUnattendedSwitches ParseUnattendedSwitches(const std::vector<std::string>& params, const TOwnSwitches& own)
{
    TUnattendedSwitches switches;
    for (std::size_t i = 0; i < params.size();) {
        const std::string& param = params[i];
        if (own.Reads(param)) {
            ++i;
            continue;
        }
        const std::string name = SwitchName(param);
        std::size_t used = 1;
        if (name == "QUIET")
            switches.Ui = TUiLevel::Quiet;
        else if (name == "PASSIVE") {
            if (switches.Ui != TUiLevel::Quiet)
                switches.Ui = TUiLevel::Passive;
        } else if (name == "NORESTART")
            switches.Restart = TRestartChoice::Never;
        else if (name == "FORCERESTART")
            switches.Restart = TRestartChoice::Always;
        else if (name == "LOG" || name.rfind("LOG=", 0) == 0)
            used = ReadLogSwitch(switches, params, i);
        else if (name == "?" || name == "HELP")
            switches.Help = true;
        else
            NoteError(switches, UnknownSwitchText, param);
        i += used;
    }
    return switches;
}
