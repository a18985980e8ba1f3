/*
 * Splits a command line into parameters held in TBareString without any run-time library. A caller
 * takes CommandTailOf once, then calls NextCommandParam with the same pointer until it returns
 * false. AppendQuotedIfSpaced builds a parameter back into a command line.
 */
#include "BareCommandLine.h"

namespace {

constexpr char Quote = '"';
// The longest parameter, and the longest quoted part of one, that the setup
// programs take; what lies beyond starts the next parameter or is dropped.
constexpr size_t MaxParamLength = 4096;
constexpr size_t MaxQuotedLength = 32767;

bool IsBlankOrControl(char c)
{
    // The byte is compared as unsigned, so bytes of 0x80 and above are never taken as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

const char* SkipToParam(const char* at)
{
    for (;;) {
        if (*at != 0 && IsBlankOrControl(*at))
            ++at;
        else if (at[0] == Quote && at[1] == Quote)
            at += 2;
        else
            return at;
    }
}

// The quoted section behind an opening quote; returns what follows its
// closing quote (or the end of the text).
const char* ReadQuotedSection(const char* at, TBareString& param)
{
    const char* first = at;
    while (*at != 0 && *at != Quote)
        ++at;
    // This is the room left under MaxQuotedLength after what the parameter already holds: with 10
    // bytes held, 32757 more are taken. The rest of the quoted text is skipped, not carried into
    // the next parameter.
    const size_t room = MaxQuotedLength - (param.Length() < MaxQuotedLength ? param.Length() : MaxQuotedLength);
    const size_t length = static_cast<size_t>(at - first);
    param.Append(first, length < room ? length : room);
    return *at == Quote ? at + 1 : at;
}

} // namespace

const char* CommandTailOf(const char* commandLine)
{
    bool inQuotes = false;
    const char* at = commandLine;
    // Only a space outside quotes ends the program name, so "C:\Program Files\a.exe" /quiet gives
    // /quiet.
    for (; *at != 0; ++at) {
        if (*at == Quote)
            inQuotes = !inQuotes;
        else if (*at == ' ' && !inQuotes)
            break;
    }
    while (*at == ' ')
        ++at;
    return at;
}

bool NextCommandParam(const char** at, TBareString& param)
{
    const char* next = SkipToParam(*at);
    param.Clear();
    // The length limit is checked only between pieces, so a single quoted section can take a
    // parameter past MaxParamLength. For example, a"b c"d gives ab cd.
    while (*next != 0 && !IsBlankOrControl(*next) && param.Length() < MaxParamLength) {
        if (*next == Quote) {
            next = ReadQuotedSection(next + 1, param);
        } else {
            param.Append(*next);
            ++next;
        }
        if (!param.Complete())
            break;
    }
    *at = next;
    return param.Length() != 0;
}

void AppendQuotedIfSpaced(TBareString& out, const char* text)
{
    const char* first = text;
    while (*first != 0 && IsBlankOrControl(*first))
        ++first;
    const char* end = first + TextLength(first);
    while (end > first && IsBlankOrControl(end[-1]))
        --end;
    bool spaced = false;
    for (const char* at = first; at < end; ++at)
        spaced = spaced || *at == ' ';
    const bool quoted = end - first >= 1 && first[0] == Quote && end[-1] == Quote;
    const bool addQuotes = spaced && !quoted;
    if (addQuotes)
        out.Append(Quote);
    out.Append(first, static_cast<size_t>(end - first));
    if (addQuotes)
        out.Append(Quote);
}
