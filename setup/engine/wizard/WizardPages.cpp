/*
 * Turns the setup data into a few flags, then uses them to decide which wizard pages are skipped,
 * where Next and Back lead, and how each page looks and which control gets the focus.
 * WizardSetupOf is called first. Its TWizardSetup is the only setup input that PageSkipped,
 * NextPage, PreviousPage and PageLook read. PageFocus works from the controls' state instead. All
 * of these are free functions with no shared state, so the form can call them again whenever it
 * needs to redraw a page.
 */
#include "WizardPages.h"

#include "Msgs.h"
#include "SetupState.h"

TWizardSetup WizardSetupOf(const TSetupState& state)
{
    TWizardSetup pages;
    pages.HasLicense = !state.LicenseText.empty();
    pages.HasBeforeText = !state.BeforeText.empty();
    pages.HasAfterText = !state.AfterText.empty();
    // Each option is a bit in Header.Options; the nonzero result of the mask converts to true.
    pages.OwnAppDir = state.Header.Options & ioOwnAppDir;
    pages.NoDirPage = state.Header.Options & ioNoDirPage;
    pages.NoGroupPage = state.Header.Options & ioNoGroupPage;
    pages.GroupWanted = state.GroupWanted;
    return pages;
}

// Only these four pages can be skipped; welcome, ready, info-after and finished are always shown.
// For example, with OwnAppDir true and NoDirPage false, the folder page is shown, but clearing
// either one hides it.
bool PageSkipped(TWizardPage page, const TWizardSetup& setup)
{
    switch (page) {
    case wpLicense:
        return !setup.HasLicense;
    case wpInfoBefore:
        return !setup.HasBeforeText;
    case wpSelectDir:
        return setup.NoDirPage || !setup.OwnAppDir;
    case wpSelectGroup:
        return setup.NoGroupPage || !setup.GroupWanted;
    default:
        return false;
    }
}

// Always moves at least one page forward. For example, from wpWelcome with no licence and no
// before text, it steps over wpLicense and wpInfoBefore and stops at wpSelectDir. From wpReady it
// returns wpInfoAfter even without an after text. Passing wpFinished would step past the enum's
// end.
TWizardPage NextPage(TWizardPage page, const TWizardSetup& setup)
{
    do
        page = static_cast<TWizardPage>(page + 1);
    while (PageSkipped(page, setup));
    return page;
}

TWizardPage PreviousPage(TWizardPage page, const TWizardSetup& setup)
{
    // This guard keeps the decrement from going below the first enum value. Because welcome is
    // never skipped, the loop below always stops there at the latest.
    if (page == wpWelcome)
        return page;
    do
        page = static_cast<TWizardPage>(page - 1);
    while (PageSkipped(page, setup));
    return page;
}

TPageLook PageLook(TWizardPage page, const TWizardSetup& setup)
{
    // The table is indexed by the page's enum value, so its eight rows must stay in the enum's
    // order.
    static const struct {
        const char* Caption;
        int Notebook1Page;
        int Notebook2Page; // -1: none
    } pages[] = {
        {Msgs::WelcomeCaption, 0, 0},   {Msgs::LicenseCaption, 1, -1},    {Msgs::InfoCaption, 2, -1},
        {Msgs::SelectDirCaption, 0, 1}, {Msgs::SelectGroupCaption, 0, 2}, {Msgs::ReadyCaption, 0, 3},
        {Msgs::InfoCaption, 3, -1},     {Msgs::FinishedCaption, 0, 4},
    };
    TPageLook look;
    look.Caption = pages[page].Caption;
    look.Notebook1Page = pages[page].Notebook1Page;
    // A -1 leaves Notebook2Page empty, so that page keeps whatever second-notebook page was shown
    // before.
    if (pages[page].Notebook2Page >= 0)
        look.Notebook2Page = pages[page].Notebook2Page;
    // Back shows on the licence through ready pages, and on the finished page only when there is
    // an after text.
    look.BackVisible = (page >= wpLicense && page <= wpReady) || (page == wpFinished && setup.HasAfterText);
    look.CancelVisible = page <= wpReady;
    // On the licence page, Cancel reads No and Next reads Yes.
    look.CancelCaption = page == wpLicense ? Msgs::NoButton : Msgs::CancelButton;
    if (page == wpLicense)
        look.NextCaption = Msgs::YesButton;
    else if (page == wpReady)
        look.NextCaption = Msgs::InstallButton;
    else if (page == wpFinished)
        look.NextCaption = Msgs::FinishButton;
    else
        look.NextCaption = Msgs::NextButton;
    if (page != wpWelcome && page != wpReady && page != wpFinished)
        look.ClickLabel = Msgs::ClickNext;
    return look;
}

TPageFocus PageFocus(TWizardPage page, const TFocusState& state)
{
    switch (page) {
    case wpLicense:
        return TPageFocus::LicenseMemo;
    case wpInfoBefore:
        return TPageFocus::InfoBeforeMemo;
    case wpSelectDir:
        return TPageFocus::DirEdit;
    case wpSelectGroup:
        return state.NoIconsChecked ? TPageFocus::NoIconsCheck : TPageFocus::GroupEdit;
    case wpInfoAfter:
        return TPageFocus::InfoAfterMemo;
    case wpFinished:
        // On the finished page, the readme check comes first, then whichever visible radio is
        // checked, and the Next button otherwise.
        if (state.ShowReadmeVisible)
            return TPageFocus::ShowReadmeCheck;
        if (state.YesRadioVisibleAndChecked)
            return TPageFocus::YesRadio;
        if (state.NoRadioVisibleAndChecked)
            return TPageFocus::NoRadio;
        return TPageFocus::NextButton;
    default:
        return TPageFocus::NextButton;
    }
}
