/*
 * Runs the dialog in which a finished estimate may be entered in the leaderboard, trading data
 * with the rest of the program through ProgramState. On show it puts LeaderboardEstimate in the
 * number label and the offered LeaderboardName in the edit box. Button1 writes the trimmed edit
 * text back to LeaderboardName and Button2 clears it, both then closing. Every close, by either
 * button or otherwise, passes through FormClose and its notice.
 */
#include "AddtopForm.h"

#include <string>

#include "Leaderboard.h"
#include "MessageBoxWin.h"
#include "ProgramState.h"
#include "SideFormDesign.h"
#include "TrimBlanks.h"

namespace {

// Lets the side window colour set in FormCreate show behind the label, and sizes the label to its
// caption.
void MakeTransparent(TLabel& label)
{
    label.SetTransparent(true);
    label.SetAutoSize(true);
}

} // namespace

TtestForm6::TtestForm6()
    : TForm(SideWindowDesign("testForm6", "加入排行榜", 348, 126)),
      EstimateCaption(*this, "Label2", idAddtopEstimateCaption, {24, 18, 0, 0}, "您的词汇量为："),
      Label1(*this, "Label1", idAddtopLabel1, {136, 18, 0, 0}),
      NameCaption(*this, "Label3", idAddtopNameCaption, {24, 50, 0, 0}, "输入您的姓名："),
      Edit1(*this, "Edit1", idAddtopEdit1, {136, 46, 188, 24}),
      Button1(*this, "Button1", idAddtopButton1, {64, 86, 105, 27}, "加入排行榜"),
      Button2(*this, "Button2", idAddtopButton2, {184, 86, 105, 27}, "取    消")
{
    MakeTransparent(EstimateCaption);
    MakeTransparent(Label1);
    MakeTransparent(NameCaption);
    // Lets the Enter and Esc keys act as the two buttons.
    Button1.SetDefault(true);
    Button2.SetCancel(true);
    OnCreate = [this](TComponent&) { FormCreate(); };
    OnShow = [this](TComponent&) { FormShow(); };
    OnClose = [this](TComponent&) { FormClose(); };
    Button1.OnClick = [this](TComponent&) { Button1Click(); };
    Button2.OnClick = [this](TComponent&) { Button2Click(); };
}

void TtestForm6::FormCreate()
{
    SetColor(SideWindowColor);
}

void TtestForm6::FormShow()
{
    Label1.SetCaption(std::to_string(ProgramState().LeaderboardEstimate));
    Edit1.SetText(ProgramState().LeaderboardName);
    // Ready for the name to be typed, over the one offered.
    SetFocus(Edit1.Handle());
    // A wParam of 0 and an lParam of -1 select the whole edit text.
    SendMessageA(Edit1.Handle(), EM_SETSEL, 0, -1);
}

void TtestForm6::FormClose()
{
    ProgramMessageBox("注意：如果您还想要更加准确的值，可以继续测试！", "信息", MB_OK);
}

void TtestForm6::Button1Click()
{
    ProgramState().LeaderboardName = TrimBlanks(Edit1.Text());
    Close();
}

void TtestForm6::Button2Click()
{
    // An empty name tells the caller that no entry is wanted.
    ProgramState().LeaderboardName.clear();
    Close();
}
