#include "RegistryApiWin.h"

#include <algorithm>

#include "TextApiWin.h"

namespace {

bool IsText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// The value's bytes, read with `query` (RegQueryValueExA or ...W).
template <class TText, class TChar, class TQuery>
LONG QueryText(TQuery query, HKEY key, const TChar* name, TText& text, DWORD& type)
{
    DWORD size = 0;
    LONG result = query(key, name, nullptr, &type, nullptr, &size);
    if (result != ERROR_SUCCESS)
        return result;
    if (!IsText(type))
        return ERROR_INVALID_DATA;
    text.resize(size / sizeof(TChar));
    size = static_cast<DWORD>((text.size() + 1) * sizeof(TChar));
    result = query(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    if (result != ERROR_SUCCESS)
        return result;
    // A stored text need not end in a null, nor stop at its first one.
    const std::basic_string_view<TChar> stored(text.data(), size / sizeof(TChar));
    text.resize(std::min(stored.size(), stored.find(TChar())));
    return ERROR_SUCCESS;
}

} // namespace

LONG RegCreateKey936(HKEY root, const std::string& subKey, REGSAM access, HKEY& key)
{
    if (UseWideApi()) {
        return RegCreateKeyExW(root, WideFrom936(subKey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                               &key, nullptr);
    }
    return RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
}

LONG RegOpenKey936(HKEY root, const std::string& subKey, REGSAM access, HKEY& key)
{
    if (UseWideApi())
        return RegOpenKeyExW(root, WideFrom936(subKey).c_str(), 0, access, &key);
    return RegOpenKeyExA(root, subKey.c_str(), 0, access, &key);
}

LONG RegDeleteKey936(HKEY root, const std::string& subKey)
{
    return UseWideApi() ? RegDeleteKeyW(root, WideFrom936(subKey).c_str()) : RegDeleteKeyA(root, subKey.c_str());
}

LONG RegDeleteValue936(HKEY key, const std::string& name)
{
    return UseWideApi() ? RegDeleteValueW(key, WideFrom936(name).c_str()) : RegDeleteValueA(key, name.c_str());
}

LONG RegSetString936(HKEY key, const std::string& name, const std::string& value, DWORD type)
{
    if (!UseWideApi()) {
        return RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>(value.size() + 1));
    }
    const TWideText wide = WideFrom936(value);
    return RegSetValueExW(key, WideFrom936(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(wide.c_str()),
                          static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

LONG RegQueryString936(HKEY key, const std::string& name, std::string& value, DWORD* type)
{
    DWORD found = REG_NONE;
    LONG result = ERROR_SUCCESS;
    if (UseWideApi()) {
        TWideText wide;
        result = QueryText(RegQueryValueExW, key, WideFrom936(name).c_str(), wide, found);
        bool exact = true;
        if (result == ERROR_SUCCESS)
            value = To936(wide, &exact);
        if (!exact)
            result = ERROR_NO_UNICODE_TRANSLATION;
    } else {
        result = QueryText(RegQueryValueExA, key, name.c_str(), value, found);
    }
    if (type)
        *type = found;
    return result;
}
