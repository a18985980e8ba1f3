// Program Manager's information on a group, read item by item: what the
// setup engine keeps of an item it is about to replace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RollbackState.h"

// The information is a line with the group's name in quotes, a comma, its
// path, a comma, then its item count; then a line for each item: its name
// and its command line in quotes, then its default folder, icon path, x, y,
// icon index, hot key and minimized flag, comma-separated.
struct TProgmanGroupInfo {
    std::vector<TProgmanItemState> Items;
};
// Empty when the text, up to a NUL, does not have that form.
std::optional<TProgmanGroupInfo> ParseProgmanGroupInfo(const std::string& groupInfo);
// The group's item of that name, compared as Program Manager does, without
// regard to the case of Latin letters; none when it has none.
std::optional<TProgmanItemState> FindProgmanItem(const TProgmanGroupInfo& info, const std::string& name);
