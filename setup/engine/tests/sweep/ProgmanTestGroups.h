// The tests' Program Manager: groups kept in memory, changed by the commands
// the setup programs send (CreateGroup, ShowGroup, AddItem, ReplaceItem,
// DeleteItem, DeleteGroup) and described as Program Manager describes them,
// so that a test can compare the groups before and after a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RollbackState.h"

class TProgmanTestGroups {
public:
    // Carries out a command text "[Name(argument,...)]...", in order; false
    // at the first command refused (an unknown command or group, an item
    // that is not there, text of another form), where it stops.
    bool Execute(const std::string& commands);
    // The answer to a request: the item "Groups" lists the group names, one
    // a line; a group's name gives its information; none for anything else.
    std::optional<std::string> Request(const std::string& item) const;
    // Every group's information, the groups by name.
    std::string Description() const;

private:
    struct TGroup {
        std::string Name;
        // By name, as the information lists them.
        std::vector<TProgmanItemState> Items;
        // Where the item last replaced stood: the next item added without
        // a place of its own takes it.
        std::optional<std::pair<int32_t, int32_t>> FreedPlace;
    };

    bool Run(const std::string& name, const std::vector<std::string>& arguments);
    bool AddItem(const std::vector<std::string>& arguments);
    bool RemoveItem(const std::string& name, bool keepPlace);
    TGroup* Group(const std::string& name);
    const TGroup* Group(const std::string& name) const;
    static std::string Information(const TGroup& group);

    std::vector<TGroup> Groups;
    std::string Active;
};
