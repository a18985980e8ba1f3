#include "ShellNotifyWin.h"

#include <windows.h>
#include <shlobj.h>

#include "SystemLibraryWin.h"
#include "TextApiWin.h"

namespace {

using SHChangeNotifyFn = void(WINAPI*)(LONG, UINT, LPCVOID, LPCVOID);

} // namespace

void NotifyShell(long event, unsigned flags, const std::string& path)
{
    // Looked up at run time: a program that imported it would not start on
    // NT 3.51.
    static const auto notify = SystemFunction<SHChangeNotifyFn>("shell32.dll", "SHChangeNotify");
    if (!notify)
        return;
    if (UseWideApi())
        notify(event, flags | SHCNF_PATHW, WideFrom936(path).c_str(), nullptr);
    else
        notify(event, flags | SHCNF_PATHA, path.c_str(), nullptr);
}
