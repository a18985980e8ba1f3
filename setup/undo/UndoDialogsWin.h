// What the undo steps ask and tell the user. The uninstaller and the setup
// engine show message boxes; tests answer for the user.
#pragma once

#include <string>

class TUndoDialogs {
public:
    virtual ~TUndoDialogs() = default;
    // A Yes/No question; true only for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    virtual void ShowError(const std::string& text, const std::string& caption) = 0;
};

// Message boxes without an owner window.
class TMessageBoxUndoDialogs : public TUndoDialogs {
public:
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void ShowError(const std::string& text, const std::string& caption) override;
};
