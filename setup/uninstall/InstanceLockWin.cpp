#include "InstanceLockWin.h"

namespace {

// Null when the name is taken (`taken` is then true) or cannot be made in
// this namespace.
HANDLE CreateNewMutex(const std::string& name, bool& taken)
{
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    const DWORD error = GetLastError();
    taken = (mutex && error == ERROR_ALREADY_EXISTS) || (!mutex && error == ERROR_ACCESS_DENIED);
    if (mutex && taken) {
        CloseHandle(mutex);
        return nullptr;
    }
    return mutex;
}

} // namespace

TInstanceLock::TInstanceLock(const std::string& name)
{
    bool taken = false;
    Mutex = CreateNewMutex("Global\\" + name, taken);
    if (!Mutex && !taken)
        Mutex = CreateNewMutex(name, taken);
}

TInstanceLock::~TInstanceLock()
{
    if (Mutex)
        CloseHandle(Mutex);
}
