#pragma once
// A font as controls describe it: face, height in pixels, colour of the text
// drawn with it, character set and weight. Controls take their parent's font
// when they are made and may be given their own.

#include <windows.h>

#include <string>

struct TFont {
    std::string Name = "MS Sans Serif";
    // Height of a line of text (the character cell) in pixels. With the
    // Chinese system fonts the characters fill the whole cell; a font put in
    // their place keeps the line height, so layouts made for them still fit.
    int Height = 13;
    COLORREF Color = RGB(0, 0, 0);
    BYTE Charset = DEFAULT_CHARSET;
    bool Bold = false;
};

// The GDI font for `font`. Fonts are made once per description and live as
// long as the program; callers never delete them.
HFONT FontHandle(const TFont& font);

// The character set to make a font with that is asked for with `charset`
// and draws code page 936 texts.
BYTE CharsetFor936(BYTE charset);
