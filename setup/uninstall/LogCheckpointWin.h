// Keeps the log file in step with an uninstall run, so that a run cut short
// by a crash or a power cut can be started again: after each step the log
// holds exactly the records not yet undone. Once only folder removals are
// left, it is deleted, since it lies in the folder to be removed.
#pragma once

#include <string>

#include "Undo.h"

class TLogCheckpoint : public TUndoCheckpoint {
public:
    explicit TLogCheckpoint(std::string fileName) : FileName(std::move(fileName)) {}
    void StepDone(const TUndoChanges& remaining) override;
    // Deletes the log if the run has not yet; false when it cannot go.
    bool DeleteLog();

private:
    std::string FileName;
    bool Deleted = false;
};
