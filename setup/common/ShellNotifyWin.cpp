#include "ShellNotifyWin.h"

#include <windows.h>

#include "CmnFunc2Win.h"

namespace {

using SHChangeNotifyFn = void(WINAPI*)(LONG, UINT, LPCVOID, LPCVOID);

// Looked up at run time: a program that imported it would not start on NT
// 3.51. shell32 is loaded by its full path, so that no copy planted elsewhere
// is taken for it.
SHChangeNotifyFn ShellChangeNotify()
{
    HMODULE shell = LoadLibraryA((WithBackslash(SystemDir()) + "shell32.dll").c_str());
    if (!shell)
        return nullptr;
    return reinterpret_cast<SHChangeNotifyFn>(reinterpret_cast<void*>(GetProcAddress(shell, "SHChangeNotify")));
}

} // namespace

void NotifyShell(long event, unsigned flags, const std::string& path)
{
    static const SHChangeNotifyFn notify = ShellChangeNotify();
    if (notify)
        notify(event, flags, path.c_str(), nullptr);
}
