#pragma once
// What the test program's small windows share: their kind, colour and font.

#include <windows.h>

#include <string>

#include "FontWin.h"
#include "FormWin.h"

constexpr COLORREF SideWindowColor = RGB(229, 229, 255);

// 宋体 at 16 pixels, the font of the test program's texts.
inline TFont SongTiFont(COLORREF color = RGB(0, 0, 0))
{
    TFont font;
    font.Name = "宋体";
    font.Height = 16;
    font.Color = color;
    font.Charset = GB2312_CHARSET;
    return font;
}

// A tool window centred on the screen, in the test program's colour and font.
inline TFormDesign SideWindowDesign(const std::string& name, const std::string& caption, int clientWidth,
                                    int clientHeight)
{
    TFormDesign design;
    design.Name = name;
    design.Caption = caption;
    design.BorderStyle = TBorderStyle::ToolWindow;
    design.Placement = TFormPlacement::ScreenCenter;
    design.Bounds = {0, 0, clientWidth, clientHeight};
    design.Color = SideWindowColor;
    design.Font = SongTiFont();
    return design;
}
