/*
 * Shows the prompt lines that the test window leaves in ProgramState, reading them afresh at each
 * show so that one form can carry any message. Its single button is both default and cancel, so
 * Enter or Esc closes it.
 */
#include "HiForm.h"

#include "ProgramState.h"
#include "SideFormDesign.h"

namespace {

// Grey, transparent text, sized to its caption.
void MakePromptLine(TLabel& label)
{
    label.SetTransparent(true);
    label.SetFontColor(RGB(128, 128, 128));
    label.SetAutoSize(true);
}

} // namespace

TtestForm3::TtestForm3()
    : TForm(SideWindowDesign("testForm3", "提示您", 354, 126)),
      Label1(*this, "Label1", idHiLabel1, {72, 16, 0, 0}, "请您先选择完所有的单词"),
      Label3(*this, "Label3", idHiLabel3, {72, 48, 0, 0}),
      Button1(*this, "Button1", idHiButton1, {136, 81, 89, 27}, "确    定")
{
    MakePromptLine(Label1);
    MakePromptLine(Label3);
    Button1.SetDefault(true);
    Button1.SetCancel(true);
    OnCreate = [this](TComponent&) { FormCreate(); };
    OnShow = [this](TComponent&) { FormShow(); };
    Button1.OnClick = [this](TComponent&) { Button1Click(); };
}

void TtestForm3::FormCreate()
{
    SetColor(SideWindowColor);
}

void TtestForm3::FormShow()
{
    Label1.SetCaption(ProgramState().PromptLine1);
    Label3.SetCaption(ProgramState().PromptLine2);
}

void TtestForm3::Button1Click()
{
    Close();
}
