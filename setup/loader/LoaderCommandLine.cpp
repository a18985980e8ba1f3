#include "LoaderCommandLine.h"

#include "CmnFunc2.h"
#include "FormatText.h"

#include <algorithm>

namespace {

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameTextAscii(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

} // namespace

bool HasSwitchIn(const std::string& tail, const std::string& name)
{
    const std::string wanted = "/" + name;
    const int count = CommandParamCountOf(tail);
    for (int i = 1; i <= count; ++i) {
        if (SameTextAscii(CommandParamOf(tail, i), wanted))
            return true;
    }
    return false;
}

std::string EngineParameters(const std::string& loaderPath, const TLoaderOffsetTable& table, const std::string& tail)
{
    return FormatText("/SL %s %d %d %s", {QuoteIfSpaced(loaderPath), table.DataOffset, table.FileDataOffset, tail});
}

std::string CommandText(const std::string& program, const std::string& parameters)
{
    return QuoteIfSpaced(program) + " " + parameters;
}
