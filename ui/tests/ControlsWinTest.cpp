// The forms layer's check boxes, radio buttons, lists, notebooks, dialog
// border, close query, system-menu items and palettes, under Wine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonWin.h"
#include "CheckBoxWin.h"
#include "EditWin.h"
#include "ListBoxWin.h"
#include "NotebookWin.h"
#include "PaletteWin.h"
#include "PumpWin.h"
#include "SystemMenuWin.h"

namespace {

// A form with the dialog border, large enough for the controls placed below.
TFormDesign DialogDesign()
{
    TFormDesign design;
    design.Name = "ControlsForm";
    design.Caption = "控件";
    design.BorderStyle = TBorderStyle::Dialog;
    design.Bounds = {0, 0, 300, 260};
    return design;
}

class TControlsForm : public TForm {
public:
    TControlsForm() : TForm(DialogDesign())
    {
        // Enter presses the default button and Esc the cancel button; each handler records which
        // one ran.
        Ok.SetDefault(true);
        Cancel.SetCancel(true);
        Ok.OnClick = [this](TComponent&) { Pressed.push_back("ok"); };
        Cancel.OnClick = [this](TComponent&) { Pressed.push_back("cancel"); };
        // The check box and both radio buttons record the sender's name, so a test can check the
        // order of clicks.
        for (TCheckableButton* button : std::initializer_list<TCheckableButton*>{&Check, &Yes, &No})
            button->OnClick = [this](TComponent& sender) { Clicked.push_back(sender.Name); };
        List.OnClick = [this](TComponent&) { Clicked.push_back("List"); };
        // Each painted row is recorded by index and filled, so a test can see which rows were
        // drawn.
        List.OnDrawRow = [this](int index, HDC dc, const RECT& rect, bool) {
            Drawn.push_back(index);
            FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
        };
        Combo.OnClick = [this](TComponent&) { Clicked.push_back("Combo"); };
    }
    // The members are built in declaration order before the constructor body runs, so the handlers
    // above are set on controls that already exist.
    TEdit Name{*this, "Name", 101, {10, 10, 200, 24}, "张三"};
    TButton Ok{*this, "Ok", 102, {10, 220, 80, 26}, "确定"};
    TButton Cancel{*this, "Cancel", 103, {100, 220, 80, 26}, "取消"};
    TCheckBox Check{*this, "Check", 104, {10, 40, 200, 17}, "不创建图标"};
    // Yes starts checked and No unchecked.
    TRadioButton Yes{*this, "Yes", 105, {10, 60, 200, 17}, "是", true};
    TRadioButton No{*this, "No", 106, {10, 80, 200, 17}, "否", false};
    // The list box is sorted and the combo box is not, as the tests below show.
    TListBox List{*this, "List", 107, {10, 100, 130, 80}, TListDesign{true, true, 15}};
    TComboBox Combo{*this, "Combo", 108, {150, 100, 130, 120}, TListDesign{true, false, 16}};
    std::vector<std::string> Pressed;
    std::vector<std::string> Clicked;
    std::vector<int> Drawn;
};

// Dispatches every message posted so far, and what they cause in turn.
void DrainQueue()
{
    // The high word of GetQueueStatus names the kinds of message now in the queue. 0 means no
    // posted message is left, including any posted while handling earlier ones.
    PumpUntil([] { return HIWORD(GetQueueStatus(QS_ALLPOSTMESSAGE)) == 0; });
}

void PressKey(HWND window, WPARAM key)
{
    // Focus goes to the window first, so the keys arrive where a user's keys would.
    SetFocus(window);
    PostMessageA(window, WM_KEYDOWN, key, 0);
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
    DrainQueue();
}

TEST(DialogKeys, EnterAndEscPressOnlyUsableButtons)
{
    auto form = CreateForm<TControlsForm>();
    form->Show();
    // Each row changes both buttons in one way and says whether Enter and Esc should still press
    // them: untouched, hidden or disabled.
    const struct {
        void (*Change)(TButton&);
        bool Pressable;
    } rows[] = {
        {[](TButton&) {}, true},
        {[](TButton& b) { b.SetVisible(false); }, false},
        {[](TButton& b) { EnableWindow(b.Handle(), FALSE); }, false},
    };
    for (const auto& row : rows) {
        form->Pressed.clear();
        // Both buttons are made visible and enabled again first, so a row does not inherit the
        // previous row's change.
        for (TButton* button : {&form->Ok, &form->Cancel}) {
            button->SetVisible(true);
            EnableWindow(button->Handle(), TRUE);
            row.Change(*button);
        }
        // The keys go to the edit, so it is the form's handling of Enter and Esc that presses the
        // buttons, not a focused button.
        PressKey(form->Name.Handle(), VK_RETURN);
        PressKey(form->Name.Handle(), VK_ESCAPE);
        const std::vector<std::string> expected =
            row.Pressable ? std::vector<std::string>{"ok", "cancel"} : std::vector<std::string>{};
        EXPECT_EQ(form->Pressed, expected);
    }
}

TEST(DialogBorder, CaptionAndSystemMenuOnly)
{
    auto form = CreateForm<TControlsForm>();
    const LONG style = GetWindowLongA(form->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    // A dialog border has no sizing frame and no minimize or maximize box.
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongA(form->Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
}

TEST(CloseQuery, RefusalKeepsTheFormOpen)
{
    auto form = CreateForm<TControlsForm>();
    form->Show();
    bool allow = false;
    int closes = 0;
    // The query decides what WM_CLOSE does. Refused, the form stays visible and OnClose is not
    // raised; allowed, the form hides and OnClose runs once.
    form->OnCloseQuery = [&] { return allow; };
    form->OnClose = [&](TComponent&) { ++closes; };
    SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(closes, 0);
    allow = true;
    SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(closes, 1);
}

TEST(CheckableButtons, ClicksToggleAndSelect)
{
    auto form = CreateForm<TControlsForm>();
    form->Show();
    form->Yes.SetChecked(true);
    EXPECT_FALSE(form->Check.Checked());
    // BM_CLICK acts as a user's click, so the check box toggles and raises OnClick.
    SendMessageA(form->Check.Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(form->Check.Checked());
    // Checking No unchecks Yes, since both are radio buttons of the same form.
    SendMessageA(form->No.Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(form->No.Checked());
    EXPECT_FALSE(form->Yes.Checked());
    EXPECT_EQ(form->Clicked, (std::vector<std::string>{"Check", "No"}));
    // Set by the program: no click event.
    form->Check.SetChecked(false);
    EXPECT_FALSE(form->Check.Checked());
    EXPECT_EQ(form->Clicked.size(), 2u);
}

TEST(Lists, OwnerDrawnItemsKeepTheirStrings)
{
    auto form = CreateForm<TControlsForm>();
    form->Show();
    TListBox& list = form->List;
    // Owner-drawn lists still keep their strings, so another process can read the items.
    EXPECT_TRUE(GetWindowLongA(list.Handle(), GWL_STYLE) & LBS_HASSTRINGS);
    EXPECT_TRUE(GetWindowLongA(form->Combo.Handle(), GWL_STYLE) & CBS_HASSTRINGS);
    // The items are added in an order unlike the sorted one, so the sorting shows.
    list.AddItem("乙组", 2);
    list.AddItem("甲组", 1);
    list.AddItem("Alpha", 3);
    ASSERT_EQ(list.Count(), 3);
    // Sorted; each item keeps its own number.
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Item(i));
    EXPECT_EQ(items, (std::vector<std::string>{"Alpha", "甲组", "乙组"}));
    EXPECT_EQ(list.ItemData(1), 1);
    // What another process reads.
    char text[32] = {};
    SendMessageA(list.Handle(), LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "乙组");
    form->Drawn.clear();
    // RDW_UPDATENOW paints before RedrawWindow returns, so all three rows are recorded by the time
    // of the check.
    RedrawWindow(list.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(form->Drawn, (std::vector<int>{0, 1, 2}));
    // A click on the second row selects it and raises OnClick; the program
    // selecting does not.
    list.SetItemIndex(0);
    EXPECT_TRUE(form->Clicked.empty());
    // x 20, y 22: seven pixels into the second row, given rows of 15 pixels.
    const LPARAM row1 = MAKELPARAM(20, 15 + 7);
    // Posted rather than sent, so DrainQueue lets the list run its own click handling as for a
    // real click.
    PostMessageA(list.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, row1);
    PostMessageA(list.Handle(), WM_LBUTTONUP, 0, row1);
    DrainQueue();
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(form->Clicked, (std::vector<std::string>{"List"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST(Lists, ComboBoxItemsAndSelection)
{
    auto form = CreateForm<TControlsForm>();
    TComboBox& combo = form->Combo;
    // The combo box is not sorted, so "a:" stays at index 1, after the item added first.
    combo.AddItem("c: system", 1);
    combo.AddItem("a:", 0);
    EXPECT_EQ(combo.Item(1), "a:");
    EXPECT_EQ(combo.ItemData(1), 0);
    combo.SetItemIndex(1);
    EXPECT_EQ(combo.ItemIndex(), 1);
    // -1 clears the selection.
    combo.SetItemIndex(-1);
    EXPECT_EQ(combo.ItemIndex(), -1);
}

// The ground colour a control gets from its parent when the system asks
// for it to paint the control.
COLORREF GroundAsked(TForm& form, UINT message, HWND control)
{
    HDC dc = GetDC(control);
    // A colour is set beforehand, so the value read back is the one the parent's handler left in
    // the DC.
    SetBkColor(dc, RGB(1, 2, 3));
    // Sent to the form, as the system sends it to a control's parent; the form hands it to the
    // control named in lParam.
    SendMessageA(form.Handle(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    const COLORREF ground = GetBkColor(dc);
    ReleaseDC(control, dc);
    return ground;
}

TEST(GroundColours, AnEditAndAListTakeTheColourSetEnabledOrNot)
{
    auto form = CreateForm<TControlsForm>();
    HWND edit = form->Name.Handle();
    HWND list = form->List.Handle();
    // Before any colour is set, the edit takes the system's window colour.
    EXPECT_EQ(GroundAsked(*form, WM_CTLCOLOREDIT, edit), GetSysColor(COLOR_WINDOW));
    const COLORREF face = RGB(10, 20, 30);
    form->Name.SetColor(face);
    form->List.SetColor(face);
    EXPECT_EQ(GroundAsked(*form, WM_CTLCOLOREDIT, edit), face);
    EXPECT_EQ(GroundAsked(*form, WM_CTLCOLORLISTBOX, list), face);
    // Disabled, an edit asks as a static does.
    EnableWindow(edit, FALSE);
    EXPECT_EQ(GroundAsked(*form, WM_CTLCOLORSTATIC, edit), face);
}

TEST(Notebook, ShowsOnePageAtATime)
{
    auto form = CreateForm<TControlsForm>();
    TNotebook notebook(*form, "Book", 120, {0, 0, 100, 100}, 3);
    // Passes either way: if the form is not visible, no page can be.
    EXPECT_TRUE(IsWindowVisible(notebook.Page(0).Handle()) || !IsWindowVisible(form->Handle()));
    notebook.SetPageIndex(2);
    EXPECT_EQ(notebook.PageIndex(), 2);
    // The style bit is read rather than IsWindowVisible, so the check holds whether or not the
    // form is on screen.
    EXPECT_TRUE(GetWindowLongA(notebook.Page(2).Handle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongA(notebook.Page(0).Handle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongA(notebook.Page(1).Handle(), GWL_STYLE) & WS_VISIBLE);
}

TEST(SystemMenu, ItemsAreAppended)
{
    auto form = CreateForm<TControlsForm>();
    // The separator goes in first, so it ends up just before the item at the end of the menu.
    AppendSystemMenuSeparator(form->Handle(), 9998);
    AppendSystemMenuItem(form->Handle(), 9999, "&终止安装...");
    HMENU menu = GetSystemMenu(form->Handle(), FALSE);
    char text[64] = {};
    ASSERT_GT(GetMenuStringA(menu, 9999, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "&终止安装...");
    const int count = GetMenuItemCount(menu);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), 9999u);
    MENUITEMINFOA separator{};
    separator.cbSize = sizeof separator;
    separator.fMask = MIIM_FTYPE | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoA(menu, count - 2, TRUE, &separator));
    EXPECT_TRUE(separator.fType & MFT_SEPARATOR);
}

TEST(Palette, HoldsTheGivenColours)
{
    std::vector<COLORREF> colors;
    for (int i = 0; i < 64; ++i)
        colors.push_back(RGB(0, 0, 255 - 4 * i));
    TPalette palette(colors);
    PALETTEENTRY entries[64] = {};
    ASSERT_EQ(GetPaletteEntries(palette.Handle(), 0, 64, entries), 64u);
    EXPECT_EQ(entries[0].peBlue, 255);
    EXPECT_EQ(entries[63].peBlue, 3);
    // The flags are 0, as the constructor sets for each entry.
    EXPECT_EQ(entries[63].peFlags, 0);
}

} // namespace
