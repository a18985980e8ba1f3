// The rollback of a failed installation in a test, through the setup
// engine's undo steps: it must take every step and leave nothing to report.
#pragma once

#include <gtest/gtest.h>

#include "AnsweringDialogs.h"
#include "Undo.h"
#include "UndoSystemWin.h"

// `answer` is what the rollback's questions get.
inline void RollBack(TUndoChanges& log, bool answer)
{
    TAnsweringDialogs dialogs;
    dialogs.Answer = answer;
    TUndoSystemWin system(UndoTextsEngine, DDETextsEnglish, dialogs);
    EXPECT_TRUE(log.Run(false, system).AllDone());
    EXPECT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front();
}
