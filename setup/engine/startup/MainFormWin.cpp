/*
 * Implements the full-screen background window of setup, which paints the title over a 64-band
 * gradient or a plain colour and drives the setup steps. Each WM_SETUPSTEP goes to
 * Machine_.Advance with this form. The Begin and Finish methods carry out the wizard, the
 * installation and the finished page, storing choices in WizardResults, and NextStep posts the
 * next message. The first step is sent on the first activation, or from the constructor when
 * running unattended. The window also hides owned child forms while it is minimized, passes keys
 * to owned windows and answers close requests according to the current step.
 */
#include "MainFormWin.h"

#include "ApplicationWin.h"
#include "BackgroundRules.h"
#include "CleanupWin.h"
#include "CmnFuncWin.h"
#include "Constants.h"
#include "EventGuardWin.h"
#include "ExitQuestionWin.h"
#include "FormatText.h"
#include "Msgs.h"
#include "NameRules.h"
#include "RunProgramWin.h"
#include "SetupChildFormWin.h"
#include "SetupState.h"
#include "SetupStepWin.h"
#include "ShellOpenWin.h"
#include "SystemMenuWin.h"
#include "TextPaintWin.h"
#include "UnattendedWin.h"
#include "WindowListWin.h"
#include "WizardFormWin.h"
#include "WizardResults.h"

namespace {

// Command numbers of the entries appended to the system menu; only AboutCommand is handled.
constexpr UINT SeparatorCommand = 9998;
constexpr UINT AboutCommand = 9999;

TFormDesign MainDesign()
{
    TFormDesign design;
    design.Name = "MainForm";
    design.Caption = FormatText(Msgs::MainCaption, {SetupState().Header.Title});
    design.BorderStyle = TBorderStyle::Sizeable;
    design.Placement = TFormPlacement::Maximized;
    design.Bounds = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    design.Color = RGB(0, 0, 128);
    return design;
}

// The 0x02 top byte makes the colour palette-relative, so GDI takes the matching entry of the
// selected palette.
COLORREF PaletteRelative(COLORREF color)
{
    return color | 0x02000000;
}

// The black copy is drawn first, at the offset, so the white text lies over it as a shadow.
void DrawShadowedText(HDC dc, int x, int y, int offset, const std::string& text)
{
    SetTextColor(dc, RGB(0, 0, 0));
    TextOut936(dc, x + offset, y + offset, text);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut936(dc, x, y, text);
}

// A font by its size in points on this screen.
HFONT PointFont(HDC dc, const char* face, int points, bool boldItalic)
{
    // A negative height asks for that character height in pixels: at 96 dots per inch, 29 points
    // gives -39.
    const int height = -MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    return CreateFontA(height, 0, 0, 0, boldItalic ? FW_BOLD : FW_NORMAL, boldItalic, FALSE, FALSE,
                       CharsetFor936(DEFAULT_CHARSET), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH, face);
}

} // namespace

// Closing_ is set once the window closes. An unattended run starts here, because no activation
// will send the first step.
TMainForm::TMainForm() : TForm(MainDesign())
{
    OnCloseQuery = [this] { return FormCloseQuery(); };
    OnClose = [this](TComponent&) { Closing_ = true; };
    FormCreate();
    // Without the wizard the window stays hidden and is never activated: the
    // steps start at once.
    if (RunsUnattended())
        NextStep();
}

// The message is posted rather than sent, so the next step runs after the current message has
// returned instead of nested inside it.
void TMainForm::NextStep()
{
    PostMessageA(Handle(), WM_SETUPSTEP, 0, 0);
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate()
{
    AppendSystemMenuSeparator(Handle(), SeparatorCommand);
    AppendSystemMenuItem(Handle(), AboutCommand, Msgs::AbortMenuItem);
    const TInstallHeader& header = SetupState().Header;
    // The palette is made only for the gradient, with one entry per band in the same colours the
    // painting uses.
    if (!(header.Options & ioPlainBackground)) {
        std::vector<COLORREF> colors;
        for (int band = 0; band < GradientBands; ++band)
            colors.push_back(GradientBandColor(header.BackgroundColor, band));
        Palette_ = std::make_unique<TPalette>(colors);
    }
}

void TMainForm::PaintClientBackground(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    const TInstallHeader& header = SetupState().Header;
    std::unique_ptr<TPalette::TSelection> selection;
    if (Palette_)
        selection = std::make_unique<TPalette::TSelection>(dc, Palette_->Handle());
    if (!Palette_) {
        SetBkColor(dc, header.BackgroundColor);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
    } else {
        for (int band = 0; band < GradientBands; ++band) {
            // Each band's top and bottom are its share of the client height: with a height of 630,
            // band 10 runs from 100 to 110.
            RECT rect{0, MulDiv(client.bottom, band, 63), client.right, MulDiv(client.bottom, band + 1, 63)};
            SetBkColor(dc, PaletteRelative(GradientBandColor(header.BackgroundColor, band)));
            ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        }
    }
    SetBkMode(dc, TRANSPARENT);
    HFONT title = PointFont(dc, "Arial", 29, true);
    HGDIOBJ old = SelectObject(dc, title);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    DrawShadowedText(dc, 8, 8, 4, header.Title);
    HFONT notice = PointFont(dc, "Arial", 8, false);
    SelectObject(dc, notice);
    SetTextAlign(dc, TA_RIGHT | TA_BOTTOM);
    DrawShadowedText(dc, client.right - 6, client.bottom - 6, 1, header.NoticeLine);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // The previous font is selected back before both fonts are deleted, since a font still
    // selected into the DC should not be deleted.
    SelectObject(dc, old);
    DeleteObject(title);
    DeleteObject(notice);
}

// Returns true for the messages handled here, with result set where the message needs one.
bool TMainForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SETUPSTEP:
        Machine_.Advance(*this);
        return true;
    case WM_ACTIVATE:
        // Default handling runs first; then every activation except a deactivation goes to
        // FormActivate.
        result = CallDefault(message, wParam, lParam);
        if (LOWORD(wParam) != WA_INACTIVE)
            FormActivate();
        return true;
    case WM_SYSCOMMAND:
        if (wParam == AboutCommand && !RunningPrograms_) {
            ShowAbout();
            return true;
        }
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        FormKeyDown();
        return true;
    case WM_GETDLGCODE:
        // Adds DLGC_WANTTAB to the default answer so that Tab also arrives as a key message and
        // reaches FormKeyDown.
        result = CallDefault(message, wParam, lParam) | DLGC_WANTTAB;
        return true;
    case WM_SIZE:
        // The bands scale with the height, so the whole client area is repainted.
        Invalidate();
        return TForm::OnMessage(message, wParam, lParam, result);
    case WM_WINDOWPOSCHANGED:
        MinimizedChanged();
        return false;
    case WM_QUERYNEWPALETTE:
        if (Palette_)
            Invalidate();
        return false;
    case WM_SETUPPALETTE:
        // The palette handle, or null with a plain background.
        result = reinterpret_cast<LRESULT>(Palette_ ? Palette_->Handle() : nullptr);
        return true;
    default:
        return TForm::OnMessage(message, wParam, lParam, result);
    }
}

void TMainForm::FormActivate()
{
    // The flag is static, so the first step is sent only once in the whole program, on the first
    // activation; sending runs that step before returning.
    static bool stepsStarted = false;
    if (Palette_)
        Invalidate();
    if (stepsStarted)
        return;
    stepsStarted = true;
    SendMessageA(Handle(), WM_SETUPSTEP, 0, 0);
}

bool TMainForm::FormCloseQuery()
{
    // CloseQueryAnswer decides from the current step, whether programs are running and whether a
    // progress window exists. Answers not handled here refuse the close.
    switch (CloseQueryAnswer(Machine_.Step(), RunningPrograms_, Run_ && Run_->HasProgressWindow())) {
    case TCloseAnswer::AskProgressWindow:
        Run_->RequestClose();
        return false;
    case TCloseAnswer::AskExitQuestion:
        return ConfirmExitSetup();
    case TCloseAnswer::Close:
        return true;
    default:
        return false;
    }
}

// Keys belong to the wizard or the progress window, never to the ground.
void TMainForm::FormKeyDown()
{
    for (HWND window : TopLevelWindows()) {
        if (GetWindow(window, GW_OWNER) == Handle() && IsWindowVisible(window)) {
            BringWindowToTop(window);
            return;
        }
    }
}

void TMainForm::ShowAbout()
{
    ShowMessageBox(Msgs::AboutText, Msgs::AboutCaption, mkInformation, MB_OK);
}

void TMainForm::MinimizedChanged()
{
    // Acts only when the minimized state changes; child forms come back only if the main window is
    // visible too.
    const bool minimized = IsIconic(Handle()) != FALSE;
    if (minimized == Minimized_)
        return;
    Minimized_ = minimized;
    ShowChildForms(!minimized && IsWindowVisible(Handle()));
}

void TMainForm::ShowChildForms(bool show)
{
    for (HWND window : TopLevelWindows()) {
        if (GetWindow(window, GW_OWNER) != Handle())
            continue;
        if (auto* child = dynamic_cast<TSetupChildForm*>(TWinControl::FromHandle(window)))
            child->SetVisible(show && !child->KeepHidden);
    }
}

void TMainForm::RestoreApplication()
{
    if (IsIconic(Handle()))
        ShowWindow(Handle(), SW_RESTORE);
}

void TMainForm::BeginWizard()
{
    // When unattended, the choices are made without a wizard and the next step follows at once.
    if (RunsUnattended()) {
        ChooseWithoutWizard(SetupState(), WizardResults());
        NextStep();
        return;
    }
    RestoreApplication();
    Wizard_ = &Application().CreateForm<TWizardForm>(*this);
    Wizard_->Show();
}

void TMainForm::FinishWizard()
{
    TWizardResults& results = WizardResults();
    // Without a wizard, the results already hold the unattended choices; they are logged either
    // way.
    if (Wizard_) {
        results.AppDir = Wizard_->DirText();
        results.GroupName = Wizard_->GroupText();
        results.NoIconsChosen = Wizard_->NoIconsChecked();
    }
    LogChoices(results);
}

void TMainForm::BeginInstallation()
{
    RestoreApplication();
    UpdateWindow(Handle());
    // The folder list may have left the current directory in a folder the
    // installation or the cleanup must remove.
    LeaveCurrentDirectory();
    Run_ = CreateInstallationRun();
    Run_->Start(Handle());
}

void TMainForm::FinishInstallation()
{
    Run_->FreeProgressWindow();
    // The programs to run after setup are for the user at the machine.
    if (RunsUnattended())
        return;
    RunPrograms();
    SetForegroundWindow(Handle());
}

void TMainForm::RunPrograms()
{
    const TSetupState& state = SetupState();
    if (state.RunEntries.empty())
        return;
    const TWizardResults& results = WizardResults();
    const TConstantValues values = ConstantValuesOf(state, results.AppDir, results.GroupName);
    // Set while programs run, so the About command is refused and the close question knows of
    // them. The catch clears it before passing the error on.
    RunningPrograms_ = true;
    try {
        for (const TRunRecord& entry : state.RunEntries) {
            const std::string parameters = ExpandConstants(entry.RunParameters, values);
            // Waits for each program unless its entry has rnNoWait.
            RunProgram(ExpandConstants(entry.RunFile, values), parameters, !(entry.Flags & rnNoWait));
        }
    } catch (...) {
        RunningPrograms_ = false;
        throw;
    }
    RunningPrograms_ = false;
}

void TMainForm::BeginFinishedPage()
{
    const TSetupState& state = SetupState();
    TWizardResults& results = WizardResults();
    results.Installed = true;
    const TRestartChoice restart = state.Unattended.Restart;
    if (state.NeedRestart)
        LogEvent(Msgs::LogRestartNeeded);
    if (RunsUnattended()) {
        // When unattended, a needed restart happens only when the restart choice is Always.
        results.RestartChosen = state.NeedRestart && restart == TRestartChoice::Always;
        NextStep();
        return;
    }
    RestoreApplication();
    UpdateWindow(Handle());
    if (state.NeedRestart) {
        // "/norestart" and "/forcerestart" have answered the question.
        if (restart == TRestartChoice::Ask)
            Wizard_->OfferRestart();
    } else {
        // The readme is offered only when no restart is needed. It is taken from the first file
        // flagged ffReadme, with the destination expanded using the wizard's folder and group.
        for (const TFileRecord& file : state.Files) {
            if (file.Flags & ffReadme) {
                results.ReadmeFile =
                    ExpandConstants(file.DestName, ConstantValuesOf(state, results.AppDir, results.GroupName));
                Wizard_->OfferReadme();
                break;
            }
        }
    }
    Wizard_->ShowClosingPage();
}

void TMainForm::FinishFinishedPage()
{
    TWizardResults& results = WizardResults();
    const TRestartChoice restart = SetupState().Unattended.Restart;
    if (RunsUnattended())
        return;
    // With a needed restart, the answer comes from the checkbox when asking, and otherwise from
    // the preset choice. Without one, a checked readme is opened, with a message if opening fails.
    if (SetupState().NeedRestart) {
        results.RestartChosen =
            restart == TRestartChoice::Ask ? Wizard_->RestartChecked() : restart == TRestartChoice::Always;
    } else if (!results.ReadmeFile.empty() && Wizard_->ShowReadmeChecked()) {
        if (!OpenWithShell(Handle(), results.ReadmeFile))
            ShowMessageBox(Msgs::CannotOpenReadme, "", mkCriticalError, MB_OK);
    }
}

void TMainForm::CloseBackground()
{
    Close();
}

void TMainForm::LeaveAfterFailure()
{
    // The error being handled is reported before the window closes.
    ReportCurrentException();
    Close();
}
