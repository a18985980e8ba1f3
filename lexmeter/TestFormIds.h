#pragma once
// Control ids of the test window, fixed so that the UI driver and screen
// readers find the controls: GetDlgItem(test window, id). Every id is of a
// real child window whose text is what it shows.

// The title of the test window (its window text; the window has no caption bar).
constexpr const char* TestWindowTitle = "(Tarnvik系列产品之)Lexigage----主观测试版本1.02";

// Label1 ... Label10: the words of rows 1 to 10.
constexpr int WordLabelId(int row)
{
    return 100 + row;
}
// Label11: the vertical caption "继续下一页" laid over SPNext.
constexpr int Label11Id = 111;
// lbWordnum: the estimate's number label.
constexpr int NumberLabelId = 120;
// SpeedButton1 ... SpeedButton24: answers (row r: 2r - 1 "认识", 2r "不认识"),
// then "帮助信息", "排行榜", "重新开始", "退　出".
constexpr int SpeedButtonId(int n)
{
    return 200 + n;
}
// SPNext: the next-page button (window text "继续下一页").
constexpr int SPNextId = 250;
