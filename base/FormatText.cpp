/*
 * Builds message texts by walking the format byte by byte. Plain bytes are copied, and each
 * placeholder is replaced by the next argument in order. Any mismatch raises an EError that names
 * the fault and quotes the format. The hexadecimal and zero-padded helpers write their digits by
 * hand.
 */
#include "FormatText.h"

#include "Error.h"

namespace {

[[noreturn]] void BadFormat(const std::string& format, const char* why)
{
    throw EError("FormatText: " + std::string(why) + " in \"" + format + "\"");
}

} // namespace

std::string FormatText(const std::string& format, std::initializer_list<TFormatArg> args)
{
    std::string text;
    auto arg = args.begin();
    // Example: "%s: %d%%" with {"a", 5} copies "a", ": ", then "5" and one '%', giving "a: 5%"
    // with every argument used.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            text += format[i];
            continue;
        }
        // A '%' as the last byte has no kind after it.
        if (++i == format.size())
            BadFormat(format, "lone %");
        char kind = format[i];
        if (kind == '%') {
            text += '%';
            continue;
        }
        if (kind != 's' && kind != 'd')
            BadFormat(format, "unknown placeholder");
        if (arg == args.end())
            BadFormat(format, "too few arguments");
        const auto& value = arg->value();
        if (kind == 's' && std::holds_alternative<std::string>(value))
            text += std::get<std::string>(value);
        else if (kind == 'd' && std::holds_alternative<std::int64_t>(value))
            text += std::to_string(std::get<std::int64_t>(value));
        else
            BadFormat(format, "argument of the wrong kind");
        ++arg;
    }
    // Arguments left over after the format ends are also an error.
    if (arg != args.end())
        BadFormat(format, "too many arguments");
    return text;
}

std::string HexValueText(std::uint32_t value)
{
    std::string text = "0x00000000";
    // Digits are written from the right over the preset zeros. For 0x1A, 'A' goes to index 9 and
    // '1' to index 8, giving "0x0000001A". A value of 0 leaves the text as preset.
    for (std::size_t i = text.size(); value != 0; value >>= 4)
        text[--i] = "0123456789ABCDEF"[value & 0xF];
    return text;
}

std::string ZeroPaddedText(int number, int digits)
{
    // The number is widened before negating so that INT_MIN does not overflow. For example, (-7,
    // 3) pads "7" to "007" and gives "-007".
    std::string magnitude = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    if (magnitude.size() < static_cast<std::size_t>(digits))
        magnitude.insert(0, static_cast<std::size_t>(digits) - magnitude.size(), '0');
    return number < 0 ? "-" + magnitude : magnitude;
}
