// Stands for a DLL that someone dropped where an elevated program might look
// for one of its DLLs. Whatever process loads it leaves a line in the marker
// file: the program's path, the name the DLL was loaded under, and whether
// the loader took it for an import table while the process started
// ("static") or a program asked for it later ("dynamic").
#include <windows.h>

namespace {

const char MarkerFile[] = "C:\\planted-marker.txt";

void AppendLine(HANDLE file, const char* text)
{
    DWORD written = 0;
    WriteFile(file, text, lstrlenA(text), &written, nullptr);
}

void LeaveMark(HMODULE self, bool atStart)
{
    char program[MAX_PATH] = "";
    char dll[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    GetModuleFileNameA(self, dll, MAX_PATH);
    HANDLE file = CreateFileA(MarkerFile, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    AppendLine(file, program);
    AppendLine(file, " loaded ");
    AppendLine(file, dll);
    AppendLine(file, atStart ? " static\r\n" : " dynamic\r\n");
    CloseHandle(file);
}

} // namespace

// The loader passes a context to a DLL it attaches while the process starts,
// and none to one loaded at run time.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID context)
{
    if (reason == DLL_PROCESS_ATTACH)
        LeaveMark(instance, context != nullptr);
    return TRUE;
}
