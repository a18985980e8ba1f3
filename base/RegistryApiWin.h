// Registry keys and values named and holding code page 936 texts, through
// the wide or the ANSI functions as UseWideApi() decides. Each returns the
// system's error code (ERROR_SUCCESS when done).
#pragma once

#include <windows.h>

#include <string>

LONG RegCreateKey936(HKEY root, const std::string& subKey, REGSAM access, HKEY& key);
LONG RegOpenKey936(HKEY root, const std::string& subKey, REGSAM access, HKEY& key);
// The key must have no subkeys.
LONG RegDeleteKey936(HKEY root, const std::string& subKey);
LONG RegDeleteValue936(HKEY key, const std::string& name);
// A text value, REG_SZ or REG_EXPAND_SZ.
LONG RegSetString936(HKEY key, const std::string& name, const std::string& value, DWORD type = REG_SZ);
// A text value and its type; ERROR_NO_UNICODE_TRANSLATION when code page
// 936 cannot hold it, ERROR_INVALID_DATA when it is no text.
LONG RegQueryString936(HKEY key, const std::string& name, std::string& value, DWORD* type = nullptr);
