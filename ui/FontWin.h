#pragma once
// A font as controls describe it: face, height in pixels, colour of the text
// drawn with it, character set and weight. Controls take their parent's font
// when they are made and may be given their own.

#include <windows.h>

#include <string>

struct TFont {
    std::string Name = "MS Sans Serif";
    // Character height in pixels, without the internal leading.
    int Height = 13;
    COLORREF Color = RGB(0, 0, 0);
    BYTE Charset = DEFAULT_CHARSET;
    bool Bold = false;
};

// The GDI font for `font`. Fonts are made once per description and live as
// long as the program; callers never delete them.
HFONT FontHandle(const TFont& font);
