/*
 * Starts a process from a code page 936 command line and working folder. Where UseWideApi() says
 * so, both texts are converted and passed to CreateProcessW; otherwise the bytes go to
 * CreateProcessA as they are. Both paths use the same show-window startup block.
 */
#include "ProcessStartWin.h"

#include "TextApiWin.h"

namespace {

// Serves both STARTUPINFOA and STARTUPINFOW, which share these field names.
template <class TStartupInfo>
TStartupInfo StartupInfo(WORD show)
{
    // Zeroed first, so every field but the size and the show flag keeps its default.
    TStartupInfo info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESHOWWINDOW;
    info.wShowWindow = show;
    return info;
}

} // namespace

bool StartProcess936(const std::string& commandLine, const std::string& folder, DWORD flags, WORD show,
                     PROCESS_INFORMATION& started)
{
    if (!UseWideApi()) {
        // CreateProcessA may write into the command line.
        std::string line = commandLine;
        STARTUPINFOA info = StartupInfo<STARTUPINFOA>(show);
        return CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                              folder.empty() ? nullptr : folder.c_str(), &info, &started);
    }
    // Kept in a writable TWideText, as CreateProcessW may also write into the command line it is
    // given.
    TWideText line = WideFrom936(commandLine);
    const TWideText wideFolder = WideFrom936(folder);
    STARTUPINFOW info = StartupInfo<STARTUPINFOW>(show);
    return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                          folder.empty() ? nullptr : wideFolder.c_str(), &info, &started);
}
