// The one place that chooses between the system's wide and ANSI text
// functions, and the conversions between the programs' texts (code page 936
// bytes in std::string) and the wide text of the system's wide functions.
// Conversions name code page 936 itself, never the system's ANSI code page,
// which need not be 936. Every wrapper of a function with text calls the
// wide one when UseWideApi() says so, else the ANSI one with the bytes as
// they are (the 95 family, NT without code page 936: as before).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "TextApiChoice.h"
#include "WideText.h"

bool UseWideApi();

TWideText WideFrom936(std::string_view text);
// Text in another code page, such as the system's (CP_ACP), that a peer
// hands over.
TWideText WideFromCodePage(UINT codePage, std::string_view text);
// A text for a function that has only a wide form (such as the saving of a
// link): from code page 936 where UseWideApi() says so, else from the
// system's ANSI code page, which is what an ANSI function would take the
// bytes for.
TWideText WideForSystem(std::string_view text);
// Characters code page 936 cannot hold become '?'; `exact` (when given) says
// whether the text came through unchanged.
std::string To936(std::wstring_view text, bool* exact = nullptr);
// Whether the code page (CP_ACP: the system's ANSI code page, whose files
// such as INI files hold) holds the text unchanged.
bool FitsCodePage(UINT codePage, std::wstring_view text);
