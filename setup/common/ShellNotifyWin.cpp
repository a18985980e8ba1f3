#include "ShellNotifyWin.h"

#include <windows.h>

#include "SystemLibraryWin.h"

namespace {

using SHChangeNotifyFn = void(WINAPI*)(LONG, UINT, LPCVOID, LPCVOID);

} // namespace

void NotifyShell(long event, unsigned flags, const std::string& path)
{
    // Looked up at run time: a program that imported it would not start on
    // NT 3.51.
    static const auto notify = SystemFunction<SHChangeNotifyFn>("shell32.dll", "SHChangeNotify");
    if (notify)
        notify(event, flags, path.c_str(), nullptr);
}
