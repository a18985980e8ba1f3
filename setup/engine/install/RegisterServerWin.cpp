/*
 * Registers a library by loading it and calling its DllRegisterServer export. RegisterServer asks
 * Abort/Retry/Ignore after each failure and tries again until a call succeeds or the user picks
 * Ignore.
 */
#include "RegisterServerWin.h"

#include <windows.h>

#include "EntryQuestionWin.h"
#include "FaultHookWin.h"
#include "FileApiWin.h"
#include "Msgs.h"
#include "RegisterServerText.h"

namespace {

using TDllRegisterServer = HRESULT(WINAPI*)();

// Loads the library, calls its DllRegisterServer and unloads it again.
// Returns why it did not register, or an empty text when it did.
std::string TryRegisterServer(const std::string& file)
{
    // A fault injected at this step looks to the user exactly like a library that would not load.
    if (FaultStep("RegisterServer", file))
        return Msgs::LoadLibraryFailed;
    HMODULE library = LoadLibrary936(file);
    if (!library)
        return Msgs::LoadLibraryFailed;
    std::string reason;
    // GetProcAddress gives a generic function pointer, so it goes through void* before becoming
    // the typed pointer.
    const auto registerServer =
        reinterpret_cast<TDllRegisterServer>(reinterpret_cast<void*>(GetProcAddress(library, "DllRegisterServer")));
    if (!registerServer) {
        reason = Msgs::ServerExportMissing;
    } else {
        const HRESULT result = registerServer();
        if (FAILED(result))
            reason = ServerReturnedText(static_cast<int32_t>(result));
    }
    // The library is freed on every path that loaded it, so each retry loads it anew.
    FreeLibrary(library);
    return reason;
}

} // namespace

void RegisterServer(const std::string& file)
{
    // An empty reason means success. Any answer but Ignore goes round again.
    for (;;) {
        const std::string reason = TryRegisterServer(file);
        if (reason.empty())
            return;
        if (AskRetryIgnoreAbort(RegisterServerQuestion(file, reason), "", MB_DEFBUTTON1) == TEntryAnswer::Ignore)
            return;
    }
}
