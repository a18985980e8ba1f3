#pragma once
// The splash at start-up: on a black screen the maker's name brightens from
// black to red over 4.8 s, then the test window opens over it; when that
// closes, so does the splash. Started with "Nokestrum" as its first argument
// the program skips the fade.

#include <cstdint>
#include <string>

// The switch is compared case-sensitively, and only as the first argument.
bool SplashFades(const std::string& firstArgument);

enum class TSplashAction {
    Brighten,       // show the name in RGB(Red, 0, 0)
    OpenTestWindow, // pause the timer, hide the name, show the test window
    Close,          // the test window has closed: close the splash
};

struct TSplashStep {
    TSplashAction Action;
    int Red;
};

// One 100 ms tick of the fading splash; tickCount is the count kept in the
// timer's Tag, started at 0.
TSplashStep FadeTick(int32_t& tickCount);
