#include "FontWin.h"

#include <map>
#include <tuple>

#include "Error.h"
#include "TextApiWin.h"

namespace {

using TFontKey = std::tuple<std::string, int, BYTE, bool>;

} // namespace

// The texts are Chinese. A font of the default character set is the system
// code page's: where that is not 936 it may hold no Chinese characters, and
// only NT 5 and later link another font in for them. Asking for the GB2312
// character set makes every NT that has a Chinese font take one.
BYTE CharsetFor936(BYTE charset)
{
    if (charset == DEFAULT_CHARSET && UseWideApi() && GetACP() != CodePage936)
        return GB2312_CHARSET;
    return charset;
}

HFONT FontHandle(const TFont& font)
{
    static std::map<TFontKey, HFONT> fonts;
    const TFontKey key{font.Name, font.Height, font.Charset, font.Bold};
    auto found = fonts.find(key);
    if (found != fonts.end())
        return found->second;
    // A negative height asks for the character height, without the internal
    // leading, as TFont::Height means it; a positive one would ask for the
    // cell height and give smaller characters.
    const int height = -font.Height;
    const int weight = font.Bold ? FW_BOLD : FW_NORMAL;
    const DWORD charset = CharsetFor936(font.Charset);
    HFONT handle = UseWideApi() ? CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                              WideFrom936(font.Name).c_str())
                                : CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                              font.Name.c_str());
    if (!handle)
        throw EError("Cannot create the font " + font.Name);
    fonts.emplace(key, handle);
    return handle;
}
