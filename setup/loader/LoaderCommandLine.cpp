#include "LoaderCommandLine.h"

namespace {

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsSwitch(const TBareString& param, const char* name)
{
    const char* text = param.Text();
    if (!param.Complete() || param.Length() != TextLength(name) + 1 || text[0] != '/')
        return false;
    for (size_t i = 0; name[i] != 0; ++i) {
        if (AsciiUpper(text[i + 1]) != AsciiUpper(name[i]))
            return false;
    }
    return true;
}

} // namespace

bool HasSwitchIn(const char* tail, const char* name)
{
    TBareString param;
    for (const char* at = tail; NextCommandParam(&at, param);) {
        if (IsSwitch(param, name))
            return true;
    }
    return false;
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
