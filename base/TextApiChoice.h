// Which of the system's two sets of text functions the programs call. The
// programs' texts are code page 936 (GBK) bytes; the wide functions show
// them right on any NT system that can convert them, whatever its own code
// page. The 95 family has the wide window functions only as stubs that fail,
// so it keeps the ANSI ones, as does an NT system without the 936 tables.
// Header only: the programs without a C run time decide the same way.
#pragma once

enum class TTextApi { Ansi, Wide };

// The platform ids the system's version query reports.
inline constexpr unsigned long PlatformWin32s = 0;
inline constexpr unsigned long Platform95 = 1;
inline constexpr unsigned long PlatformNt = 2;

// The code page of every text the programs carry.
inline constexpr unsigned CodePage936 = 936;

constexpr TTextApi ChooseTextApi(unsigned long platformId, bool hasCodePage936)
{
    return platformId == PlatformNt && hasCodePage936 ? TTextApi::Wide : TTextApi::Ansi;
}

// A name the system hands over (a path, a folder) is kept in code page 936:
// as it is when it converts there and back unchanged, else as the short
// name the system keeps for it when that one does, else not at all.
enum class TKeptName { AsIs, ShortName, Refused };

constexpr TKeptName ChooseKeptName(bool nameFitsIn936, bool shortNameFitsIn936)
{
    if (nameFitsIn936)
        return TKeptName::AsIs;
    return shortNameFitsIn936 ? TKeptName::ShortName : TKeptName::Refused;
}
