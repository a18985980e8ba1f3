// Starting the program under test and waiting for it to end.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

namespace uidriver {

// Owns a process handle, so the exit code stays readable after the process
// has ended.
class Program {
public:
    Program(DWORD id, HANDLE handle) : id_(id), handle_(handle) {}
    Program(Program&& other) noexcept : id_(other.id_), handle_(other.handle_) { other.handle_ = nullptr; }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    Program& operator=(Program&&) = delete;
    ~Program();

    DWORD Id() const { return id_; }
    // Waits for the end and returns the exit code; throws UiError on timeout.
    DWORD WaitForExit(std::chrono::milliseconds timeout) const;

    // Opens a process started elsewhere (by an earlier driver run); throws
    // UiError if there is no such process, which includes one that has ended
    // and that nobody holds open.
    static Program Open(DWORD id);

private:
    DWORD id_;
    HANDLE handle_;
};

// words[0] is the program (a host path such as /work/x.exe is accepted);
// directory empty means the driver's own. Does not wait.
Program StartProgram(const std::vector<std::string>& words, const std::string& directory);

} // namespace uidriver
