#pragma once
// The state the test program's windows share for the whole run. The test
// window owns it: it sets ProgramDir and WordBankOk when it is created and
// hands the prompt lines and the leaderboard offer to the side windows.

#include <cstdint>
#include <string>

struct TProgramState {
    // Directory of the running program file, without a trailing separator.
    std::string ProgramDir;
    // Cleared for good by the first failure to read the word bank.
    bool WordBankOk = true;
    // The two lines the prompt window shows; set before it is opened.
    std::string PromptLine1;
    std::string PromptLine2;
    // The estimate offered to the add-entry dialog, and the name entered
    // there (empty: no entry). The name is kept as the next default.
    int32_t LeaderboardEstimate = 0;
    std::string LeaderboardName;
};

// The one instance of the running program.
TProgramState& ProgramState();
