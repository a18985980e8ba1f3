#pragma once
// Names of the bitmap resources compiled into the test program
// (res/lexmeter.rc), with their sizes in pixels. Each is a 24-bit bitmap on
// the test window's colour RGB(229, 229, 255), which is also the colour of its
// bottom-left pixel, so a transparent image shows the window through it.

constexpr const char* TitlePicture = "TITLE";         // 352 x 64, title banner
constexpr const char* LogoPicture = "LOGO";           // 64 x 64, product logo
constexpr const char* MakerLogoPicture = "MAKERLOGO"; // 72 x 64, maker's logo
constexpr const char* CheckMarkPicture = "CHECKMARK"; // 29 x 29, chosen answer

// The program icon's resource name.
constexpr const char* ProgramIcon = "MAINICON";
