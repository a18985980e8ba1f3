// Texts of code page 936 drawn on a device context: as wide text where the
// programs use the wide functions, so that the characters do not depend on
// the code page the system takes for the font; else the bytes as they are.
#pragma once

#include <windows.h>

#include <string>

SIZE TextExtent936(HDC dc, const std::string& text);
void TextOut936(HDC dc, int x, int y, const std::string& text);
// DrawText; returns the height of the text drawn (or measured, DT_CALCRECT).
int DrawText936(HDC dc, const std::string& text, RECT& rect, UINT format);
