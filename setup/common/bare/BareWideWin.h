// Texts to the system as wide characters. The programs' own texts are in
// code page 936; on the NT family with that code page installed they reach
// the system converted from it, so that they read right whatever the system's
// ANSI code page is. On the 95 family, which has no wide window functions, and
// on an NT without code page 936 they go as they are, through the ANSI
// functions.
#pragma once

#include <windows.h>

#include "BareString.h"
#include "TextApiChoice.h"

bool UsesWideApi();

// A code page 936 text as wide characters, on the process heap.
class TBareWideText {
public:
    explicit TBareWideText(const char* text);
    ~TBareWideText();
    TBareWideText(const TBareWideText&) = delete;
    TBareWideText& operator=(const TBareWideText&) = delete;

    // Null when there was no memory for it.
    const wchar_t* Text() const { return Wide; }

private:
    wchar_t* Wide = nullptr;
};

// Appends `length` wide characters in code page 936; one it cannot hold
// becomes '?'. For texts that are only shown, and for a command line, whose
// names the programs check before they use them.
void AppendInCodePage936(TBareString& out, const wchar_t* text, int length);

// What a name fails with that code page 936 cannot hold, nor its short name.
inline constexpr DWORD NameOutside936Error = ERROR_NO_UNICODE_TRANSLATION;

// Appends a name the system handed over (null-terminated) in code page 936:
// the name itself where code page 936 holds it unchanged, else the short
// name the system keeps for it where that one fits; else nothing, false with
// NameOutside936Error. Never a silently changed name.
bool AppendSystemName(TBareString& out, const wchar_t* name);

// MessageBox for texts in code page 936; a null caption is the system's.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);
