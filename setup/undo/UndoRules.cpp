#include "UndoRules.h"

#include "CmnFunc2.h"
#include "FormatText.h"
#include "GbkText.h"

std::string ProgmanDeleteItemCommand(const std::string& group, const std::string& item)
{
    return "[ShowGroup(\"" + group + "\",5)][DeleteItem(\"" + item + "\")]";
}

std::string ProgmanDeleteGroupCommand(const std::string& group)
{
    return "[DeleteGroup(\"" + group + "\")]";
}

namespace {

// A text as one argument of a command: in quotes, unless it holds quotes of
// its own (a command line that quotes its program), which then delimit it.
std::string CommandArgument(const std::string& text)
{
    return text.find('"') == std::string::npos ? "\"" + text + "\"" : text;
}

// An optional sign and at least one digit, nothing else.
std::optional<int64_t> WholeNumber(const std::string& text)
{
    std::size_t pos = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (pos == text.size() || text.size() > 11)
        return std::nullopt;
    int64_t value = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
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
        start = end + 1;
    }
    return lines;
}

// The line's comma-separated fields.
std::vector<std::string> Fields(const std::string& line)
{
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

std::optional<uint32_t> GroupItemCount(const std::string& line)
{
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() < 3 || !Quoted(fields[0]) || fields[2].empty() || fields[2][0] < '0' || fields[2][0] > '9')
        return std::nullopt;
    const std::optional<int64_t> count = WholeNumber(fields[2]);
    if (!count)
        return std::nullopt;
    return static_cast<uint32_t>(*count);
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
    for (std::size_t i = 2; i + 7 < count; ++i)
        command += "," + fields[i];
    int64_t numbers[5];
    for (std::size_t i = 0; i < 5; ++i) {
        const std::optional<int64_t> number = WholeNumber(fields[count - 5 + i]);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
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
            ++i;
        } else if (UpperLatin(a[i]) != UpperLatin(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string ProgmanRestoreItemCommand(const std::string& group, const TProgmanItemState& item)
{
    return FormatText("[CreateGroup(\"%s\")][AddItem(%s,\"%s\",%s,%d,%d,%d,%s,%d,%d)]",
                      {group, CommandArgument(item.CommandLine), item.Name, CommandArgument(item.IconPath),
                       item.IconIndex, item.X, item.Y, CommandArgument(item.DefaultDir), item.HotKey,
                       item.Minimized ? 1 : 0});
}

std::optional<TProgmanGroupInfo> ParseProgmanGroupInfo(const std::string& groupInfo)
{
    const std::vector<std::string> lines = TextLines(groupInfo);
    if (lines.empty())
        return std::nullopt;
    const std::optional<uint32_t> count = GroupItemCount(lines[0]);
    if (!count)
        return std::nullopt;
    TProgmanGroupInfo info;
    info.ItemCount = *count;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        std::optional<TProgmanItemState> item = ItemOfLine(lines[i]);
        if (!item)
            return std::nullopt;
        info.Items.push_back(std::move(*item));
    }
    return info;
}

std::optional<bool> ProgmanGroupIsEmpty(const std::string& groupInfo)
{
    const std::optional<TProgmanGroupInfo> info = ParseProgmanGroupInfo(groupInfo);
    if (!info)
        return std::nullopt;
    return info->ItemCount == 0;
}

std::optional<TProgmanItemState> FindProgmanItem(const TProgmanGroupInfo& info, const std::string& name)
{
    for (const TProgmanItemState& item : info.Items) {
        if (SameItemName(item.Name, name))
            return item;
    }
    return std::nullopt;
}

std::string ParentDirOf(const std::string& path)
{
    // Walked by characters: the second byte of a GBK character can be 0x5C.
    std::size_t end = std::string::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsGbkLeadByte(static_cast<unsigned char>(path[i])))
            ++i;
        else if (path[i] == '\\' || path[i] == ':')
            end = i;
    }
    return WithoutBackslashKeepRoot(end == std::string::npos ? std::string() : path.substr(0, end + 1));
}

std::vector<std::string> HelpCompanionFiles(const std::string& path)
{
    std::size_t dot = path.find_last_of(".\\:");
    if (dot == std::string::npos || path[dot] != '.')
        return {};
    std::string extension = path.substr(dot);
    for (char& c : extension) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    if (extension != ".HLP")
        return {};
    std::string base = path.substr(0, dot);
    return {base + ".GID", base + ".FTS"};
}

std::string RegistryRootName(uint32_t root)
{
    static const char* const names[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER",     "HKEY_LOCAL_MACHINE",
                                        "HKEY_USERS",        "HKEY_PERFORMANCE_DATA", "HKEY_CURRENT_CONFIG",
                                        "HKEY_DYN_DATA"};
    if (root >= 0x80000000 && root <= 0x80000006)
        return names[root - 0x80000000];
    return HexValueText(root);
}

bool IsBlankIniText(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string IniFilePath(const std::string& file, const std::string& winDir)
{
    return ParentDirOf(file).empty() ? WithBackslash(winDir) + file : file;
}
