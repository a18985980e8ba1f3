/*
 * Reads and writes INI entries whose names are code page 936 text, through the ANSI or wide
 * profile functions as UseWideApi() decides. Reading keeps growing the buffer until the whole
 * entry fits. Writing with the wide function first checks that the section, key and value fit the
 * system's ANSI code page, and refuses the entry rather than let the system change its characters.
 */
#include "IniFileWin.h"

#include <windows.h>

#include "TextApiWin.h"

namespace {

// GetPrivateProfileString fills the buffer to size - 1 when the text is
// cut: grow until it is not.
template <class TText, class TGet>
TText WholeEntry(TGet get)
{
    TText text;
    for (size_t size = 256;; size *= 2) {
        text.resize(size);
        // The call gets size + 1 places. A return of size means the text was cut, so the buffer
        // doubles. Example: a 300-character entry returns 256 at size 256, then 300 at size 512.
        const DWORD length = get(text.data(), static_cast<DWORD>(size + 1));
        if (length < size) {
            text.resize(length);
            return text;
        }
    }
}

} // namespace

std::string IniString936(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& fallback)
{
    if (!UseWideApi()) {
        return WholeEntry<std::string>([&](char* buffer, DWORD size) {
            return GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback.c_str(), buffer, size, file.c_str());
        });
    }
    const TWideText wideFile = WideFrom936(file), wideSection = WideFrom936(section), wideKey = WideFrom936(key),
                    wideFallback = WideFrom936(fallback);
    return To936(WholeEntry<TWideText>([&](wchar_t* buffer, DWORD size) {
        return GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), wideFallback.c_str(), buffer, size,
                                        wideFile.c_str());
    }));
}

bool WriteIniString936(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value)
{
    if (!UseWideApi())
        return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str());
    const TWideText wideSection = WideFrom936(section), wideKey = WideFrom936(key), wideValue = WideFrom936(value);
    TWideText entry = wideSection;
    entry += wideKey;
    entry += wideValue;
    // Checking the joined text at once is enough, since it fits only if each part fits.
    if (!FitsCodePage(CP_ACP, entry)) {
        // The error code is set so that callers read the failure through GetLastError, as with a
        // failed system call.
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }
    return WritePrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), wideValue.c_str(),
                                      WideFrom936(file).c_str());
}
