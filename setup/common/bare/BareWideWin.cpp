#include "BareWideWin.h"

#include "BareHeap.h"
#include "BareSystemWin.h"

bool UsesWideApi()
{
    return ChooseTextApi(PlatformId(), IsValidCodePage(CodePage936)) == TTextApi::Wide;
}

TBareWideText::TBareWideText(const char* text)
{
    const int length = MultiByteToWideChar(CodePage936, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return;
    Wide = static_cast<wchar_t*>(BareAlloc(static_cast<size_t>(length) * sizeof(wchar_t)));
    if (Wide && MultiByteToWideChar(CodePage936, 0, text, -1, Wide, length) != length) {
        BareFree(Wide);
        Wide = nullptr;
    }
}

TBareWideText::~TBareWideText()
{
    BareFree(Wide);
}

void AppendInCodePage936(TBareString& out, const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CodePage936, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return;
    char* bytes = static_cast<char*>(BareAlloc(static_cast<size_t>(size)));
    if (!bytes) {
        out.MarkIncomplete();
        return;
    }
    WideCharToMultiByte(CodePage936, 0, text, length, bytes, size, nullptr, nullptr);
    out.Append(bytes, static_cast<size_t>(size));
    BareFree(bytes);
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    if (!UsesWideApi())
        return MessageBoxA(owner, text, caption, type);
    const TBareWideText wideText(text);
    const TBareWideText wideCaption(caption ? caption : "");
    if (!wideText.Text() || !wideCaption.Text())
        return 0;
    return MessageBoxW(owner, wideText.Text(), caption ? wideCaption.Text() : nullptr, type);
}
