// Holds a file open as a running program holds the files it uses (others may
// read and write it, but not delete or rename it) until a stop file appears:
// the scenario's other program, whose file setup can only replace at the
// next restart. Makes HELD_FILE once it holds the file (its output would
// reach the scenario only when it ends).
//   hold_file FILE HELD_FILE STOP_FILE
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const HANDLE file = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot open %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    const HANDLE held = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "cannot make %s: error %lu\n", argv[2], GetLastError());
        return 1;
    }
    CloseHandle(held);
    while (GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES)
        Sleep(100);
    CloseHandle(file);
    return 0;
}
