/*
 * Builds every control of the test window in code, then routes its events: answer clicks, next
 * page and restart go to the page flow, the three timers to the row reveal and the estimate
 * display, and the help and leaderboard buttons to the side windows. The flow calls back through
 * the TPageView overrides to release buttons, reveal a page and drive the display. Display_ is
 * built before Flow_, and its roll-ended callback reaches Flow_ through this, so it must not fire
 * during construction. The constructor makes the controls, loads pictures and wires events;
 * FormCreate then prepares the display and starts the flow.
 */
#include "TestForm.h"

#include "Pictures.h"
#include "ProgramDirWin.h"
#include "TestFormIds.h"

namespace {

const COLORREF WindowColor = RGB(229, 229, 255);
// A word turns blue once answered as known and a lighter blue once answered as not known.
const COLORREF KnownColor = RGB(0, 0, 255);
const COLORREF NotKnownColor = RGB(0, 192, 255);
const char* const KnownCaption = "认识";
const char* const NotKnownCaption = "不认识";

// The word rows are spaced unevenly (23, 25, then mostly 25 with one 24), and row 3 alone is
// taller.
constexpr int RowTops[PageSize] = {174, 197, 222, 247, 272, 297, 321, 346, 371, 396};
constexpr int ThirdRowHeight = 27;
// The answer buttons keep a regular step instead, so row r's pair sits at 171 + 25(r − 1): row 10
// at 396.
constexpr int ButtonsTop = 171;
constexpr int ButtonsStep = 25;

TFormDesign TestFormDesign()
{
    TFormDesign design;
    // The title becomes the window text, by which the borderless window can still be found.
    design.Name = "testForm1";
    design.Caption = TestWindowTitle;
    design.BorderStyle = TBorderStyle::None;
    design.Placement = TFormPlacement::ScreenCenter;
    design.Bounds = {0, 0, 640, 480};
    design.Color = WindowColor;
    design.Font.Name = "宋体";
    design.Font.Height = 16;
    design.Font.Charset = GB2312_CHARSET;
    return design;
}

std::string AnswerButtonName(int32_t number)
{
    // The click handler recovers the number from this name, so the two must agree: 7 gives
    // "SpeedButton7".
    return "SpeedButton" + std::to_string(number);
}

// A button of a group comes up only while the group allows none down.
void ReleaseButton(TSpeedButton& button)
{
    // Restoring AllowAllUp to false after the release keeps the one-down rule of the group for
    // later clicks.
    button.SetAllowAllUp(true);
    button.SetDown(false);
    button.SetAllowAllUp(false);
}

} // namespace

TtestForm1::TtestForm1(TProgramState& state, TWordSource& words, TSideWindows& sideWindows, TMessageSink& messages,
                       TRandomFactory newRandom)
    : TForm(TestFormDesign()), Image1(*this, "Image1", {144, 22, 352, 64}), Image2(*this, "Image2", {49, 22, 64, 64}),
      Image3(*this, "Image3", {519, 22, 72, 64}), sPic(*this, "sPic", {0, 0, 29, 29}),
      wordpic(*this, "wordpic", {168, 101, 385, 48}), lbWordnum(*this, "lbWordnum", NumberLabelId, {168, 101, 0, 16}),
      Label11(*this, "Label11", Label11Id, {586, 321, 16, 80}, "继续下一页"),
      SPNext(*this, "SPNext", SPNextId, {570, 290, 49, 143}, "继续下一页"),
      SpeedButton21(*this, "SpeedButton21", SpeedButtonId(21), {49, 168, 81, 33}, "帮助信息"),
      SpeedButton22(*this, "SpeedButton22", SpeedButtonId(22), {49, 206, 81, 33}, "排行榜"),
      SpeedButton23(*this, "SpeedButton23", SpeedButtonId(23), {49, 297, 81, 33}, "重新开始"),
      SpeedButton24(*this, "SpeedButton24", SpeedButtonId(24), {49, 399, 81, 33}, "退　出"),
      Timer1("Timer1", 55, false), Timer3("Timer3", 55, false), Timer4("Timer4", 1000, true), SideWindows_(sideWindows),
      Display_(wordpic, lbWordnum, Timer3, Timer4, newRandom(),
               [this](int32_t estimate) { Flow_.RollEnded(estimate); }),
      Flow_(state, words, newRandom, *this, sideWindows, messages)
{
    MakeBevels();
    MakeRows();
    LoadPictures();

    lbWordnum.SetTransparent(true);
    lbWordnum.SetAutoSize(true);
    lbWordnum.SetVisible(false);

    // The caption of SPNext is drawn by Label11, which lies over the button
    // and lets its clicks through. Five lines of the 16-pixel font fill its
    // 80 pixels exactly; a substitute font with more leading makes it grow
    // down the button rather than lose its last character.
    Label11.SetWordWrap(true);
    Label11.SetAutoSize(true);
    Label11.SetTransparent(true);
    Label11.BringToFront();
    SPNext.SetShowCaption(false);

    // Wiring comes last because it walks AnswerButtons, which MakeRows fills; run earlier, it
    // would dereference empty pointers.
    WireEvents();
}

void TtestForm1::MakeBevels()
{
    // Each bevel is 2 pixels larger on every side than what it frames: wordpic at (168, 101, 385,
    // 48) gets (166, 99, 389, 52).
    auto frame = [this](const char* name, const TBounds& around, TBevelStyle style) {
        Bevels.push_back(std::make_unique<TBevel>(
            *this, name, TBounds{around.Left - 2, around.Top - 2, around.Width + 4, around.Height + 4}, style));
    };
    frame("Bevel1", wordpic.Bounds(), TBevelStyle::Lowered);
    // Bevel2 frames the word and answer area by fixed bounds rather than by a control's bounds.
    frame("Bevel2", {180, 169, 351, 250}, TBevelStyle::Raised);
    frame("Bevel3", SPNext.Bounds(), TBevelStyle::Raised);
    frame("Bevel4", SpeedButton21.Bounds(), TBevelStyle::Raised);
    frame("Bevel5", SpeedButton22.Bounds(), TBevelStyle::Raised);
    frame("Bevel6", SpeedButton23.Bounds(), TBevelStyle::Raised);
    frame("Bevel7", SpeedButton24.Bounds(), TBevelStyle::Raised);
}

void TtestForm1::MakeRows()
{
    // The word labels copy the window font and change only face, height and charset.
    TFont wordFont = Font();
    wordFont.Name = "Times New Roman";
    wordFont.Height = 19;
    wordFont.Charset = DEFAULT_CHARSET;
    for (int32_t row = 1; row <= PageSize; ++row) {
        const int height = row == 3 ? ThirdRowHeight : 22;
        auto label = std::make_unique<TLabel>(*this, "Label" + std::to_string(row), WordLabelId(row),
                                              TBounds{184, RowTops[row - 1], 217, height}, "Kestrum Tec. Inc.");
        label->SetFont(wordFont);
        label->SetAlignment(TAlignment::Right);
        label->SetTransparent(true);
        // Row r's label sits at index r − 1, as WordLabel expects.
        WordLabels[static_cast<size_t>(row - 1)] = std::move(label);

        const int top = ButtonsTop + ButtonsStep * (row - 1);
        for (int32_t side = 0; side < 2; ++side) {
            // Row r owns button 2r − 1 (known, left at x 406) and 2r (not known, right at x 468):
            // row 3 has buttons 5 and 6.
            const int32_t number = 2 * row - 1 + side;
            auto button = std::make_unique<TSpeedButton>(*this, AnswerButtonName(number), SpeedButtonId(number),
                                                         TBounds{side == 0 ? 406 : 468, top, 59, 23},
                                                         side == 0 ? KnownCaption : NotKnownCaption);
            // The row is the group index, so a row's two buttons exclude each other while the rows
            // stay independent.
            button->SetGroupIndex(row);
            AnswerButtons[static_cast<size_t>(number - 1)] = std::move(button);
        }
    }
}

void TtestForm1::LoadPictures()
{
    Image1.SetPicture(TBitmap::FromResource(TitlePicture));
    Image2.SetPicture(TBitmap::FromResource(LogoPicture));
    Image3.SetPicture(TBitmap::FromResource(MakerLogoPicture));
    for (TImage* image : {&Image1, &Image2, &Image3})
        image->SetTransparent(true);
    // sPic is never shown itself; its picture is the check mark that a clicked answer button takes
    // as its glyph.
    sPic.SetPicture(TBitmap::FromResource(CheckMarkPicture));
    sPic.SetVisible(false);
}

void TtestForm1::WireEvents()
{
    OnCreate = [this](TComponent&) { FormCreate(); };
    for (auto& button : AnswerButtons)
        button->OnClick = [this](TComponent& sender) { SpeedButton1Click(sender); };
    SPNext.OnClick = [this](TComponent&) { SPNextClick(); };
    SpeedButton21.OnClick = [this](TComponent&) { SpeedButton21Click(); };
    SpeedButton22.OnClick = [this](TComponent&) { SpeedButton22Click(); };
    SpeedButton23.OnClick = [this](TComponent&) { SpeedButton23Click(); };
    SpeedButton24.OnClick = [this](TComponent&) { SpeedButton24Click(); };
    Timer1.OnTimer = [this](TComponent&) { Timer1Timer(); };
    Timer3.OnTimer = [this](TComponent&) { Timer3Timer(); };
    Timer4.OnTimer = [this](TComponent&) { Timer4Timer(); };
}

void TtestForm1::FormCreate()
{
    Display_.FillPicture();
    Display_.ResetChart();
    // The flow is started with the program directory only after the display has its picture and an
    // empty chart.
    Flow_.Start(ProgramDirectory());
}

void TtestForm1::RevealPage()
{
    // The flow counts the rows shown, from the first row of the new page on,
    // also when a restart plans a page while the last is still being revealed.
    Timer1.SetEnabled(true);
}

void TtestForm1::Timer1Timer()
{
    // Each tick reveals one row: the flow names the next row, its label goes back to black and
    // shows the word, and the row's buttons lose any mark left from the previous page.
    const int32_t row = Flow_.RevealNextRow();
    TLabel& label = WordLabel(row);
    label.SetFontColor(RGB(0, 0, 0));
    label.SetCaption(Flow_.RevealedWord(row));
    ClearRowMarks(row);
    // The timer stops itself once the flow reports the whole page shown.
    if (Flow_.PageRevealed())
        Timer1.SetEnabled(false);
}

void TtestForm1::ClearRowMarks(int32_t row)
{
    for (int32_t number : {2 * row - 1, 2 * row}) {
        TSpeedButton& button = AnswerButton(number);
        // Odd numbers are the known buttons and get KnownCaption back, even ones NotKnownCaption.
        button.SetCaption(number % 2 == 1 ? KnownCaption : NotKnownCaption);
        // Removing the glyph and making the button transparent undo the mark that
        // SpeedButton1Click puts on a clicked button.
        button.SetGlyph(nullptr);
        button.SetTransparent(true);
    }
}

void TtestForm1::SpeedButton1Click(TComponent& sender)
{
    const int32_t number = ButtonNumberFromName(sender.Name);
    TSpeedButton& clicked = AnswerButton(number);
    // The flow decides whether the click counts; nullopt means it took no answer for this button.
    const std::optional<TAnswerMark> answer = Flow_.Answer(number);
    if (!answer) {
        // The click has put the button down, as every click in a group does;
        // a row that does not yet show its word keeps none down.
        ReleaseButton(clicked);
        return;
    }
    const TAnswerMark mark = *answer;
    WordLabel(mark.Row).SetFontColor(mark.Known ? KnownColor : NotKnownColor);

    // The partner is the other button of the row: known button 5 pairs with 6, not-known button 6
    // with 5.
    TSpeedButton& partner = AnswerButton(mark.Known ? number + 1 : number - 1);
    // The partner may hold the mark from an earlier click on the same row, so it is cleared back
    // to its caption.
    partner.SetGlyph(nullptr);
    partner.SetTransparent(true);
    partner.SetCaption(mark.Known ? NotKnownCaption : KnownCaption);

    // The clicked button shows only the check mark, drawn opaque, in place of its caption.
    clicked.SetGlyph(&sPic.Picture());
    clicked.SetTransparent(false);
    clicked.SetCaption("");
}

void TtestForm1::ResetRowButtons()
{
    for (auto& button : AnswerButtons) {
        // Only buttons that are down are released; their glyphs and captions are restored row by
        // row by ClearRowMarks during the reveal.
        if (button->Down())
            ReleaseButton(*button);
    }
}

void TtestForm1::SPNextClick()
{
    Flow_.NextPage();
}

void TtestForm1::Timer3Timer()
{
    Display_.RollTick();
}

void TtestForm1::Timer4Timer()
{
    Display_.ToggleNumber();
}

void TtestForm1::SpeedButton21Click()
{
    SideWindows_.ShowHelp();
}

void TtestForm1::SpeedButton22Click()
{
    SideWindows_.ShowLeaderboard();
}

void TtestForm1::SpeedButton23Click()
{
    Flow_.Restart();
}

void TtestForm1::SpeedButton24Click()
{
    // Closing the test window is what lets the splash close as well.
    Close();
}
