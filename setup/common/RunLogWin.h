// The log file of a setup program's run. Each line is written as soon as it
// is formed, so that a run that is ended leaves its log up to that point. The
// log never makes the run fail: a file that cannot be opened or written is
// only remembered, for the run to report in its exit code when the command
// line named the file.
#pragma once

#include <windows.h>

#include <string>

class TRunLogWin {
public:
    TRunLogWin() = default;
    ~TRunLogWin();
    TRunLogWin(const TRunLogWin&) = delete;
    TRunLogWin& operator=(const TRunLogWin&) = delete;

    // Opens the file, or creates it, to add lines at its end. `named`: the
    // command line named it (rather than the default one).
    void Open(const std::string& path, bool named) noexcept;
    bool IsOpen() const { return File != INVALID_HANDLE_VALUE; }

    // Until Open, keeps the lines written (with their times) and writes them
    // first when it opens: for a log whose name is not known yet.
    void HoldUntilOpened() noexcept { Holding = !Opened; }
    bool IsHolding() const { return Holding; }

    // One line with the local time; `text` is in code page 936. Nothing
    // happens before Open, unless the lines are held.
    void Write(const std::string& text) noexcept;

    // Whether opening or a write failed, and the system's code for the first
    // failure.
    bool Failed() const { return FailureCode != 0; }
    DWORD FirstFailure() const { return FailureCode; }
    bool Named() const { return NamedByCommandLine; }
    const std::string& Path() const { return FilePath; }

private:
    void NoteFailure(DWORD code) noexcept;

    HANDLE File = INVALID_HANDLE_VALUE;
    bool Opened = false;
    bool NamedByCommandLine = false;
    bool Holding = false;
    std::string HeldLines;
    DWORD FailureCode = 0;
    std::string FilePath;
};

// The one log of this process's run: closed (writing nothing) until opened.
TRunLogWin& ProcessRunLog();

// The command line and the system, the first lines of every run's log.
void WriteRunLogStart(TRunLogWin& log);

// Where a run's log goes when the command line names none: the temporary
// folder, under DefaultRunLogName(product, run).
std::string DefaultRunLogPath(const std::string& product, const std::string& run);
