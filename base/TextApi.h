// Which of the system's two sets of text functions the programs call, and
// which form of a name the system hands over they may keep. The programs'
// texts are code page 936 (GBK) bytes; the wide functions show them right on
// any NT system that can convert them, whatever its own code page. The 95
// family has the wide window functions only as stubs that fail, so it keeps
// the ANSI ones, as does an NT system without the 936 tables.
#pragma once

#include <string>
#include <string_view>

enum class TTextApi { Ansi, Wide };

// The platform ids the system's version query reports.
inline constexpr unsigned long PlatformWin32s = 0;
inline constexpr unsigned long Platform95 = 1;
inline constexpr unsigned long PlatformNt = 2;

TTextApi ChooseTextApi(unsigned long platformId, bool hasCodePage936);

// A name the system hands over (a path, a folder) is kept in code page 936:
// as it is when it converts there and back unchanged, else as the short
// name the system keeps for it when that one does, else not at all.
enum class TKeptName { AsIs, ShortName, Refused };

TKeptName ChooseKeptName(bool nameFitsIn936, bool shortNameFitsIn936);

// The error a refused name raises; `shownName` is the name as well as code
// page 936 can show it.
std::string NameOutside936Text(std::string_view shownName);
