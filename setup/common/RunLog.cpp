/*
 * Formats the setup log's text without calling the system. It converts wide or code page 936 text
 * to UTF-8 by hand, builds one timestamped line for each event, and derives the default log file
 * name. The Windows writer calls these functions for every line it writes.
 */
#include "RunLog.h"

#include "GbkText.h"

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Callers never pass values above 0x10FFFF. U+4E2D gives 0xE4, 0xB8, 0xAD: the top four bits, then
// two groups of six.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Only the last two digits are written: 1234 gives "34" and 7 gives "07".
void AppendTwoDigits(std::string& out, unsigned value)
{
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

void AppendTime(std::string& out, const TLogTime& t)
{
    // The year is written as its hundreds and then its last two digits: 1234 gives "12" and "34".
    AppendTwoDigits(out, t.Year / 100);
    AppendTwoDigits(out, t.Year);
    out += '-';
    AppendTwoDigits(out, t.Month);
    out += '-';
    AppendTwoDigits(out, t.Day);
    out += ' ';
    AppendTwoDigits(out, t.Hour);
    out += ':';
    AppendTwoDigits(out, t.Minute);
    out += ':';
    AppendTwoDigits(out, t.Second);
    out += '.';
    // The hundreds digit followed by the last two: 5 ms gives "005" and 123 ms gives "123".
    out += static_cast<char>('0' + t.Milliseconds / 100 % 10);
    AppendTwoDigits(out, t.Milliseconds);
}

bool IsForbiddenInFileName(unsigned char c)
{
    // Control characters and the nine characters that Windows file names cannot contain.
    return c < 0x20 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string Utf8FromWide(std::wstring_view text)
{
    std::string out;
    // The output has at least one byte for each character, so the reserve never overshoots.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Both units are
            // used up, which is why i moves past the low one.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > 0x10FFFF)
            c = Replacement;
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8FromAsciiOf936(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // A lead byte takes the byte after it, whatever that byte is, so the pair gives a single
        // U+FFFD. A lead byte at the very end gives its own U+FFFD.
        if (IsGbkLeadByte(c) && i + 1 < text.size())
            ++i;
        AppendUtf8(out, Replacement);
    }
    return out;
}

std::string RunLogLine(const TLogTime& time, std::string_view utf8Text)
{
    std::string line;
    // The timestamp takes 23 bytes, then one blank and CR LF: 26 bytes besides the text.
    line.reserve(utf8Text.size() + 26);
    AppendTime(line, time);
    line += ' ';
    for (std::size_t i = 0; i < utf8Text.size(); ++i) {
        const char c = utf8Text[i];
        // For a CR LF pair the CR is dropped and the LF becomes the blank, so "a\r\nb" gives "a b"
        // and not "a  b".
        if (c == '\r' && i + 1 < utf8Text.size() && utf8Text[i + 1] == '\n')
            continue;
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    line += "\r\n";
    return line;
}

std::string DefaultRunLogName(std::string_view product, std::string_view run)
{
    std::string name;
    for (std::size_t i = 0; i < product.size(); ++i) {
        const auto c = static_cast<unsigned char>(product[i]);
        // A two-byte character is copied whole. Its trail byte may lie in the ASCII range and
        // equal a reserved character, so it must not be checked alone.
        if (IsGbkLeadByte(c) && i + 1 < product.size()) {
            name += product.substr(i, 2);
            ++i;
        } else
            name += IsForbiddenInFileName(c) ? '_' : static_cast<char>(c);
    }
    name += ' ';
    name += run;
    name += ".log";
    return name;
}
