/*
 * Parses command text of the form "[Name(arg,...)]" into commands and runs them one by one against
 * groups held in memory, stopping at the first refusal. Run dispatches on the command name
 * ignoring case; CreateGroup and ShowGroup set Active, the group the item commands act on.
 * ReplaceItem removes an item but stores its coordinates in the group's FreedPlace, which the next
 * AddItem takes if it gives no position. Request and Description render groups through Information
 * as CRLF-ended lines.
 */
#include "ProgmanTestGroups.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <tuple>

namespace {

// One bracketed command: its name and its arguments as text, with enclosing quotes removed.
struct TCommand {
    std::string Name;
    std::vector<std::string> Arguments;
};

// Lengths first, then per-byte tolower; the unsigned char cast keeps tolower defined for bytes
// above 127.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// An argument in quotes ends at its closing quote; one that goes on after
// it (a command line that quotes its program) is taken as it stands, up to
// the next comma.
std::optional<std::string> Argument(const std::string& text, std::size_t& pos)
{
    // pos enters at an argument's first character and leaves at the ',' or ')' that ends it;
    // nullopt for an unclosed quote or a missing terminator. An empty argument, as in ",,", gives
    // "".
    const std::size_t start = pos;
    if (pos < text.size() && text[pos] == '"') {
        const std::size_t close = text.find('"', pos + 1);
        if (close == std::string::npos)
            return std::nullopt;
        pos = close + 1;
    }
    const std::size_t end = text.find_first_of(",)", pos);
    if (end == std::string::npos)
        return std::nullopt;
    pos = end;
    // Quotes come off only when the first closing quote sits right before the terminator: in
    // "\"C:\p\" -x," the quote closes at 5 but the comma is at 9, so the whole text up to it is
    // kept.
    if (end - start >= 2 && text[start] == '"' && text.find('"', start + 1) == end - 1)
        return text.substr(start + 1, end - start - 2);
    return text.substr(start, end - start);
}

// Empty text gives an empty list; no whitespace may sit between commands. "[X]" has no arguments,
// while "[X()]" has one empty argument.
std::optional<std::vector<TCommand>> ParseCommands(const std::string& text)
{
    std::vector<TCommand> commands;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '[')
            return std::nullopt;
        const std::size_t open = text.find_first_of("(]", pos);
        if (open == std::string::npos)
            return std::nullopt;
        TCommand command{text.substr(pos + 1, open - pos - 1), {}};
        pos = open;
        // pos always indexes a character that find located ('(', ',', ')' or ']'), so text[pos] is
        // in range; each pass steps past that separator before reading the next argument.
        while (text[pos] != ']' && text[pos] != ')') {
            ++pos;
            std::optional<std::string> argument = Argument(text, pos);
            if (!argument)
                return std::nullopt;
            command.Arguments.push_back(std::move(*argument));
        }
        if (text[pos] == ')')
            ++pos;
        // After ')' the next character must be ']': "[A(x)y]" is refused.
        if (pos >= text.size() || text[pos] != ']')
            return std::nullopt;
        ++pos;
        commands.push_back(std::move(command));
    }
    return commands;
}

// An empty argument, or one not given, is the default.
std::optional<int64_t> Number(const std::vector<std::string>& arguments, std::size_t index, int64_t otherwise)
{
    // std::stoll skips leading whitespace, so " 5" is 5, but "5x" fails the used == size check;
    // out-of-range or non-numeric text throws and also gives nullopt.
    if (index >= arguments.size() || arguments[index].empty())
        return otherwise;
    const std::string& text = arguments[index];
    std::size_t used = 0;
    try {
        const long long value = std::stoll(text, &used);
        return used == text.size() ? std::optional<int64_t>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Text(const std::vector<std::string>& arguments, std::size_t index)
{
    return index < arguments.size() ? arguments[index] : std::string();
}

} // namespace

bool TProgmanTestGroups::Execute(const std::string& commands)
{
    // The whole text is parsed before anything runs, so malformed text changes nothing; commands
    // run before a refused one stay applied.
    const std::optional<std::vector<TCommand>> parsed = ParseCommands(commands);
    if (!parsed)
        return false;
    for (const TCommand& command : *parsed) {
        if (!Run(command.Name, command.Arguments))
            return false;
    }
    return true;
}

bool TProgmanTestGroups::Run(const std::string& name, const std::vector<std::string>& arguments)
{
    // Every command needs at least one argument; the first is the group or item name.
    if (arguments.empty())
        return false;
    const std::string& first = arguments[0];
    if (SameName(name, "CreateGroup")) {
        // An existing group, matched ignoring case, keeps its stored name and only becomes active.
        if (!Group(first))
            Groups.push_back({first, {}, std::nullopt});
        Active = first;
        return true;
    }
    if (SameName(name, "ShowGroup")) {
        if (!Group(first))
            return false;
        Active = first;
        return true;
    }
    if (SameName(name, "DeleteGroup")) {
        // Removes every matching group; false if none matched. Active keeps the name, so item
        // commands fail until such a group exists again.
        const auto before = Groups.size();
        Groups.erase(std::remove_if(Groups.begin(), Groups.end(),
                                    [&](const TGroup& group) { return SameName(group.Name, first); }),
                     Groups.end());
        return Groups.size() != before;
    }
    if (SameName(name, "AddItem"))
        return AddItem(arguments);
    // Removes the named item and keeps its place; the new item comes from a following AddItem.
    if (SameName(name, "ReplaceItem"))
        return RemoveItem(first, true);
    if (SameName(name, "DeleteItem"))
        return RemoveItem(first, false);
    return false;
}

// AddItem(command line, name, icon path, icon index, x, y, default folder,
// hot key, minimized)
bool TProgmanTestGroups::AddItem(const std::vector<std::string>& arguments)
{
    // All numbers are parsed before the check, so any bad number refuses the command with no
    // change.
    TGroup* group = Group(Active);
    const std::optional<int64_t> index = Number(arguments, 3, 0);
    const std::optional<int64_t> x = Number(arguments, 4, 0);
    const std::optional<int64_t> y = Number(arguments, 5, 0);
    const std::optional<int64_t> hotKey = Number(arguments, 7, 0);
    const std::optional<int64_t> minimized = Number(arguments, 8, 0);
    if (!group || !index || !x || !y || !hotKey || !minimized)
        return false;
    TProgmanItemState item;
    item.CommandLine = arguments[0];
    item.Name = Text(arguments, 1).empty() ? item.CommandLine : Text(arguments, 1);
    item.IconPath = Text(arguments, 2);
    item.IconIndex = static_cast<int32_t>(*index);
    item.X = static_cast<int32_t>(*x);
    item.Y = static_cast<int32_t>(*y);
    // Either coordinate given counts as placed: x "10" with y empty gives (10,0). Only with both
    // empty does FreedPlace apply, e.g. (40,80) after replacing an item standing there.
    const bool placed = !Text(arguments, 4).empty() || !Text(arguments, 5).empty();
    if (!placed && group->FreedPlace)
        std::tie(item.X, item.Y) = *group->FreedPlace;
    // Cleared by every AddItem, so a freed place serves only the next one.
    group->FreedPlace.reset();
    item.DefaultDir = Text(arguments, 6);
    item.HotKey = static_cast<uint32_t>(*hotKey);
    item.Minimized = *minimized != 0;
    // upper_bound keeps Items sorted by case-sensitive Name, placing a duplicate name after the
    // existing ones.
    const auto place = std::upper_bound(group->Items.begin(), group->Items.end(), item,
                                        [](const auto& a, const auto& b) { return a.Name < b.Name; });
    group->Items.insert(place, item);
    return true;
}

bool TProgmanTestGroups::RemoveItem(const std::string& name, bool keepPlace)
{
    // Acts on the first item whose name matches ignoring case.
    TGroup* group = Group(Active);
    if (!group)
        return false;
    const auto item = std::find_if(group->Items.begin(), group->Items.end(),
                                   [&](const TProgmanItemState& it) { return SameName(it.Name, name); });
    if (item == group->Items.end())
        return false;
    if (keepPlace)
        group->FreedPlace = std::make_pair(item->X, item->Y);
    group->Items.erase(item);
    return true;
}

std::optional<std::string> TProgmanTestGroups::Request(const std::string& item) const
{
    // Checked before group names, so a group named "Groups" cannot be requested; names come in
    // creation order.
    if (SameName(item, "Groups")) {
        std::string names;
        for (const TGroup& group : Groups)
            names += group.Name + "\r\n";
        return names;
    }
    const TGroup* group = Group(item);
    if (!group)
        return std::nullopt;
    return Information(*group);
}

std::string TProgmanTestGroups::Description() const
{
    // Sorts pointers, so Groups keeps its creation order.
    std::vector<const TGroup*> sorted;
    for (const TGroup& group : Groups)
        sorted.push_back(&group);
    std::sort(sorted.begin(), sorted.end(), [](const TGroup* a, const TGroup* b) { return a->Name < b->Name; });
    std::string text;
    for (const TGroup* group : sorted)
        text += Information(*group);
    return text;
}

std::string TProgmanTestGroups::Information(const TGroup& group)
{
    // Header line "\"Main\",Main.GRP,1" for a group Main with one item, then per item: quoted
    // name, quoted command line, default folder, icon path, x, y, icon index, hot key, minimized
    // as 1 or 0.
    std::string text = "\"" + group.Name + "\"," + group.Name + ".GRP," + std::to_string(group.Items.size()) + "\r\n";
    for (const TProgmanItemState& item : group.Items) {
        text += "\"" + item.Name + "\",\"" + item.CommandLine + "\"," + item.DefaultDir + "," + item.IconPath + "," +
                std::to_string(item.X) + "," + std::to_string(item.Y) + "," + std::to_string(item.IconIndex) + "," +
                std::to_string(item.HotKey) + "," + (item.Minimized ? "1" : "0") + "\r\n";
    }
    return text;
}

TProgmanTestGroups::TGroup* TProgmanTestGroups::Group(const std::string& name)
{
    // Returns a pointer into Groups, invalid once Groups is added to or erased from.
    const auto found =
        std::find_if(Groups.begin(), Groups.end(), [&](const TGroup& group) { return SameName(group.Name, name); });
    return found == Groups.end() ? nullptr : &*found;
}

const TProgmanTestGroups::TGroup* TProgmanTestGroups::Group(const std::string& name) const
{
    // Delegates to the non-const lookup, which only searches and does not modify.
    return const_cast<TProgmanTestGroups*>(this)->Group(name);
}
