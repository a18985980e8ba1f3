// Keeps the log file in step with an uninstall run, so that a run cut short
// by a crash or a power cut can be started again: after each step the log
// holds exactly the records not yet undone. Once only folder removals are
// left, it is deleted, since it lies in the folder to be removed.
#pragma once

#include <functional>
#include <string>

#include "Undo.h"

class TLogCheckpoint : public TUndoCheckpoint {
public:
    // `onFailure` is called inside the catch block of the first failure to
    // write the log (a read-only file, a full disk); from then on the run
    // goes on without the log, since taking the changes back matters more.
    TLogCheckpoint(std::string fileName, std::function<void()> onFailure)
        : FileName(std::move(fileName)), OnFailure(std::move(onFailure))
    {}
    bool StepDone(const TUndoChanges& remaining) override;
    // Deletes the log if the run has not yet; false when it cannot go.
    bool DeleteLog();
    // Whether the log stopped keeping up with the run.
    bool Lost() const { return LostLog; }

private:
    std::string FileName;
    std::function<void()> OnFailure;
    bool Deleted = false;
    bool LostLog = false;
};
