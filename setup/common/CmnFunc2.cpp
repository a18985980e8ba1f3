/*
 * Implements the shared path, quoting and command-line rules on byte strings. The
 * trailing-backslash tests go through EndsWithBackslash. HasParentDirPart steps over two-byte GBK
 * characters, so a trail byte equal to a backslash is not taken as a separator. Parsing drops the
 * program name with CommandTailOf, then calls NextCommandParam with one shared position;
 * CommandParamCountOf and CommandParamOf each rescan from the start. The replacement and aside
 * names both come from one extension-marking helper.
 */
#include "CmnFunc2.h"

#include <algorithm>

#include "FullStop.h"
#include "GbkText.h"
#include "TrimBlanks.h"

namespace {

constexpr char Quote = '"';

// Before a parameter: blanks, control characters and pairs of quotes.
std::size_t SkipToParam(const std::string& text, std::size_t pos)
{
    // A pair of quotes is an empty quoted section and is skipped, so in `"" x` the parameter
    // starts at x. A lone quote stops the skip and opens a section.
    for (;;) {
        if (pos < text.size() && IsBlankOrControl(text[pos]))
            ++pos;
        else if (pos + 1 < text.size() && text[pos] == Quote && text[pos + 1] == Quote)
            pos += 2;
        else
            return pos;
    }
}

// Appends the quoted section that starts behind an opening quote at `pos`
// and returns the position behind its closing quote (or the end of the text).
std::size_t ReadQuotedSection(const std::string& text, std::size_t pos, std::string& param)
{
    std::size_t close = text.find(Quote, pos);
    std::size_t end = close == std::string::npos ? text.size() : close;
    // The min keeps the subtraction from going below zero.
    std::size_t room = MaxQuotedParamLength - std::min(param.size(), MaxQuotedParamLength);
    param.append(text, pos, std::min(end - pos, room));
    // An unclosed quote reads to the end of the text.
    return close == std::string::npos ? end : close + 1;
}

// The byte before a trailing backslash is a whole character of its own: a
// trail byte would have taken the backslash with it.
bool EndsWithColonBackslash(const std::string& path)
{
    return path.size() >= 2 && EndsWithBackslash(path) && path[path.size() - 2] == ':';
}

} // namespace

std::string WithFullStop(const std::string& text)
{
    if (NeedsFullStop(text.data(), text.size()))
        return text + '.';
    return text;
}

std::string WithBackslash(const std::string& path)
{
    // Empty stays empty, so no root backslash is made from nothing.
    if (!path.empty() && !EndsWithBackslash(path))
        return path + '\\';
    return path;
}

std::string WithoutBackslash(const std::string& path)
{
    if (EndsWithBackslash(path))
        return path.substr(0, path.size() - 1);
    return path;
}

std::string WithoutBackslashKeepRoot(const std::string& path)
{
    // The size check keeps a lone backslash, and the colon check keeps a root. "C:\dir\" becomes
    // "C:\dir"; "C:\" stays as it is.
    if (path.size() >= 2 && EndsWithBackslash(path) && !EndsWithColonBackslash(path))
        return path.substr(0, path.size() - 1);
    return path;
}

bool IsFullPath(const std::string& path)
{
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (path.size() >= 3 && isLetter(path[0]) && path[1] == ':' && path[2] == '\\')
        return true;
    // Exactly two leading backslashes: "\\server\share" is full, "\\\x" is not.
    return path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
}

bool HasParentDirPart(const std::string& path)
{
    std::size_t dots = 0;
    bool onlyDotsAndBlanks = true;
    for (std::size_t pos = 0; pos <= path.size(); ++pos) {
        // A backslash is assumed past the end, so the last part is tested like any other. "a\.."
        // gives true.
        const char c = pos < path.size() ? path[pos] : '\\';
        if (c == '\\' || c == '/') {
            if (onlyDotsAndBlanks && dots >= 2)
                return true;
            dots = 0;
            onlyDotsAndBlanks = true;
            continue;
        }
        // A lead byte counts only when a byte follows it; a lead byte at the very end is treated
        // as an ordinary byte.
        if (IsGbkLeadByte(static_cast<unsigned char>(c)) && pos + 1 < path.size()) {
            // A two-byte character, whose second byte may be a backslash.
            ++pos;
            onlyDotsAndBlanks = false;
            continue;
        }
        dots += c == '.';
        // In "..x" the x clears the flag, so it is no match; ". ." and "..." are matches.
        onlyDotsAndBlanks = onlyDotsAndBlanks && (c == '.' || c == ' ');
    }
    return false;
}

std::string PathForAttributes(const std::string& path)
{
    if (EndsWithColonBackslash(path))
        return path;
    return WithoutBackslash(path);
}

std::string QuoteIfSpaced(const std::string& text)
{
    // Empty after trimming returns early at the next test, so front() and back() never see an
    // empty string.
    std::string trimmed = TrimBlanks(text);
    if (trimmed.find(' ') == std::string::npos)
        return trimmed;
    if (trimmed.front() == Quote && trimmed.back() == Quote)
        return trimmed;
    return Quote + trimmed + Quote;
}

void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty())
        return;
    std::size_t pos = text.find(find);
    while (pos != std::string::npos) {
        text.replace(pos, find.size(), replacement);
        // The search resumes behind the inserted text. Replacing "a" with "aa" in "aa" gives
        // "aaaa" and stops.
        pos = text.find(find, pos + replacement.size());
    }
}

std::string CommandTailOf(const std::string& commandLine)
{
    bool inQuotes = false;
    std::size_t pos = 0;
    // The program name ends at the first space outside quotes. For "\"C:\My Apps\x.exe\" /a" the
    // tail is "/a".
    for (; pos < commandLine.size(); ++pos) {
        if (commandLine[pos] == Quote)
            inQuotes = !inQuotes;
        else if (commandLine[pos] == ' ' && !inQuotes)
            break;
    }
    while (pos < commandLine.size() && commandLine[pos] == ' ')
        ++pos;
    return commandLine.substr(pos);
}

std::string NextCommandParam(const std::string& text, std::size_t& pos)
{
    // Clamping lets a caller pass any position, even one past the end.
    pos = SkipToParam(text, std::min(pos, text.size()));
    std::string param;
    // The length is checked before each piece, so an unquoted run stops at 4096 characters, while
    // a quoted section can carry the parameter on up to MaxQuotedParamLength.
    while (pos < text.size() && !IsBlankOrControl(text[pos]) && param.size() < MaxCommandParamLength) {
        if (text[pos] == Quote) {
            // Quotes are dropped and may sit inside a word: a"b c"d gives "ab cd".
            pos = ReadQuotedSection(text, pos + 1, param);
        } else {
            param += text[pos];
            ++pos;
        }
    }
    return param;
}

int CommandParamCountOf(const std::string& tail)
{
    int count = 0;
    std::size_t pos = 0;
    // The first empty result ends the count; SkipToParam has already stepped over empty "" pairs.
    while (!NextCommandParam(tail, pos).empty())
        ++count;
    return count;
}

std::string CommandParamOf(const std::string& tail, int index)
{
    std::size_t pos = 0;
    std::string param;
    // An index of 0 or below gives an empty result, and so does running out of parameters early.
    for (int i = 0; i < index; ++i) {
        param = NextCommandParam(tail, pos);
        if (param.empty())
            break;
    }
    return param;
}

std::string CallWithGrowingBuffer(std::size_t startSize,
                                  const std::function<std::size_t(char* buffer, std::size_t size)>& call)
{
    std::string buffer(startSize, '\0');
    for (;;) {
        std::size_t result = call(buffer.data(), buffer.size());
        if (result == 0)
            return {};
        // For example, with a start of 260, a result of 300 grows the buffer to 300 and calls
        // again; a result of 299 then trims it to 299 characters.
        if (result < buffer.size()) {
            buffer.resize(result);
            return buffer;
        }
        // Always grow, so that an answer that claims exactly the current size
        // cannot keep us calling forever.
        buffer.resize(std::max(result, buffer.size() + 1));
    }
}

namespace {

// `path` with the first characters of its extension made `marker`, the
// extension lengthened where it is shorter, or `marker` added as one.
std::string WithExtensionMarked(const std::string& path, const std::string& marker)
{
    // Only the last separator counts, so a dot in a folder name is no extension: "C:\a.b\f" gives
    // "C:\a.b\f.~".
    const std::size_t separator = path.find_last_of("\\/:");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return path + "." + marker;
    std::string name = path.substr(0, dot + 1) + marker;
    // The marker covers the first characters of the extension. For "x.a" with "~~", nothing
    // remains behind it, so the result is "x.~~".
    if (path.size() > dot + 1 + marker.size())
        name += path.substr(dot + 1 + marker.size());
    return name;
}

} // namespace

std::string ReplacementFileName(const std::string& path)
{
    return WithExtensionMarked(path, "~");
}

std::string AsideFileName(const std::string& path)
{
    return WithExtensionMarked(path, "~~");
}
