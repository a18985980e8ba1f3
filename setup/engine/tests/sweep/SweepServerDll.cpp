// A self-registering library for the sweep package: registering writes one
// registry key naming the library, unregistering removes it, so that a
// snapshot shows whether a rollback or uninstall unregistered it. When the
// sweep driver has made its hold events, registering first waits for the
// driver (SweepHold.h).
#include <windows.h>

#include "SweepHold.h"

namespace {

const char* const RegistrationKey = "Software\\Lexigage Sweep Server";
HMODULE ThisModule = nullptr;

void WaitForDriver()
{
    HANDLE hold = OpenEventA(SYNCHRONIZE, FALSE, SweepHoldEvent);
    if (!hold)
        return;
    if (HANDLE held = OpenEventA(EVENT_MODIFY_STATE, FALSE, SweepHeldEvent)) {
        SetEvent(held);
        CloseHandle(held);
    }
    WaitForSingleObject(hold, 60000);
    CloseHandle(hold);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        ThisModule = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT DllRegisterServer()
{
    WaitForDriver();
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(ThisModule, path, MAX_PATH);
    HKEY key;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, RegistrationKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return E_FAIL;
    const LONG written = RegSetValueExA(key, "Server", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), length + 1);
    RegCloseKey(key);
    return written == ERROR_SUCCESS ? S_OK : E_FAIL;
}

extern "C" __declspec(dllexport) HRESULT DllUnregisterServer()
{
    const LONG deleted = RegDeleteKeyA(HKEY_CURRENT_USER, RegistrationKey);
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND ? S_OK : E_FAIL;
}
