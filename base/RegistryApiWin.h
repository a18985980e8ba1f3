// Registry keys and values named and holding code page 936 texts, through
// the wide or the ANSI functions as UseWideApi() decides. Each returns the
// system's error code (ERROR_SUCCESS when done).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

LONG RegCreateKey936(HKEY root, const std::string& subKey, REGSAM access, HKEY& key, DWORD* disposition = nullptr);
LONG RegOpenKey936(HKEY root, const std::string& subKey, REGSAM access, HKEY& key, DWORD options = 0);
// The key must have no subkeys.
LONG RegDeleteKey936(HKEY root, const std::string& subKey);
LONG RegDeleteValue936(HKEY key, const std::string& name);
// A text value, REG_SZ or REG_EXPAND_SZ.
LONG RegSetString936(HKEY key, const std::string& name, const std::string& value, DWORD type = REG_SZ);
// A text value and its type; ERROR_NO_UNICODE_TRANSLATION when code page
// 936 cannot hold it, ERROR_INVALID_DATA when it is no text.
LONG RegQueryString936(HKEY key, const std::string& name, std::string& value, DWORD* type = nullptr);

// Values of any type with their data as the ANSI functions give and take
// it: the data of a text type (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) in code
// page 936, nulls included, so that what is read can be written back as it
// was. Each returns the system's error code.
LONG RegSetValue936(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size);
LONG RegQueryValue936(HKEY key, const std::string& name, DWORD& type, std::vector<uint8_t>& data);
// The value at `index`, for a walk over a key's values until
// ERROR_NO_MORE_ITEMS.
LONG RegEnumValue936(HKEY key, DWORD index, std::string& name, DWORD& type, std::vector<uint8_t>& data);
// The subkey at `index`, for a walk until ERROR_NO_MORE_ITEMS.
LONG RegEnumKey936(HKEY key, DWORD index, std::string& name);
