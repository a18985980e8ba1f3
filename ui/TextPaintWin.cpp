/*
 * Measures and draws code page 936 strings. Each function takes either the ANSI call with the raw
 * bytes or the wide call with converted text, as UseWideApi decides.
 */
#include "TextPaintWin.h"

#include "TextApiWin.h"

SIZE TextExtent936(HDC dc, const std::string& text)
{
    SIZE size{0, 0};
    if (!UseWideApi()) {
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }
    const TWideText wide = WideFrom936(text);
    // The length passed is that of the converted text, not the byte count. A two-byte character of
    // code page 936 becomes a single wide unit.
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

void TextOut936(HDC dc, int x, int y, const std::string& text)
{
    if (!UseWideApi()) {
        TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
        return;
    }
    const TWideText wide = WideFrom936(text);
    TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

int DrawText936(HDC dc, const std::string& text, RECT& rect, UINT format)
{
    if (!UseWideApi())
        return DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    const TWideText wide = WideFrom936(text);
    return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect, format);
}
