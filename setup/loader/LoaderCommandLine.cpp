/*
 * Finds switches among the command-line parameters split by NextCommandParam, and builds the
 * engine's command line. Each search walks the whole tail and stops at the first matching
 * parameter.
 */
#include "LoaderCommandLine.h"

namespace {

// Only a–z change, so the bytes of double-byte text are never altered.
char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSwitchLed(const TBareString& param, const char* name, bool dashToo)
{
    const char* text = param.Text();
    // The length must be exactly the name plus its lead sign, so "/QUIETX" does not match "QUIET";
    // an incomplete parameter never matches.
    if (!param.Complete() || param.Length() != TextLength(name) + 1)
        return false;
    if (text[0] != '/' && !(dashToo && text[0] == '-'))
        return false;
    for (size_t i = 0; name[i] != 0; ++i) {
        if (AsciiUpper(text[i + 1]) != AsciiUpper(name[i]))
            return false;
    }
    return true;
}

bool HasAnyOf(const char* tail, const char* const* names, bool dashToo)
{
    TBareString param;
    for (const char* at = tail; NextCommandParam(&at, param);) {
        // names ends with a null pointer.
        for (const char* const* name = names; *name; ++name) {
            if (IsSwitchLed(param, *name, dashToo))
                return true;
        }
    }
    return false;
}

} // namespace

bool HasSwitchIn(const char* tail, const char* name)
{
    // Only "/" leads here; the unattended checks below also accept "-".
    const char* const names[] = {name, nullptr};
    return HasAnyOf(tail, names, false);
}

bool AsksNothing(const char* tail)
{
    const char* const names[] = {"QUIET", "PASSIVE", "?", "HELP", nullptr};
    return HasAnyOf(tail, names, true);
}

bool ShowsNoBox(const char* tail)
{
    const char* const names[] = {"QUIET", nullptr};
    return HasAnyOf(tail, names, true);
}

void AppendEngineCommand(TBareString& out, const char* engine, const char* loaderPath, const TLoaderTable& table,
                         const char* tail)
{
    // Order: engine, "/SL", loader path, the two offsets in decimal, then the untouched tail.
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
