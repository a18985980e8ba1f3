#include "LoaderCommandLine.h"

namespace {

constexpr char Quote = '"';
// The longest parameter, and the longest quoted part of one, that the setup
// programs take; what lies beyond starts the next parameter or is dropped.
constexpr size_t MaxParamLength = 4096;
constexpr size_t MaxQuotedLength = 32767;

bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Before a parameter: blanks, control characters and pairs of quotes.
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

// One parameter, of which only the first `room` bytes are kept in `kept`;
// `length` is its whole length.
struct TParam {
    static constexpr size_t Room = 16;
    char Kept[Room];
    size_t Length = 0;

    void Add(char c)
    {
        if (Length < Room)
            Kept[Length] = c;
        ++Length;
    }
};

// The quoted section behind an opening quote; returns what follows its
// closing quote (or the end of the text).
const char* ReadQuotedSection(const char* at, TParam& param)
{
    size_t room = MaxQuotedLength - (param.Length < MaxQuotedLength ? param.Length : MaxQuotedLength);
    for (; *at != 0 && *at != Quote; ++at) {
        if (room > 0) {
            param.Add(*at);
            --room;
        }
    }
    return *at == Quote ? at + 1 : at;
}

const char* NextParam(const char* at, TParam& param)
{
    at = SkipToParam(at);
    param.Length = 0;
    while (*at != 0 && !IsBlankOrControl(*at) && param.Length < MaxParamLength) {
        if (*at == Quote) {
            at = ReadQuotedSection(at + 1, param);
        } else {
            param.Add(*at);
            ++at;
        }
    }
    return at;
}

bool IsSwitch(const TParam& param, const char* name)
{
    const size_t nameLength = TextLength(name);
    if (param.Length != nameLength + 1 || param.Length > TParam::Room || param.Kept[0] != '/')
        return false;
    for (size_t i = 0; i < nameLength; ++i) {
        if (AsciiUpper(param.Kept[i + 1]) != AsciiUpper(name[i]))
            return false;
    }
    return true;
}

} // namespace

const char* CommandTailOf(const char* commandLine)
{
    bool inQuotes = false;
    const char* at = commandLine;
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

bool HasSwitchIn(const char* tail, const char* name)
{
    TParam param;
    for (const char* at = NextParam(tail, param); param.Length != 0; at = NextParam(at, param)) {
        if (IsSwitch(param, name))
            return true;
    }
    return false;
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

void AppendEngineCommand(TBareString& out, const char* engine, const char* loaderPath, const TLoaderTable& table,
                         const char* tail)
{
    AppendQuotedIfSpaced(out, engine);
    out.Append(" /SL ");
    AppendQuotedIfSpaced(out, loaderPath);
    out.Append(' ');
    out.AppendDecimal(table.DataOffset);
    out.Append(' ');
    out.AppendDecimal(table.FileDataOffset);
    out.Append(' ');
    out.Append(tail);
}
