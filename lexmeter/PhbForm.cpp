/*
 * Builds the leaderboard window from 21 labels in fixed places, plus the position numbers 2 to 10.
 * It loads the store when the window is created and refills the captions from the store each time
 * the window is shown. Failures to read or write the file appear as message boxes and go no
 * further.
 */
#include "PhbForm.h"

#include <string>

#include "LeaderboardPlaceWin.h"
#include "MessageBoxWin.h"
#include "ProgramState.h"
#include "SideFormDesign.h"

namespace {

constexpr int NameLabels = 10;
constexpr int ChampionLabel = 11;
constexpr int LabelCount = 21;
constexpr int RowHeight = 18;
constexpr int ScoreLeft = 200;
constexpr int ScoreWidth = 72;

int RowTop(int position)
{
    // Position 1 sits apart in the champion box; the rest are 24 pixels apart: 2 is at 64, and 10
    // is at 64 + 24 * 8 = 256.
    return position == 1 ? 24 : 64 + 24 * (position - 2);
}

// Where label n of the design sits.
TBounds LabelBounds(int n)
{
    // Name labels 1 to 10 use rows 1 to 10, and label 11 is the champion caption. Score labels 12
    // to 21 map back to rows 1 to 10 through n - 11, so label 12 is on row 1.
    if (n == 1)
        return {96, RowTop(1), 98, RowHeight};
    if (n <= NameLabels)
        return {40, RowTop(n), 116, RowHeight};
    if (n == ChampionLabel)
        return {16, RowTop(1), 72, RowHeight};
    return {ScoreLeft, RowTop(n - ChampionLabel), ScoreWidth, RowHeight};
}

void ShowFileError(const ETextFileError& error)
{
    // The file error's text is shown under a fixed caption, with only an OK button.
    ProgramMessageBox(error.what(), "信息", MB_OK);
}

} // namespace

TtestForm5::TtestForm5()
    : TForm(SideWindowDesign("testForm5", "最新排行榜", 288, 301)),
      ChampionBevel_(*this, "Bevel1", {8, 12, 272, 42}, TBevelStyle::Raised),
      OthersBevel_(*this, "Bevel2", {8, 56, 272, 232}, TBevelStyle::Raised)
{
    // Labels_ holds label n at index n - 1, which is what Label(n) relies on; their IDs run from
    // idPhbLabel + 1 to idPhbLabel + 21.
    for (int n = 1; n <= LabelCount; ++n) {
        auto label = std::make_unique<TLabel>(*this, "Label" + std::to_string(n), idPhbLabel + n, LabelBounds(n));
        label->SetTransparent(true);
        Labels_.push_back(std::move(label));
    }
    Label(ChampionLabel).SetCaption("我是冠军");
    Label(ChampionLabel).SetFontColor(RGB(255, 0, 0));
    // Position 1 gets no number, since the champion caption stands there.
    for (int position = 2; position <= NameLabels; ++position) {
        auto label = std::make_unique<TLabel>(*this, "Position" + std::to_string(position), idPhbPosition + position,
                                              TBounds{14, RowTop(position), 22, RowHeight}, std::to_string(position));
        label->SetTransparent(true);
        label->SetAlignment(TAlignment::Right);
        label->SetFontColor(RGB(128, 128, 128));
        PositionLabels_.push_back(std::move(label));
    }
    OnCreate = [this](TComponent&) { FormCreate(); };
    OnShow = [this](TComponent&) { FormShow(); };
}

void TtestForm5::FormCreate()
{
    SetColor(SideWindowColor);
    LoadLeaderboard();
}

void TtestForm5::LoadLeaderboard()
{
    // Store_ exists only from here on, and InsertEntry and FormShow dereference it. ProgramDir
    // must already be set; the test window, made earlier, sets it.
    Store_.emplace(LeaderboardFile(ProgramState().ProgramDir));
    try {
        Store_->LoadLeaderboard();
    } catch (const ETextFileError& error) {
        ShowFileError(error);
    }
}

void TtestForm5::InsertEntry(const std::string& name, int32_t score)
{
    try {
        // The store's list keeps the new entry even when the write throws, so the next showing
        // includes it.
        Store_->InsertEntry(name, score);
    } catch (const ETextFileError& error) {
        ShowFileError(error);
    }
}

void TtestForm5::FormShow()
{
    const TLeaderboardEntries& entries = Store_->Entries();
    // Names fill labels 1 to 10 and scores fill labels 12 to 21, skipping the champion caption at
    // 11.
    for (int position = 1; position <= LeaderboardSize; ++position) {
        TLeaderboardRowTexts texts = LeaderboardRowTexts(entries[position - 1]);
        Label(position).SetCaption(texts.Name);
        Label(ChampionLabel + position).SetCaption(texts.Score);
    }
}
