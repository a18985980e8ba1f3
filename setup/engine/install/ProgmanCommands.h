// The Program Manager commands that make the program group and its items on
// the old shell. Texts grow with what they carry: an expanded path of any
// length makes a longer command, never a cut one.
#pragma once

#include <cstdint>
#include <string>

std::string ProgmanCreateGroupCommand(const std::string& group);
// Shows the group in its normal size and makes it the active one.
std::string ProgmanShowGroupCommand(const std::string& group);
std::string ProgmanReplaceItemCommand(const std::string& item);

struct TProgmanItem {
    std::string Name;
    std::string Target;
    std::string Parameters;
    std::string WorkingDir;
    std::string IconFile;
    int32_t IconIndex = 0;
};
// The group's CreateGroup command comes first, so that the item goes into
// that group whichever one the user has made active meanwhile.
std::string ProgmanAddItemCommand(const std::string& createGroupCommand, const TProgmanItem& item);

// An icon name as a Program Manager item: "{group}\" in front means the one
// group the items go into anyway.
std::string ProgmanItemName(const std::string& iconName);
