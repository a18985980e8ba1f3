// Conversions between the ANSI code page (GBK under the test locale), UTF-16
// and UTF-8, and system error texts.
#pragma once

#include <windows.h>

#include <string>

namespace uidriver {

std::wstring AnsiToWide(const std::string& ansi);
std::string AnsiToUtf8(const std::string& ansi);
std::string WideToUtf8(const std::wstring& wide);
// Throws UiError for bytes that are not UTF-8.
std::string Utf8ToAnsi(const std::string& utf8);
// "what: <system text> (code)".
std::string SystemErrorText(const std::string& what, DWORD code = GetLastError());

} // namespace uidriver
