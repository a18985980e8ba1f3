/*
 * Wraps the registry functions so that callers pass and get code page 936 texts. The ANSI path
 * hands the bytes over as they are. The wide path converts names and text data with WideFrom936,
 * and converts what comes back with To936 and DataTo936. A read whose size is not known beforehand
 * repeats its call, through WithGrowingData or a doubling name buffer, until the call stops
 * reporting ERROR_MORE_DATA.
 */
#include "RegistryApiWin.h"

#include <algorithm>

#include "TextApiWin.h"

namespace {

bool IsText(DWORD type)
{
    // REG_MULTI_SZ is left out here, as QueryText reads a single text.
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

bool HoldsText(DWORD type)
{
    return IsText(type) || type == REG_MULTI_SZ;
}

// Wide data of a text type as the ANSI functions give it: code page 936.
void DataTo936(DWORD type, std::vector<uint8_t>& data)
{
    if (!HoldsText(type))
        return;
    // The bytes are read as wide characters; an odd last byte is dropped, e.g. 7 bytes give 3
    // characters.
    const std::wstring_view wide(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    const std::string text = To936(wide);
    // The nulls inside the data are converted too, so the separators and the ending nulls of
    // REG_MULTI_SZ remain.
    data.assign(text.begin(), text.end());
}

// Calls `call(size)` with `data` at least that large until the data fits,
// as a value may grow between the calls.
template <class TCall>
LONG WithGrowingData(std::vector<uint8_t>& data, TCall call)
{
    for (;;) {
        // `size` goes in as the room offered and comes back as the bytes written or the bytes
        // needed.
        DWORD size = static_cast<DWORD>(data.size());
        const LONG result = call(size);
        // On success the data is cut to the bytes the call actually wrote.
        if (result == ERROR_SUCCESS)
            data.resize(size);
        if (result != ERROR_MORE_DATA)
            return result;
        // Takes the larger of double the room and the reported need, so the buffer grows even when
        // no larger size is reported; e.g. room 256, need 1000: 1002 bytes.
        data.resize(std::max<std::size_t>(2 * data.size(), size + sizeof(wchar_t)));
    }
}

// The value's bytes, read with `query` (RegQueryValueExA or ...W).
template <class TText, class TChar, class TQuery>
LONG QueryText(TQuery query, HKEY key, const TChar* name, TText& text, DWORD& type)
{
    DWORD size = 0;
    // A first call with no buffer yields the byte size and the type, so a value that is not text
    // is refused before it is read.
    LONG result = query(key, name, nullptr, &type, nullptr, &size);
    if (result != ERROR_SUCCESS)
        return result;
    if (!IsText(type))
        return ERROR_INVALID_DATA;
    // Bytes become characters, e.g. 12 bytes of wide text give 6 characters.
    text.resize(size / sizeof(TChar));
    // Offers one character more than the text holds: the null slot both text types keep after
    // their characters.
    size = static_cast<DWORD>((text.size() + 1) * sizeof(TChar));
    result = query(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    if (result != ERROR_SUCCESS)
        return result;
    // A stored text need not end in a null, nor stop at its first one.
    const std::basic_string_view<TChar> stored(text.data(), size / sizeof(TChar));
    // e.g. stored "ab\0c\0" (5 characters): find gives 2 and the text becomes "ab"; with no null,
    // find gives npos and min keeps all 5.
    text.resize(std::min(stored.size(), stored.find(TChar())));
    return ERROR_SUCCESS;
}

// A value's name and data by `enumValue` (RegEnumValueA or ...W) into a
// name of its character type.
template <class TName, class TEnum>
LONG EnumValue(TEnum enumValue, HKEY key, DWORD index, TName& name, DWORD& type, std::vector<uint8_t>& data)
{
    name.resize(256);
    return WithGrowingData(data, [&](DWORD& size) {
        // nameSize is in characters and is reset on every round, as the call overwrites it.
        DWORD nameSize = static_cast<DWORD>(name.size());
        const LONG result = enumValue(key, index, name.data(), &nameSize, nullptr, &type, data.data(), &size);
        // Which of the two was short is not told: both grow.
        if (result == ERROR_MORE_DATA)
            name.resize(2 * name.size());
        // The reported count leaves out the null, so the name holds only its characters.
        if (result == ERROR_SUCCESS)
            name.resize(nameSize);
        return result;
    });
}

// A subkey's name by `enumKey` (RegEnumKeyExA or ...W).
template <class TName, class TEnum>
LONG EnumKey(TEnum enumKey, HKEY key, DWORD index, TName& name)
{
    name.resize(256);
    for (;;) {
        DWORD nameSize = static_cast<DWORD>(name.size());
        // Neither the class nor the write time is asked for.
        const LONG result = enumKey(key, index, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_MORE_DATA) {
            if (result == ERROR_SUCCESS)
                name.resize(nameSize);
            return result;
        }
        // The room doubles on each retry: 256, 512, 1024 characters.
        name.resize(2 * name.size());
    }
}

} // namespace

LONG RegCreateKey936(HKEY root, const std::string& subKey, REGSAM access, HKEY& key, DWORD* disposition)
{
    if (UseWideApi()) {
        // The converted name lives until RegCreateKeyExW returns; no class is given, and the key
        // is created non-volatile.
        return RegCreateKeyExW(root, WideFrom936(subKey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                               &key, disposition);
    }
    return RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key,
                           disposition);
}

LONG RegOpenKey936(HKEY root, const std::string& subKey, REGSAM access, HKEY& key, DWORD options)
{
    if (UseWideApi())
        return RegOpenKeyExW(root, WideFrom936(subKey).c_str(), options, access, &key);
    return RegOpenKeyExA(root, subKey.c_str(), options, access, &key);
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
    // The size counts the null after the text, so the stored value ends in one on both paths.
    return RegSetValue936(key, name, type, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

LONG RegQueryString936(HKEY key, const std::string& name, std::string& value, DWORD* type)
{
    DWORD found = REG_NONE;
    LONG result = ERROR_SUCCESS;
    if (UseWideApi()) {
        TWideText wide;
        result = QueryText(RegQueryValueExW, key, WideFrom936(name).c_str(), wide, found);
        // `exact` starts true, so a failed read keeps its own error; only a text that To936
        // changed gives ERROR_NO_UNICODE_TRANSLATION.
        bool exact = true;
        if (result == ERROR_SUCCESS)
            value = To936(wide, &exact);
        if (!exact)
            result = ERROR_NO_UNICODE_TRANSLATION;
    } else {
        result = QueryText(RegQueryValueExA, key, name.c_str(), value, found);
    }
    // The type is passed back even on failure, so a caller can see which type ERROR_INVALID_DATA
    // refused.
    if (type)
        *type = found;
    return result;
}

LONG RegSetValue936(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size)
{
    if (!UseWideApi())
        return RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    const TWideText wideName = WideFrom936(name);
    // Data that is not text goes to the wide function unchanged.
    if (!HoldsText(type))
        return RegSetValueExW(key, wideName.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    // The `size` bytes include the null that RegSetString936 counts, so the wide text carries that
    // null into the stored value.
    const TWideText wide = WideFrom936(std::string_view(static_cast<const char*>(data), size));
    return RegSetValueExW(key, wideName.c_str(), 0, type, reinterpret_cast<const BYTE*>(wide.c_str()),
                          static_cast<DWORD>(wide.size() * sizeof(wchar_t)));
}

LONG RegQueryValue936(HKEY key, const std::string& name, DWORD& type, std::vector<uint8_t>& data)
{
    // Starts with 256 zero bytes, so most values fit on the first call; the vector's size is the
    // room offered.
    data.assign(256, 0);
    if (!UseWideApi()) {
        return WithGrowingData(
            data, [&](DWORD& size) { return RegQueryValueExA(key, name.c_str(), nullptr, &type, data.data(), &size); });
    }
    const TWideText wideName = WideFrom936(name);
    const LONG result = WithGrowingData(
        data, [&](DWORD& size) { return RegQueryValueExW(key, wideName.c_str(), nullptr, &type, data.data(), &size); });
    // Converted only on success, when `data` holds exactly the value's bytes.
    if (result == ERROR_SUCCESS)
        DataTo936(type, data);
    return result;
}

LONG RegEnumValue936(HKEY key, DWORD index, std::string& name, DWORD& type, std::vector<uint8_t>& data)
{
    data.assign(256, 0);
    if (!UseWideApi())
        return EnumValue(RegEnumValueA, key, index, name, type, data);
    TWideText wideName;
    const LONG result = EnumValue(RegEnumValueW, key, index, wideName, type, data);
    if (result == ERROR_SUCCESS) {
        // The name is converted with To936 alone: characters code page 936 cannot hold come back
        // as '?'.
        name = To936(wideName);
        DataTo936(type, data);
    }
    return result;
}

LONG RegEnumKey936(HKEY key, DWORD index, std::string& name)
{
    if (!UseWideApi())
        return EnumKey(RegEnumKeyExA, key, index, name);
    TWideText wideName;
    const LONG result = EnumKey(RegEnumKeyExW, key, index, wideName);
    if (result == ERROR_SUCCESS)
        name = To936(wideName);
    return result;
}
