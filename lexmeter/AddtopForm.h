#pragma once
// The add-entry dialog: shows the estimate offered (LeaderboardEstimate) and
// takes the name to enter (LeaderboardName; empty for none).

#include "ButtonWin.h"
#include "EditWin.h"
#include "FormWin.h"
#include "LabelWin.h"

// Control IDs, for the UI driver.
enum TAddtopFormId {
    idAddtopLabel1 = 601,
    idAddtopEdit1 = 602,
    idAddtopButton1 = 603,
    idAddtopButton2 = 604,
    idAddtopEstimateCaption = 605,
    idAddtopNameCaption = 606,
};

class TtestForm6 : public TForm {
public:
    TtestForm6();

    TLabel EstimateCaption;
    TLabel Label1;
    TLabel NameCaption;
    TEdit Edit1;
    TButton Button1;
    TButton Button2;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void Button1Click();
    void Button2Click();
};
