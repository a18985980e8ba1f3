/*
 * Splits the engine's command line into the loader's arguments, /DIR= and /GROUP=, and passes
 * everything after the loader's part to the unattended switch parser.
 */
#include "StartupSwitches.h"

#include <algorithm>
#include <limits>

#include "CmnFunc2.h"
#include "Error.h"
#include "FormatText.h"
#include "MbcsText.h"
#include "Msgs.h"
#include "PathParts.h"

namespace {

// These are kept in upper case, since only the parameter side is upper-cased before comparing.
const char* const LoaderSwitch = "/SL";
const char* const DirSwitch = "/DIR=";
const char* const GroupSwitch = "/GROUP=";
// The loader's switch, which it passes on with the rest.
const char* const SkipPromptSwitch = "/SP-";

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && AnsiUpperCase(text.substr(0, prefix.size())) == prefix;
}

} // namespace

std::int32_t ParseDecimal(const std::string& text)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    // An empty text or a lone sign has no digits and is refused.
    if (pos == text.size())
        throw EError(FormatText(Msgs::NotAnInteger, {text}));
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9')
            throw EError(FormatText(Msgs::NotAnInteger, {text}));
        value = value * 10 + (text[pos] - '0');
        // The value is built in 64 bits and refused once it passes 2147483648, so long digit
        // strings cannot overflow; that bound lets "-2147483648" through, while "2147483648" fails
        // the check after the sign is applied.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            throw EError(FormatText(Msgs::NotAnInteger, {text}));
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        throw EError(FormatText(Msgs::NotAnInteger, {text}));
    return static_cast<std::int32_t>(value);
}

TStartupSwitches ParseStartupSwitches(const std::vector<std::string>& params)
{
    TStartupSwitches switches;
    std::size_t firstSwitch = 1;
    // params[0] is the engine's own path; with the loader, the loader's file takes its place for
    // SourceDir.
    std::string sourceFile = params.empty() ? std::string() : params[0];
    // Four parameters after the program name: "/SL", path, two offsets.
    if (params.size() >= 5 && params[1] == LoaderSwitch) {
        switches.StartedByLoader = true;
        switches.LoaderFile = params[2];
        sourceFile = params[2];
        switches.DataOffset = ParseDecimal(params[3]);
        switches.FileDataOffset = ParseDecimal(params[4]);
        firstSwitch = 5;
    }
    switches.SourceDir = WithoutBackslashKeepRoot(ExtractFilePath(sourceFile));
    for (std::size_t i = firstSwitch; i < params.size(); ++i) {
        const std::string& param = params[i];
        // substr skips the switch's own length (5 or 7); a later switch of the same kind replaces
        // an earlier one.
        if (StartsWithIgnoringCase(param, DirSwitch))
            switches.InitialDir = param.substr(5);
        else if (StartsWithIgnoringCase(param, GroupSwitch))
            switches.InitialGroup = CutToBytes(param.substr(7), MaxGroupNameBytes);
    }
    // min keeps the start inside an empty list, where a firstSwitch of 1 would point past the end.
    const std::vector<std::string> rest(
        params.begin() + static_cast<std::ptrdiff_t>(std::min(firstSwitch, params.size())), params.end());
    switches.Unattended =
        ParseUnattendedSwitches(rest, TOwnSwitches{{LoaderSwitch, DirSwitch, GroupSwitch, SkipPromptSwitch}});
    return switches;
}
