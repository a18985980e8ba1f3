#include "FontWin.h"

#include <map>
#include <tuple>

#include "Error.h"

namespace {

using TFontKey = std::tuple<std::string, int, BYTE, bool>;

} // namespace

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
    HFONT handle = CreateFontA(-font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
    if (!handle)
        throw EError("Cannot create the font " + font.Name);
    fonts.emplace(key, handle);
    return handle;
}
