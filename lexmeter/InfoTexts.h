#pragma once
// The six pages of the information window: tab captions and texts (CR LF
// line breaks), left to right.

#include <array>

struct TInfoPage {
    const char* Caption;
    const char* Text;
    bool VerticalScrollBar;
};

constexpr int InfoPageCount = 6;
extern const std::array<TInfoPage, InfoPageCount> InfoPages;

// The page shown when the window opens: the product information.
constexpr int InfoStartPage = 2;
