// progman_test_server SERVICE SEED STATE: the tests' Program Manager, a DDE
// server under a service name of its own (Wine's desktop always registers a
// "PROGMAN" of its own, and which of two servers of one name answers is not
// fixed). It carries out the commands in the file SEED first, then serves
// until it is ended; after each command it writes its groups' information
// to STATE, which it has written whole once it serves.
#include <windows.h>
// after windows.h, which it needs
#include <ddeml.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ProgmanTestGroups.h"

namespace {

DWORD Instance = 0;
HSZ Service = nullptr;
TProgmanTestGroups Groups;
std::string StateFile;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside and then moved in place, so that a reader never meets half
// of it.
void WriteState()
{
    const std::string written = StateFile + ".new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << Groups.Description();
        if (!out.flush())
            throw std::runtime_error("cannot write " + written);
    }
    if (!MoveFileExA(written.c_str(), StateFile.c_str(), MOVEFILE_REPLACE_EXISTING))
        throw std::runtime_error("cannot move " + written + " to " + StateFile);
}

std::string StringOf(HSZ handle)
{
    char text[512] = {};
    DdeQueryStringA(Instance, handle, text, sizeof text, CP_WINANSI);
    return text;
}

HDDEDATA Execute(HDDEDATA data)
{
    const DWORD size = DdeGetData(data, nullptr, 0, 0);
    std::string command(size, '\0');
    DdeGetData(data, reinterpret_cast<LPBYTE>(command.data()), size, 0);
    command.resize(command.find('\0') == std::string::npos ? command.size() : command.find('\0'));
    const bool done = Groups.Execute(command);
    try {
        WriteState();
    } catch (const std::exception& error) {
        // A test that cannot see the groups cannot pass: it ends here.
        std::fprintf(stderr, "progman_test_server: %s\n", error.what());
        ExitProcess(1);
    }
    return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(done ? DDE_FACK : DDE_FNOTPROCESSED));
}

HDDEDATA Request(HSZ item, UINT format)
{
    const std::optional<std::string> answer = format == CF_TEXT ? Groups.Request(StringOf(item)) : std::nullopt;
    if (!answer)
        return nullptr;
    return DdeCreateDataHandle(Instance, reinterpret_cast<LPBYTE>(const_cast<char*>(answer->c_str())),
                               static_cast<DWORD>(answer->size() + 1), 0, item, CF_TEXT, 0);
}

// The second string is the service of a connection, the item of a request.
HDDEDATA CALLBACK Callback(UINT type, UINT format, HCONV, HSZ, HSZ second, HDDEDATA data, ULONG_PTR, ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT:
        return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(DdeCmpStringHandles(second, Service) == 0));
    case XTYP_EXECUTE:
        return Execute(data);
    case XTYP_REQUEST:
        return Request(second, format);
    default:
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: progman_test_server SERVICE SEED STATE\n");
        return 2;
    }
    try {
        StateFile = argv[3];
        if (!Groups.Execute(ReadFile(argv[2])))
            throw std::runtime_error(std::string("the seed's commands are refused: ") + argv[2]);
        if (DdeInitializeA(&Instance, Callback,
                           APPCLASS_STANDARD | CBF_FAIL_ADVISES | CBF_FAIL_POKES | CBF_SKIP_REGISTRATIONS |
                               CBF_SKIP_UNREGISTRATIONS,
                           0) != DMLERR_NO_ERROR)
            throw std::runtime_error("DdeInitialize failed");
        Service = DdeCreateStringHandleA(Instance, argv[1], CP_WINANSI);
        if (!Service || !DdeNameService(Instance, Service, nullptr, DNS_REGISTER))
            throw std::runtime_error(std::string("cannot register the service ") + argv[1]);
        WriteState();
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "progman_test_server: %s\n", error.what());
        return 1;
    }
}
