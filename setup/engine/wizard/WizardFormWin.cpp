/*
 * The setup wizard window. An outer notebook holds the main wizard, the licence and the texts
 * shown before and after; an inner notebook inside its first page holds the welcome, folder,
 * group, ready and finished pages. The constructor builds every control and wires its events, then
 * FormCreate fills the texts, and FormShow, on the first showing only, presets the folder and
 * group and opens the welcome page. Next and Back move CurPage_ through NextPage and PreviousPage
 * over Pages_, and ShowPage applies the page's look and focus. The folder and group pages are
 * checked on leaving them. Leaving the ready or finished page hides the form and posts
 * WM_SETUPSTEP to the background window. The flags Shown_, InternalClose_ and SettingGroup_ guard
 * against re-entry.
 */
#include "WizardFormWin.h"

#include <ddeml.h>

#include "CmnFunc2Win.h"
#include "CmnFuncWin.h"
#include "DDEIntWin.h"
#include "DiskSlices.h"
#include "DriveInfoWin.h"
#include "FaultHookWin.h"
#include "FormatText.h"
#include "MainFormWin.h"
#include "MbcsText.h"
#include "Msgs.h"
#include "NameRules.h"
#include "PathParts.h"
#include "SetupState.h"
#include "SetupStepWin.h"
#include "StartupSwitches.h"
#include "SystemNameWin.h"
#include "TextApiWin.h"
#include "TextPaintWin.h"
#include "VersionGate.h"
#include "WideFolderWin.h"
#include "WindowTextWin.h"
#include "WizardLayoutWin.h"

namespace {

// The client size the outer notebook, the button row at 257 and the pages' control bounds are laid
// out for.
constexpr int FormWidth = 409;
constexpr int FormHeight = 289;

TFormDesign WizardDesign()
{
    TFormDesign design;
    design.Name = "WizardForm";
    design.BorderStyle = TBorderStyle::Dialog;
    design.Placement = TFormPlacement::Designed;
    design.Bounds = {0, 0, FormWidth, FormHeight};
    design.Color = GetSysColor(COLOR_BTNFACE);
    return design;
}

int MajorWindowsVersion()
{
    // The version handed to the name rules, so the forbidden characters and group proposals follow
    // the running Windows.
    return MajorVersion(GetVersion());
}

// Returns the label so that the loop in FormCreate can apply it to every label in one statement.
TLabel& WrappedLabel(TLabel& label)
{
    label.SetWordWrap(true);
    label.SetTransparent(true);
    return label;
}

// Program Manager's groups, one name per line of its answer.
std::vector<std::string> ProgramManagerGroups()
{
    // The answer is split at CR or LF. Because the empty piece between CR and LF is skipped, both
    // CR LF and single line ends work. An EDDEError from connecting or requesting leaves what was
    // gathered so far, and the conversation and string handle are released on both paths.
    std::vector<std::string> groups;
    TDDE dde(DDETextsEnglish);
    HSZ service = dde.CreateStringHandle(ProgmanServiceName());
    HCONV conversation = nullptr;
    try {
        conversation = dde.Connect(service, service);
        const std::string text = dde.RequestText(conversation, "GROUPS");
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start)
                groups.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    } catch (const EDDEError&) {
    }
    if (conversation)
        dde.Disconnect(conversation);
    dde.FreeStringHandle(service);
    return groups;
}

} // namespace

TWizardForm::TWizardForm(TMainForm& background)
    : TSetupChildForm(WizardDesign()), Background_(background), Pages_(WizardSetupOf(SetupState())),
      Notebook1(*this, "Notebook1", 100, {0, 0, 409, 257}, 4),
      PicturePaintBox(Notebook1.Page(0), "PicturePaintBox", {8, 8, 119, 233}),
      ClickLabel(Notebook1.Page(0), "ClickLabel", 101, WizardLayout::ClickLabel),
      Bevel(Notebook1.Page(0), "Bevel", WizardLayout::Bevel),
      Notebook2(Notebook1.Page(0), "Notebook2", 102, WizardLayout::Notebook2, 5),
      WelcomeBox(Notebook2.Page(0), "WelcomeBox", WizardLayout::WelcomeBox),
      SelectFolderLabel(Notebook2.Page(1), "SelectFolderLabel", 110, WizardLayout::SelectFolderLabel),
      DirEdit(Notebook2.Page(1), "DirEdit", 111, {16, 40, 249, 21}),
      DirList(Notebook2.Page(1), "DirList", 112, {16, 64, 249, 105}),
      DriveList(Notebook2.Page(1), "DriveList", 113, {16, 176, 249, 200}),
      DiskSpaceLabel(Notebook2.Page(1), "DiskSpaceLabel", 114, WizardLayout::DiskSpaceLabel),
      IconsLabel(Notebook2.Page(2), "IconsLabel", 120, WizardLayout::IconsLabel),
      GroupEdit(Notebook2.Page(2), "GroupEdit", 121, {16, 40, 249, 21}),
      GroupList(Notebook2.Page(2), "GroupList", 122, {16, 64, 249, 129}, TListDesign{false, true, 13}),
      NoIconsCheck(Notebook2.Page(2), "NoIconsCheck", 123, WizardLayout::NoIconsCheck, Msgs::NoIconsCheck),
      ReadyLabel(Notebook2.Page(3), "ReadyLabel", 130, WizardLayout::ReadyLabel),
      FinishedLabel(Notebook2.Page(4), "FinishedLabel", 140, {8, 8, 265, 52}),
      ShowReadmeCheck(Notebook2.Page(4), "ShowReadmeCheck", 141, {8, 64, 265, 17}, Msgs::ShowReadmeCheck),
      YesRadio(Notebook2.Page(4), "YesRadio", 142, {8, 64, 265, 17}, Msgs::YesRadio, true),
      NoRadio(Notebook2.Page(4), "NoRadio", 143, {8, 88, 265, 17}, Msgs::NoRadio, false),
      LicenseIcon(Notebook1.Page(1), "LicenseIcon", {8, 8, 32, 32}),
      LicenseLabel1(Notebook1.Page(1), "LicenseLabel1", 150, {56, 8, 345, 30}),
      LicenseMemo(Notebook1.Page(1), "LicenseMemo", 151, {8, 48, 393, 153}, true),
      LicenseLabel2(Notebook1.Page(1), "LicenseLabel2", 152, {8, 208, 393, 39}),
      ReadmeBeforeIcon(Notebook1.Page(2), "ReadmeBeforeIcon", {8, 8, 32, 32}),
      InfoBeforeLabel(Notebook1.Page(2), "InfoBeforeLabel", 160, {56, 8, 345, 30}),
      InfoBeforeMemo(Notebook1.Page(2), "InfoBeforeMemo", 161, {8, 48, 393, 177}, true),
      InfoBeforeClickLabel(Notebook1.Page(2), "InfoBeforeClickLabel", 162, {8, 232, 393, 16}),
      ReadmeAfterIcon(Notebook1.Page(3), "ReadmeAfterIcon", {8, 8, 32, 32}),
      InfoAfterLabel(Notebook1.Page(3), "InfoAfterLabel", 170, {56, 8, 345, 30}),
      InfoAfterMemo(Notebook1.Page(3), "InfoAfterMemo", 171, {8, 48, 393, 177}, true),
      InfoAfterClickLabel(Notebook1.Page(3), "InfoAfterClickLabel", 172, {8, 232, 393, 16}),
      BackButton(*this, "BackButton", 180, {0, 257, 75, 23}, Msgs::BackButton),
      NextButton(*this, "NextButton", 181, {0, 257, 75, 23}, Msgs::NextButton),
      CancelButton(*this, "CancelButton", 182, {0, 257, 75, 23}, Msgs::CancelButton)
{
    // Events are wired before FormCreate runs, so the handlers are already in place when texts and
    // checks are set there.
    OnShow = [this](TComponent&) { FormShow(); };
    OnCloseQuery = [this] { return FormCloseQuery(); };
    PicturePaintBox.OnPaint = [this](HDC dc, const RECT& rect) { PicturePaintBoxPaint(dc, rect); };
    WelcomeBox.OnPaint = [this](HDC dc, const RECT& rect) { WelcomeBoxPaint(dc, rect); };
    for (TPaintBox* icon : {&LicenseIcon, &ReadmeBeforeIcon, &ReadmeAfterIcon})
        icon->OnPaint = [this](HDC dc, const RECT& rect) { SetupIconPaint(dc, rect); };
    Bevel.OnPaint = [](HDC dc, const RECT& rect) {
        RECT line = rect;
        DrawEdge(dc, &line, BDR_SUNKENOUTER, BF_TOP);
    };
    DirList.OnChange = [this](TComponent&) { DirListChange(); };
    // Choosing a drive moves the folder list, and the folder list's change handler rewrites the
    // folder edit.
    DriveList.SetDirList(&DirList);
    GroupEdit.OnChange = [this](TComponent&) { GroupEditChange(); };
    GroupList.OnClick = [this](TComponent&) { GroupListClick(); };
    NoIconsCheck.OnClick = [this](TComponent&) { NoIconsCheckClick(); };
    BackButton.OnClick = [this](TComponent&) { BackButtonClick(); };
    NextButton.OnClick = [this](TComponent&) { NextButtonClick(); };
    CancelButton.OnClick = [this](TComponent&) { CancelButtonClick(); };
    NextButton.SetDefault(true);
    CancelButton.SetCancel(true);
    // The group edit takes no more than MaxGroupNameBytes, the same limit that CheckGroupText
    // enforces.
    SendMessageA(GroupEdit.Handle(), EM_LIMITTEXT, MaxGroupNameBytes, 0);
    FormCreate();
}

std::string TWizardForm::Subst(const std::string& text) const
{
    const TSetupState& state = SetupState();
    return SubstituteSetupNames(text, state.Header.Title, state.Header.TitleWithVersion, state.TotalFileBytes);
}

void TWizardForm::FormCreate()
{
    const TSetupState& state = SetupState();
    WizardBitmap = TBitmap::FromResource("WIZARDIMAGE");
    LicenseMemo.SetText(state.LicenseText);
    InfoBeforeMemo.SetText(state.BeforeText);
    InfoAfterMemo.SetText(state.AfterText);
    PlaceOnBackground();
    RECT client;
    GetClientRect(Handle(), &client);
    // The three buttons share the top 257 from construction; their left edges are measured from
    // the right of the client area so they sit in a row at the right.
    BackButton.SetLeft(client.right - 243);
    NextButton.SetLeft(client.right - 168);
    CancelButton.SetLeft(client.right - 83);

    for (TLabel* label :
         {&ClickLabel, &SelectFolderLabel, &DiskSpaceLabel, &IconsLabel, &ReadyLabel, &FinishedLabel, &LicenseLabel1,
          &LicenseLabel2, &InfoBeforeLabel, &InfoBeforeClickLabel, &InfoAfterLabel, &InfoAfterClickLabel})
        WrappedLabel(*label);
    LicenseLabel1.SetCaption(Subst(Msgs::LicenseLabel1));
    LicenseLabel2.SetCaption(Subst(Msgs::LicenseLabel2));
    InfoBeforeLabel.SetCaption(Msgs::InfoLabel);
    InfoAfterLabel.SetCaption(Msgs::InfoLabel);
    InfoBeforeClickLabel.SetCaption(Msgs::InfoClickLabel);
    InfoAfterClickLabel.SetCaption(Msgs::InfoClickLabel);
    DiskSpaceLabel.SetCaption(Subst(Msgs::DiskSpaceLabel));
    // When neither a folder page nor a group page is shown (no folder page, and no group wanted or
    // no group page), the ready text offers only Install, since Back has no earlier choice to
    // return to.
    const bool onlyReady = Pages_.NoDirPage && (!Pages_.GroupWanted || Pages_.NoGroupPage);
    ReadyLabel.SetCaption(Subst(Msgs::ReadyLabel) + "\r\n\r\n" +
                          (onlyReady ? Msgs::ReadyClickInstall : Msgs::ReadyClickInstallOrBack));
    FinishedLabel.SetCaption(Subst(Msgs::FinishedLabel) + (state.GroupWanted ? Msgs::FinishedIcons : "") + "\r\n\r\n" +
                             Msgs::FinishedClick);
    ShowReadmeCheck.SetChecked(true);
    YesRadio.SetChecked(true);
    // Checked by default but hidden until OfferReadme or OfferRestart shows them.
    for (TWinControl* hidden : std::initializer_list<TWinControl*>{&ShowReadmeCheck, &YesRadio, &NoRadio})
        hidden->SetVisible(false);
    const bool newShell = IsNewShell();
    SelectFolderLabel.SetCaption(Subst(FormatText(Msgs::SelectFolderLabel, {FolderWord(newShell)})));
    IconsLabel.SetCaption(FormatText(Msgs::IconsLabel, {newShell ? Msgs::GroupWordNewShell : Msgs::GroupWordOldShell}));
}

// Centred on the background window's client area.
void TWizardForm::PlaceOnBackground()
{
    RECT client;
    GetClientRect(Background_.Handle(), &client);
    POINT centre{client.right / 2, client.bottom / 2};
    ClientToScreen(Background_.Handle(), &centre);
    // The position is clamped at 0, so a background smaller than the form puts it at the screen
    // edge. For example, a centre at x 150 and a width of 409 would give -54, so 0 is used.
    SetBounds({std::max(0L, centre.x - Width() / 2), std::max(0L, centre.y - Height() / 2), Width(), Height()});
}

void TWizardForm::FormShow()
{
    // OnShow fires again when ShowClosingPage shows the form, and this return keeps the user's
    // folder and group from being preset a second time.
    if (Shown_)
        return;
    Shown_ = true;
    const TSetupState& state = SetupState();
    if (Pages_.OwnAppDir)
        PresetFolder();
    else
        DirEdit.SetText(state.WinDir);
    // The setup's default, adjusted by ProposedGroupName, is used when no initial group was given
    // or when the group page is not shown.
    GroupEdit.SetText(state.InitialGroup.empty() || Pages_.NoGroupPage
                          ? ProposedGroupName(state.Header.DefaultGroup, MajorWindowsVersion())
                          : state.InitialGroup);
    NoIconsCheck.SetVisible((state.Header.Options & ioOfferNoIcons) != 0);
    CurPage_ = wpWelcome;
    ShowPage();
    // Filled after the first page is shown; a failure leaves the list partly filled, as
    // FillGroupList allows.
    FillGroupList();
}

// Errors while presetting are ignored: the user chooses the folder anyway.
void TWizardForm::PresetFolder()
{
    const TSetupState& state = SetupState();
    auto trySelect = [this](const std::string& path) {
        try {
            DirList.SelectPath(path);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    // The selects below only move the folder list; each step that must win sets the edit after its
    // select.
    DirEdit.SetText(state.SystemDrive + "\\" + state.Header.DefaultDir);
    trySelect(ExtractFileDrive(CurrentDirectory936()) + "\\");
    trySelect(state.SystemDrive + "\\");
    if (state.Header.Options & ioDirUnderProgramFiles) {
        if (!trySelect(state.ProgramFilesDir))
            DirEdit.SetText(WithBackslash(state.ProgramFilesDir) + state.Header.DefaultDir);
    }
    if (!state.InitialDir.empty() && !Pages_.NoDirPage) {
        // The parent is selected first, and the folder itself only when that succeeded; the edit
        // is then set to InitialDir as given, whatever the list's handler wrote.
        trySelect(WithoutBackslashKeepRoot(ExtractFilePath(state.InitialDir))) && trySelect(state.InitialDir);
        DirEdit.SetText(state.InitialDir);
    }
}

void TWizardForm::DirListChange()
{
    // For example, the list on "C:\Apps" with default folder "Kestrum" gives "C:\Apps\Kestrum".
    DirEdit.SetText(WithBackslash(DirList.Directory()) + SetupState().Header.DefaultDir);
}

void TWizardForm::ShowPage()
{
    const TPageLook look = PageLook(CurPage_, Pages_);
    Notebook1.SetPageIndex(look.Notebook1Page);
    // Only pages of the main wizard name an inner page; on the other pages the inner notebook
    // keeps its page.
    if (look.Notebook2Page)
        Notebook2.SetPageIndex(*look.Notebook2Page);
    SetCaption(look.Caption);
    BackButton.SetVisible(look.BackVisible);
    CancelButton.SetVisible(look.CancelVisible);
    NextButton.SetCaption(look.NextCaption);
    CancelButton.SetCaption(look.CancelCaption);
    ClickLabel.SetCaption(look.ClickLabel);
    TFocusState focus;
    focus.NoIconsChecked = NoIconsCheck.Checked();
    focus.ShowReadmeVisible = ShowReadmeCheck.Visible();
    focus.YesRadioVisibleAndChecked = YesRadio.Visible() && YesRadio.Checked();
    focus.NoRadioVisibleAndChecked = NoRadio.Visible() && NoRadio.Checked();
    // The focus depends on the current page and on which checks and radios are visible and
    // checked.
    FocusControl(PageFocus(CurPage_, focus));
}

void TWizardForm::FocusControl(TPageFocus focus)
{
    // NextButton is the fallback for any value not named below.
    TWinControl* control = &NextButton;
    switch (focus) {
    case TPageFocus::LicenseMemo:
        control = &LicenseMemo;
        break;
    case TPageFocus::InfoBeforeMemo:
        control = &InfoBeforeMemo;
        break;
    case TPageFocus::DirEdit:
        control = &DirEdit;
        break;
    case TPageFocus::NoIconsCheck:
        control = &NoIconsCheck;
        break;
    case TPageFocus::GroupEdit:
        control = &GroupEdit;
        break;
    case TPageFocus::InfoAfterMemo:
        control = &InfoAfterMemo;
        break;
    case TPageFocus::ShowReadmeCheck:
        control = &ShowReadmeCheck;
        break;
    case TPageFocus::YesRadio:
        control = &YesRadio;
        break;
    case TPageFocus::NoRadio:
        control = &NoRadio;
        break;
    case TPageFocus::NextButton:
        break;
    }
    SetFocus(control->Handle());
}

void TWizardForm::NextButtonClick()
{
    if (CurPage_ == wpSelectDir && !ValidateFolder())
        return;
    if (CurPage_ == wpSelectGroup && !ValidateGroup())
        return;
    // KeepHidden and InternalClose_ are set around Close, so FormCloseQuery lets the wizard close
    // without closing the background. The posted WM_SETUPSTEP then has the background window take
    // the next step once this handler has returned.
    if (CurPage_ == wpReady || CurPage_ == wpFinished) {
        KeepHidden = true;
        InternalClose_ = true;
        Close();
        InternalClose_ = false;
        PostMessageA(Background_.Handle(), WM_SETUPSTEP, 0, 0);
        return;
    }
    CurPage_ = NextPage(CurPage_, Pages_);
    ShowPage();
}

void TWizardForm::BackButtonClick()
{
    // Back does nothing on the first page.
    if (CurPage_ == wpWelcome)
        return;
    CurPage_ = PreviousPage(CurPage_, Pages_);
    ShowPage();
}

void TWizardForm::CancelButtonClick()
{
    // Goes through FormCloseQuery, which turns the cancel into a request to close the background
    // window.
    Close();
}

bool TWizardForm::FormCloseQuery()
{
    // A close started by this form itself, or one that arrives while the background is closing, is
    // allowed as it is.
    if (InternalClose_)
        return true;
    // The flag stays set while the background closes, so that if this form is closed along with
    // it, the query does not ask the background a second time. The wizard closes only if the
    // background agreed to close.
    InternalClose_ = true;
    Background_.Close();
    InternalClose_ = false;
    return Background_.Closing();
}

// What the user typed may hold characters that code page 936 cannot, which
// the edit's text in code page 936 would show as '?'.
std::optional<std::string> TWizardForm::TypedFolder()
{
    // Without the wide API the edit's code page 936 text is used as it stands.
    if (!UseWideApi())
        return DirEdit.Text();
    const TNameCheck kept = CheckWideFolder(WideWindowText(DirEdit.Handle()));
    if (kept.Error) {
        // The page stays open so that the user can type another folder.
        ShowMessageBox(*kept.Error, "", mkError, MB_OK);
        return std::nullopt;
    }
    return kept.Text;
}

bool TWizardForm::ValidateFolder()
{
    const std::optional<std::string> typed = TypedFolder();
    if (!typed)
        return false;
    const TNameCheck check = CheckFolderText(*typed, MajorWindowsVersion());
    // The edit shows the trimmed text even when the check failed.
    DirEdit.SetText(check.Text);
    std::uint64_t freeBytes = 0;
    std::optional<std::string> error = check.Error;
    // No error means the text is longer than three characters, so index 0 is the drive letter. A
    // drive that gives no free space counts as a missing folder.
    if (!error && !FreeSpaceOf(check.Text[0], freeBytes))
        error = Msgs::FolderMissing;
    if (error) {
        ShowMessageBox(*error, "", mkError, MB_OK);
        return false;
    }
    // The trailing backslash is removed only once the drive has answered, as the check's contract
    // asks.
    const std::string folder = WithoutBackslash(check.Text);
    DirEdit.SetText(folder);
    const std::uint64_t total = SetupState().TotalFileBytes;
    // Compared in bytes and shown in kilobytes, for example 5242880 bytes as 5120. MB_DEFBUTTON2
    // makes No the default, so pressing Enter stays on the page.
    if (freeBytes < total &&
        ShowMessageBoxFmt(Msgs::DiskSpaceQuestion,
                          {static_cast<long long>(total / 1024), static_cast<long long>(freeBytes / 1024)},
                          Msgs::DiskSpaceCaption, mkConfirmation, MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    // Choosing No for an existing folder keeps the page open.
    if (IsDirectory(folder))
        return ShowMessageBoxFmt(Msgs::FolderExistsQuestion, {folder}, Msgs::FolderExistsCaption, mkConfirmation,
                                 MB_YESNO) == IDYES;
    return true;
}

bool TWizardForm::ValidateGroup()
{
    // With no icons wanted, the group name is not checked.
    if (NoIconsCheck.Checked())
        return true;
    const TNameCheck check = CheckGroupText(GroupEdit.Text(), MajorWindowsVersion());
    // SettingGroup_ keeps GroupEditChange from reselecting the list while the edit is set from
    // code.
    SettingGroup_ = true;
    GroupEdit.SetText(check.Text);
    SettingGroup_ = false;
    if (check.Error) {
        ShowMessageBox(*check.Error, "", mkError, MB_OK);
        return false;
    }
    return true;
}

// Whatever fails leaves the list as far as it got.
void TWizardForm::FillGroupList()
{
    const std::vector<std::string> groups =
        IsNewShell() ? SubfolderNames(SetupState().PreferredShellFolders[ProgramsFolderIndex]) : ProgramManagerGroups();
    for (const std::string& group : groups)
        GroupList.AddItem(group);
}

void TWizardForm::GroupEditChange()
{
    if (SettingGroup_)
        return;
    // Matching ignores case and stops at the first match; no match gives index -1, which clears
    // the selection.
    const std::string text = AnsiUpperCase(GroupEdit.Text());
    int found = -1;
    for (int i = 0; i < GroupList.Count() && found < 0; ++i)
        if (AnsiUpperCase(GroupList.Item(i)) == text)
            found = i;
    GroupList.SetItemIndex(found);
}

void TWizardForm::GroupListClick()
{
    const int index = GroupList.ItemIndex();
    // A click that selects no item leaves the edit alone.
    if (index < 0)
        return;
    SettingGroup_ = true;
    GroupEdit.SetText(GroupList.Item(index));
    SettingGroup_ = false;
}

void TWizardForm::NoIconsCheckClick()
{
    const bool noIcons = NoIconsCheck.Checked();
    // The edit and list get the face colour while disabled and the window colour while enabled.
    const COLORREF ground = GetSysColor(noIcons ? COLOR_BTNFACE : COLOR_WINDOW);
    EnableWindow(GroupEdit.Handle(), !noIcons);
    GroupEdit.SetColor(ground);
    GroupList.SetEnabled(!noIcons);
    GroupList.SetColor(ground);
    // Clears the selection so that no group shows as chosen while icons are off.
    if (noIcons)
        GroupList.SetItemIndex(-1);
}

void TWizardForm::PicturePaintBoxPaint(HDC dc, const RECT& rect)
{
    // The inner rectangle is filled with the background colour through an opaque ExtTextOutA with
    // no text, then the bitmap is drawn centred on the whole box; a bitmap larger than the box
    // gets a negative offset.
    DrawFrame(dc, rect, frSunkenOuter);
    RECT inside{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    SetBkColor(dc, RGB(0, 128, 128));
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &inside, nullptr, 0, nullptr);
    WizardBitmap.Draw(dc, rect.left + (rect.right - rect.left - WizardBitmap.Width()) / 2,
                      rect.top + (rect.bottom - rect.top - WizardBitmap.Height()) / 2);
}

void TWizardForm::WelcomeBoxPaint(HDC dc, const RECT& rect)
{
    const std::string text = Subst(Msgs::WelcomeText);
    RECT area = rect;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, FontHandle(Font()));
    DrawText936(dc, text, area, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
}

void TWizardForm::SetupIconPaint(HDC dc, const RECT& rect)
{
    // Falls back to the system's application icon when the program has no MAINICON.
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    DrawIcon(dc, rect.left, rect.top, icon ? icon : LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION)));
}

void TWizardForm::OfferRestart()
{
    // The restart question replaces the finished text, and the Yes and No radios become visible.
    FinishedLabel.SetCaption(Subst(Msgs::RestartQuestion));
    YesRadio.SetVisible(true);
    NoRadio.SetVisible(true);
}

void TWizardForm::OfferReadme()
{
    ShowReadmeCheck.SetVisible(true);
}

void TWizardForm::ShowClosingPage()
{
    // The closing page is the after-text page when the setup has one, else the finished page.
    CurPage_ = Pages_.HasAfterText ? wpInfoAfter : wpFinished;
    ShowPage();
    // The first ShowPage puts the form on the right page before it appears; Show fires OnShow,
    // which Shown_ makes return at once; the second ShowPage sets the focus again now that the
    // window is visible.
    KeepHidden = false;
    Show();
    ShowPage();
}
