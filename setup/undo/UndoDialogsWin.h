// What the undo steps ask and tell the user. The uninstaller and the setup
// engine show message boxes; tests answer for the user.
#pragma once

#include <functional>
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

// For a run without anyone at the machine: every question is answered No,
// which keeps a shared file that no other program counts any more, and every
// question and error goes to the run's log.
class TUnattendedUndoDialogs : public TUndoDialogs {
public:
    explicit TUnattendedUndoDialogs(std::function<void(const std::string&)> log) : Log(std::move(log)) {}
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void ShowError(const std::string& text, const std::string& caption) override;

private:
    std::function<void(const std::string&)> Log;
};
