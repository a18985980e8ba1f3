/*
 * Text helpers that build error-box text, substitute "%s", trim system messages and find a
 * trailing backslash in GBK bytes.
 */
#include "BareText.h"

#include "FullStop.h"

namespace {

bool IsBlankOrControl(char c)
{
    // Space, tab, CR, LF and every other byte up to 0x20.
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

void AppendErrorBoxText(TBareString& shown, const char* text)
{
    const size_t length = TextLength(text);
    shown.Append(text, length);
    if (NeedsFullStop(text, length))
        shown.Append('.');
}

void AppendFormatted(TBareString& out, const char* format, const char* argument)
{
    for (const char* at = format; *at != 0; ++at) {
        // Every "%s" is replaced, not only the first; a lone '%' is copied as it is.
        if (at[0] == '%' && at[1] == 's') {
            out.Append(argument);
            ++at;
        } else {
            out.Append(*at);
        }
    }
}

void AppendTrimmedSystemMessage(TBareString& out, const char* message, uint32_t length)
{
    // "Access is denied.\r\n" becomes "Access is denied".
    while (length > 0 && (IsBlankOrControl(message[length - 1]) || message[length - 1] == '.'))
        --length;
    out.Append(message, length);
}

void AppendSystemErrorText(TBareString& out, const char* text, uint32_t code, const char* message)
{
    out.Append(text);
    out.Append(".\r\n\r\nError ");
    out.AppendDecimal(code);
    out.Append(": ");
    out.Append(message);
}

bool EndsWithBackslash(const char* text, size_t length)
{
    size_t lastStart = 0;
    for (size_t at = 0; at < length;) {
        lastStart = at;
        const unsigned char c = static_cast<unsigned char>(text[at]);
        // A lead byte from 0x81 to 0xFE takes the next byte with it. In a pair that ends in 0x5C,
        // lastStart stays on the lead byte, so the result is false.
        at += c >= 0x81 && c <= 0xFE && at + 1 < length ? 2 : 1;
    }
    return length > 0 && lastStart == length - 1 && text[length - 1] == '\\';
}
