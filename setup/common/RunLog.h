// The lines of a setup program's log: UTF-8 text, one line per event, each
// beginning with its local time. The programs' texts are in code page 936;
// the writer turns them into wide characters with the system's conversion of
// that code page, and this file from there into UTF-8: the systems the setup
// programs start on (NT 3.51, the first Windows 95) cannot convert to UTF-8
// themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TLogTime {
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::uint16_t Second = 0;
    std::uint16_t Milliseconds = 0;
};

// UTF-16 (or, where wchar_t is wider, UTF-32) as UTF-8. A surrogate without
// its partner, or a value beyond the last code point, becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

// For a system that cannot convert code page 936: the ASCII characters as
// they are, every two-byte character (and a stray byte above ASCII) as
// U+FFFD.
std::string Utf8FromAsciiOf936(std::string_view text);

// "YYYY-MM-DD hh:mm:ss.mmm <text>\r\n" with `utf8Text` on one line: each line
// break in it (CR, LF or CR LF, as in a system error's text) becomes a blank.
std::string RunLogLine(const TLogTime& time, std::string_view utf8Text);

// The lines every run's log begins with: its command line and its system.
inline constexpr const char* RunLogCommandLineFormat = "命令行: %s";
// The family, major.minor.build, and the service pack's text.
inline constexpr const char* RunLogSystemFormat = "系统: Windows %s %d.%d.%d %s";
inline constexpr const char* RunLogSystemNT = "NT";
inline constexpr const char* RunLogSystem95 = "95/98/Me";

// What a new log file begins with, so that an editor reads it as UTF-8.
inline constexpr std::string_view RunLogByteOrderMark = "\xEF\xBB\xBF";

// The log's file name when the command line names none: the product's name
// and what the run does ("Lexigage 安装.log"), with every character a file
// name cannot hold replaced by "_". In code page 936, as the texts are.
std::string DefaultRunLogName(std::string_view product, std::string_view run);
