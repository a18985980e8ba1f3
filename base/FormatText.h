// printf-like formatting of message texts with %s and %d placeholders, as the
// programs build their questions and errors ("现在正要安装 %s，是否继续?").
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

// One argument of a message text: a byte string for %s or a number for %d.
class TFormatArg {
public:
    TFormatArg(const char* text) : Value(std::string(text)) {}
    TFormatArg(std::string text) : Value(std::move(text)) {}
    TFormatArg(int number) : Value(std::int64_t{number}) {}
    TFormatArg(unsigned number) : Value(std::int64_t{number}) {}
    TFormatArg(long number) : Value(std::int64_t{number}) {}
    TFormatArg(unsigned long number) : Value(static_cast<std::int64_t>(number)) {}
    TFormatArg(long long number) : Value(static_cast<std::int64_t>(number)) {}

    const std::variant<std::string, std::int64_t>& value() const { return Value; }

private:
    std::variant<std::string, std::int64_t> Value;
};

// Replaces each %s and %d of `format` by the next argument and %% by one
// percent sign. A placeholder without an argument, an argument of the wrong
// kind, an unused argument or any other placeholder raises
// EError: the format texts are our own, so that is a bug.
std::string FormatText(const std::string& format, std::initializer_list<TFormatArg> args);

// "0x" and the value in eight upper-case hexadecimal digits, as printf's
// "0x%08X" writes it: without printf, whose run-time code is large.
std::string HexValueText(std::uint32_t value);

// The number with at least `digits` digits, zeros in front, as printf's
// "%.3d" writes it for three.
std::string ZeroPaddedText(int number, int digits);
