/*
 * Splits the stub's command line into the uninstall switch, program, log and trailing switches,
 * then rebuilds the command for the uninstaller's copy.
 */
#include "StubCommandLine.h"

#include "BareCommandLine.h"

namespace {

bool IsUninstallSwitch(const TBareString& param)
{
    const char* text = param.Text();
    // Exactly two characters, "/U" or "/u".
    return param.Length() == 2 && text[0] == '/' && (text[1] == 'U' || text[1] == 'u');
}

bool IsSwitchStart(char c)
{
    return c == '/' || c == '-';
}

// Moves `*at` to the first switch behind the log; false when something
// else stands there.
bool FindSwitches(const char** at)
{
    while (**at == ' ' || **at == '\t')
        ++*at;
    // The end of the line counts as no switches.
    return **at == 0 || IsSwitchStart(**at);
}

} // namespace

bool ReadStubParams(const char* tail, TStubParams& params)
{
    const char* at = tail;
    if (!NextCommandParam(&at, params.Switch) || !NextCommandParam(&at, params.Program) ||
        !NextCommandParam(&at, params.Log) || !FindSwitches(&at))
        return false;
    // Switches points into `tail`, so `tail` must outlive `params`.
    params.Switches = at;
    // Complete() being false means a parameter could not be held whole, which rejects the line
    // like a wrong switch does.
    return IsUninstallSwitch(params.Switch) && params.Program.Complete() && params.Log.Complete();
}

void AppendUninstallerCommand(TBareString& out, const char* copyPath, const char* logPath, const char* switches)
{
    AppendQuotedIfSpaced(out, copyPath);
    out.Append(' ');
    AppendQuotedIfSpaced(out, logPath);
    // Without switches, no trailing blank is added.
    if (*switches != 0) {
        out.Append(' ');
        out.Append(switches);
    }
}
