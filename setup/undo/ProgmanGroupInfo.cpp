/*
 * Reads the text Program Manager gives for a group into its items, and finds an item by name. The
 * text is cut at a NUL and split into lines, each line into comma fields. Any line that does not
 * have the expected form rejects the whole text. The matching rule treats Latin letters without
 * regard to case and keeps the two bytes of a GBK character together.
 */
#include "ProgmanGroupInfo.h"

#include "GbkText.h"
#include "UndoRules.h"

namespace {

// An optional sign and at least one digit, nothing else.
std::optional<int64_t> WholeNumber(const std::string& text)
{
    std::size_t pos = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Allowing at most 11 characters keeps the value far inside int64_t, so the loop cannot
    // overflow. A lone sign or an empty text leaves no digits and is rejected.
    if (pos == text.size() || text.size() > 11)
        return std::nullopt;
    int64_t value = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    // The text is known to be non-empty here, because a text with no digits returned above.
    return text[0] == '-' ? -value : value;
}

std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    const std::string whole = text.substr(0, text.find('\0'));
    for (std::size_t start = 0; start < whole.size();) {
        std::size_t end = whole.find('\n', start);
        if (end == std::string::npos)
            end = whole.size();
        std::string line = whole.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        // Stepping past the newline means a final "\n" adds no empty line at the end, while a
        // blank line in the middle stays as an empty string.
        start = end + 1;
    }
    return lines;
}

// The line's comma-separated fields.
std::vector<std::string> Fields(const std::string& line)
{
    // The vector starts with one field, so a line without commas gives one field and "a,,b" gives
    // three.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool Quoted(const std::string& field)
{
    return field.size() >= 2 && field.front() == '"' && field.back() == '"';
}

std::string Unquoted(const std::string& field)
{
    return field.substr(1, field.size() - 2);
}

// The command line may hold quotes and commas of its own; the paths hold
// none, and the numbers are the last five fields.
std::optional<TProgmanItemState> ItemOfLine(const std::string& line)
{
    const std::vector<std::string> fields = Fields(line);
    const std::size_t count = fields.size();
    if (count < 9 || !Quoted(fields[0]))
        return std::nullopt;
    std::string command = fields[1];
    // Everything between the name and the last seven fields is the command, with its commas put
    // back. With 10 fields, only i = 2 runs, so the command is fields 1 and 2 joined, and fields 3
    // to 9 are the folder, the icon and the five numbers.
    for (std::size_t i = 2; i + 7 < count; ++i)
        command += "," + fields[i];
    int64_t numbers[5];
    for (std::size_t i = 0; i < 5; ++i) {
        const std::optional<int64_t> number = WholeNumber(fields[count - 5 + i]);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    // The hot key must not be negative, and the minimized flag must be exactly 0 or 1.
    if (!Quoted(command) || numbers[3] < 0 || numbers[4] < 0 || numbers[4] > 1)
        return std::nullopt;
    TProgmanItemState item;
    item.Name = Unquoted(fields[0]);
    item.CommandLine = Unquoted(command);
    item.DefaultDir = fields[count - 7];
    item.IconPath = fields[count - 6];
    item.X = static_cast<int32_t>(numbers[0]);
    item.Y = static_cast<int32_t>(numbers[1]);
    item.IconIndex = static_cast<int32_t>(numbers[2]);
    item.HotKey = static_cast<uint32_t>(numbers[3]);
    item.Minimized = numbers[4] == 1;
    return item;
}

char UpperLatin(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Latin letters without regard to case; the second byte of a GBK character
// is compared as it is.
bool SameItemName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (IsGbkLeadByte(static_cast<unsigned char>(a[i]))) {
            if (a.compare(i, 2, b, i, 2) != 0)
                return false;
            // The lead byte and the byte after it were compared together, so the loop skips over
            // the second byte.
            ++i;
        } else if (UpperLatin(a[i]) != UpperLatin(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<TProgmanGroupInfo> ParseProgmanGroupInfo(const std::string& groupInfo)
{
    const std::vector<std::string> lines = TextLines(groupInfo);
    if (lines.empty())
        return std::nullopt;
    // An empty optional means the first line is not a group header this function can read. Whether
    // that line reports the group as empty is not used here.
    if (!ProgmanGroupIsEmpty(lines[0]))
        return std::nullopt;
    TProgmanGroupInfo info;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Blank lines are skipped, but any other line that is not a valid item rejects the whole
        // information.
        if (lines[i].empty())
            continue;
        std::optional<TProgmanItemState> item = ItemOfLine(lines[i]);
        if (!item)
            return std::nullopt;
        info.Items.push_back(std::move(*item));
    }
    return info;
}

std::optional<TProgmanItemState> FindProgmanItem(const TProgmanGroupInfo& info, const std::string& name)
{
    // When names repeat, the first matching item is the one returned.
    for (const TProgmanItemState& item : info.Items) {
        if (SameItemName(item.Name, name))
            return item;
    }
    return std::nullopt;
}
