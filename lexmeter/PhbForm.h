#pragma once
// The leaderboard window: the champion in a box at the top, positions 2 to
// 10 below. It loads the list from phb.txt when it is made and takes the
// entries the test window offers.

#include <memory>
#include <optional>
#include <vector>

#include "BevelWin.h"
#include "FormWin.h"
#include "LabelWin.h"
#include "LeaderboardStoreWin.h"

// Control IDs, for the UI driver: Label<n> has idPhbLabel + n. Labels 1 to
// 10 hold the names of positions 1 to 10, labels 12 to 21 their scores, and
// label 11 the fixed "我是冠军"; the numbers of positions 2 to 10 have
// idPhbPosition + position. Every control needs an ID of its own: the system
// tells owner-drawn controls apart by it.
constexpr int idPhbLabel = 500;
constexpr int idPhbChampionLabel = idPhbLabel + 11;
constexpr int idPhbPosition = 530;

class TtestForm5 : public TForm {
public:
    TtestForm5();

    // "Label" + n, n from 1 to 21.
    TLabel& Label(int n) { return *Labels_[n - 1]; }

    // Fills the list from phb.txt in ProgramDir; a failure is shown and
    // leaves the list empty.
    void LoadLeaderboard();
    // Places the entry and saves the list; a failure to save is shown and
    // the entry stays in the list.
    void InsertEntry(const std::string& name, int32_t score);

private:
    void FormCreate();
    void FormShow();

    TBevel ChampionBevel_;
    TBevel OthersBevel_;
    std::vector<std::unique_ptr<TLabel>> Labels_;
    std::vector<std::unique_ptr<TLabel>> PositionLabels_;
    std::optional<TLeaderboardStore> Store_;
};
