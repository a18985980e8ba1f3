#pragma once
// The program's forms and its message loop. The first form made through
// CreateForm is the main form: the later ones are owned by it (they stay in
// front of it and have no task-bar button of their own), closing it ends Run,
// and Run then destroys the forms, the last made first.

#include <string>
#include <vector>

#include "FormWin.h"

class TApplication {
public:
    // Caption of the message boxes that report unexpected failures.
    std::string Title;
    // False: Run leaves the main form hidden (a run without windows).
    bool ShowMainForm = true;

    template <class F, class... A>
    F& CreateForm(A&&... args)
    {
        TFormPtr<F> form = ::CreateForm<F>(std::forward<A>(args)...);
        F& result = *form;
        if (!MainForm_)
            MainForm_ = &result;
        Forms_.push_back(TFormPtr<TForm>(form.release()));
        return result;
    }

    TForm* MainForm() const { return MainForm_; }

    // Shows the main form and runs the message loop until it closes; then
    // destroys every form.
    void Run();

private:
    std::vector<TFormPtr<TForm>> Forms_;
    TForm* MainForm_ = nullptr;
};

// The one application object of the program.
TApplication& Application();
