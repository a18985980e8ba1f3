#include "ShellOpenWin.h"

#include "SystemLibraryWin.h"
#include "TextApiWin.h"

namespace {

using ShellExecuteWFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
using ShellExecuteAFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

// The shell answers a number above 32 when it opened the file.
bool Opened(HINSTANCE answer)
{
    return reinterpret_cast<INT_PTR>(answer) > 32;
}

} // namespace

bool OpenWithShell(HWND owner, const std::string& file)
{
    // Looked up at run time: the 95 family's shell need not have the wide
    // one, which only NT is asked for.
    if (UseWideApi()) {
        static const auto open = SystemFunction<ShellExecuteWFn>("shell32.dll", "ShellExecuteW");
        return open && Opened(open(owner, nullptr, WideFrom936(file).c_str(), nullptr, nullptr, SW_SHOW));
    }
    static const auto open = SystemFunction<ShellExecuteAFn>("shell32.dll", "ShellExecuteA");
    return open && Opened(open(owner, nullptr, file.c_str(), nullptr, nullptr, SW_SHOW));
}
