// A program for checking cmake/wine-run and cmake/wine-scenario from outside:
//   exit N          exits with N
//   print OUT ERR   writes OUT to stdout and ERR to stderr
//   sleep SECONDS   sleeps
//   linger          starts "hold" and returns once it is running
//   hold            keeps the event "LexWineRunProbeHold" for ten minutes
//   held            exits 0 if that event exists (a holder is alive), else 1
//   mark PATH       creates the file PATH
//   exists PATH     exits 0 if PATH exists, else 1
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kHoldEvent[] = "LexWineRunProbeHold";

bool HolderAlive()
{
    HANDLE event = OpenEventA(SYNCHRONIZE, FALSE, kHoldEvent);
    if (!event)
        return false;
    CloseHandle(event);
    return true;
}

int Hold()
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, kHoldEvent);
    Sleep(600 * 1000);
    CloseHandle(event);
    return 0;
}

// The holder inherits our standard handles, as a program started by the
// program under test would: the runner must not wait for it.
int Linger()
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = std::string("\"") + self + "\" hold";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "CreateProcess failed: %lu\n", GetLastError());
        return 2;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int waited = 0; !HolderAlive(); waited += 50) {
        if (waited > 20000)
            return 3;
        Sleep(50);
    }
    std::printf("holder started\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 64;
    std::string mode = argv[1];
    // Byte-exact output, so the runner's passing it through can be compared.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (mode == "exit" && argc == 3)
        return std::atoi(argv[2]);
    if (mode == "print" && argc == 4) {
        std::printf("%s\n", argv[2]);
        std::fprintf(stderr, "%s\n", argv[3]);
        return 0;
    }
    if (mode == "sleep" && argc == 3) {
        Sleep(std::atoi(argv[2]) * 1000);
        return 0;
    }
    if (mode == "linger")
        return Linger();
    if (mode == "hold")
        return Hold();
    if (mode == "held")
        return HolderAlive() ? 0 : 1;
    if (mode == "mark" && argc == 3) {
        HANDLE file = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 2;
        CloseHandle(file);
        return 0;
    }
    if (mode == "exists" && argc == 3)
        return GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES ? 1 : 0;
    return 64;
}
