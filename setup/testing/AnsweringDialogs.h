// The undo dialogs of tests: questions answered as the test says, errors
// kept for the test to look at.
#pragma once

#include <string>
#include <vector>

#include "UndoDialogsWin.h"

class TAnsweringDialogs : public TUndoDialogs {
public:
    bool Answer = true;
    std::vector<std::string> Questions;
    std::vector<std::string> Errors;
    bool AskYesNo(const std::string& text, const std::string&) override
    {
        Questions.push_back(text);
        return Answer;
    }
    void ShowError(const std::string& text, const std::string&) override { Errors.push_back(text); }
};
