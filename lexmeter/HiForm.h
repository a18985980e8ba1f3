#pragma once
// The prompt window: two lines of text and an OK button, through which the
// test window shows its messages (PromptLine1 and PromptLine2).

#include "ButtonWin.h"
#include "FormWin.h"
#include "LabelWin.h"

// Control IDs, for the UI driver.
enum THiFormId {
    idHiLabel1 = 301,
    idHiLabel3 = 303,
    idHiButton1 = 311,
};

class TtestForm3 : public TForm {
public:
    TtestForm3();

    TLabel Label1;
    TLabel Label3;
    TButton Button1;

private:
    void FormCreate();
    void FormShow();
    void Button1Click();
};
