#include "StubCommandLine.h"

#include "BareCommandLine.h"

namespace {

bool IsUninstallSwitch(const TBareString& param)
{
    const char* text = param.Text();
    return param.Length() == 2 && text[0] == '/' && (text[1] == 'U' || text[1] == 'u');
}

} // namespace

bool ReadStubParams(const char* tail, TStubParams& params)
{
    TBareString extra;
    const char* at = tail;
    return NextCommandParam(&at, params.Switch) && NextCommandParam(&at, params.Program) &&
           NextCommandParam(&at, params.Log) && !NextCommandParam(&at, extra) && IsUninstallSwitch(params.Switch) &&
           params.Program.Complete() && params.Log.Complete();
}

void AppendUninstallerCommand(TBareString& out, const char* copyPath, const char* logPath)
{
    AppendQuotedIfSpaced(out, copyPath);
    out.Append(' ');
    AppendQuotedIfSpaced(out, logPath);
}
