/*
 * Builds the Program Manager command texts by joining the given strings: create or show a group,
 * replace an item, add an item, and strip a group prefix from an icon name.
 */
#include "ProgmanCommands.h"

#include "CmnFunc2.h"

namespace {

const std::string GroupPrefix = "{group}\\";

} // namespace

std::string ProgmanCreateGroupCommand(const std::string& group)
{
    return "[CreateGroup(\"" + group + "\")]";
}

std::string ProgmanShowGroupCommand(const std::string& group)
{
    return "[ShowGroup(\"" + group + "\",5)]";
}

std::string ProgmanReplaceItemCommand(const std::string& item)
{
    return "[ReplaceItem(\"" + item + "\")]";
}

std::string ProgmanAddItemCommand(const std::string& createGroupCommand, const TProgmanItem& item)
{
    // Field order is target with parameters, name, icon file, icon index, then working directory;
    // with no icon or directory, target "a.exe" and name "A" give [AddItem(a.exe,"A",,)] after the
    // group command.
    std::string command = createGroupCommand + "[AddItem(" + QuoteIfSpaced(item.Target);
    if (!item.Parameters.empty())
        command += " " + item.Parameters;
    command += ",\"" + item.Name + "\"";
    if (!item.IconFile.empty())
        command += ",\"" + item.IconFile + "\"," + std::to_string(item.IconIndex);
    else
        command += ",,";
    // The three commas leave the two fields between the icon index and the working directory
    // empty.
    if (!item.WorkingDir.empty())
        command += ",,,\"" + item.WorkingDir + "\"";
    return command + ")]";
}

std::string ProgmanItemName(const std::string& iconName)
{
    // The compare also works when the name is shorter than the prefix: "{group}\Readme" gives
    // "Readme", while "Readme" comes back as it is.
    if (iconName.compare(0, GroupPrefix.size(), GroupPrefix) == 0)
        return iconName.substr(GroupPrefix.size());
    return iconName;
}
